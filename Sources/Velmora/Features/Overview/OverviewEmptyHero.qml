// The Overview before any scan: the brand mark in a soft glow, "See where
// every byte lives", the reassurance line with its "Scans" popover, and the
// two choices 14 apart: Quick Scan (the home folder, and the applications
// folder where there is one) and Scan a Folder, which asks the window's
// folder picker through `folderRequested`.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Overview

Column {
    id: hero
    required property VelmoraAppState appState
    // The page's model, for the Quick Scan line and the popover's paragraph.
    property OverviewPageModel pageModel: null
    signal folderRequested()

    spacing: 0

    Item {
        objectName: "illustration"
        width: parent.width
        height: 150
        RadialGlow {
            anchors.centerIn: parent
            width: 240
            height: 240
            color: Theme.colors.brand
            strength: 0.22
            reach: 120
            centre: Qt.point(120, 120)
            cornerRadius: 0
        }
        RadialGlow {
            anchors.centerIn: parent
            width: 240
            height: 240
            color: Theme.colors.accentB
            strength: 0.06
            reach: 120
            centre: Qt.point(120, 120)
            cornerRadius: 0
        }
        LedgerMark {
            objectName: "heroMark"
            anchors.centerIn: parent
            width: 92
            height: 92
            preset: "full"
            ink: "brand"
            Accessible.name: qsTr("Velmora, nothing scanned yet")
        }
    }
    Item { width: 1; height: 6 }
    Text {
        objectName: "headline"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("See where every byte lives")
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    Item { width: 1; height: 6 }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        Text {
            objectName: "reassurance"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Start with a scan. Nothing is deleted.")
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font: Theme.fonts.body
        }
        InfoButton {
            objectName: "aboutScans"
            anchors.verticalCenter: parent.verticalCenter
            help: qsTr("About scans")
            title: qsTr("Scans")
            paragraphs: hero.pageModel ? [hero.pageModel.scansInfo] : []
        }
    }
    Item { width: 1; height: 28 }
    Row {
        objectName: "choices"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        ScanChoiceCard {
            objectName: "quickScanChoice"
            primary: true
            systemImage: "bolt.fill"
            title: qsTr("Quick Scan")
            line: hero.pageModel ? hero.pageModel.quickScanLine : ""
            badge: qsTr("Fast")
            shortcut: "Ctrl+R"
            onClicked: if (hero.appState) hero.appState.startQuickScan()
        }
        ScanChoiceCard {
            objectName: "folderChoice"
            systemImage: "folder"
            title: qsTr("Scan a Folder")
            line: qsTr("Any folder you choose")
            onClicked: hero.folderRequested()
        }
    }
}
