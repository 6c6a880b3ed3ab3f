// The Overview's card of the scan workflow: nothing while idle; while a scan
// runs the focused card (the mark, "Scanning" with the kind, the percentage,
// the time left, the bar, the stage chips, the activity line); after a scan
// the compact summary with its counts (or the focused card, by `style`); the
// failure card with the message. Both the focused and the compact card end
// with the scan log and the items not read, each behind its disclosure.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Overview

Item {
    id: card
    property VelmoraAppState appState
    // "focused" or "compact": the layout a finished scan gets.
    property string style: "focused"
    property bool expandLog: false
    property bool expandFailures: false
    property bool logExpanded: expandLog
    property bool failuresExpanded: expandFailures
    readonly property alias model: scanProgress
    readonly property var content: scanProgress.content  // untyped: a JavaScript object
    readonly property string layout: content.layout || "none"

    visible: layout !== "none"
    implicitHeight: layout === "focused" ? focused.implicitHeight
        : layout === "compact" ? compact.implicitHeight
        : layout === "failure" ? failure.implicitHeight : 0
    width: parent ? parent.width : implicitWidth

    ScanProgressModel {
        id: scanProgress
        appState: card.appState
        style: card.style
    }

    // The disclosures both layouts end with.
    Component {
        id: disclosures
        Column {
            id: disclosureColumn
            objectName: "disclosures"
            readonly property ScanDisclosuresLoader host: disclosureColumn.parent as ScanDisclosuresLoader
            readonly property ScanProgressModel scan: disclosureColumn.host ? disclosureColumn.host.scan : null
            readonly property var content: disclosureColumn.scan ? disclosureColumn.scan.content : ({})  // untyped: a JavaScript object
            readonly property bool logExpanded: disclosureColumn.host !== null && disclosureColumn.host.logExpanded
            readonly property bool failuresExpanded: disclosureColumn.host !== null
                && disclosureColumn.host.failuresExpanded
            spacing: 8
            Row {
                objectName: "disclosureHeader"
                spacing: 14
                DisclosureLabel {
                    objectName: "logDisclosure"
                    visible: disclosureColumn.content.hasLog === true
                    title: qsTr("Scan log")
                    count: disclosureColumn.content.logCount
                    expanded: disclosureColumn.logExpanded
                    tone: Theme.colors.fg2
                    onClicked: if (disclosureColumn.host) disclosureColumn.host.logToggled()
                }
                DisclosureLabel {
                    objectName: "failuresDisclosure"
                    visible: disclosureColumn.content.hasFailures === true
                    title: disclosureColumn.content.failuresTitle || ""
                    expanded: disclosureColumn.failuresExpanded
                    tone: Theme.colors.warnText
                    onClicked: if (disclosureColumn.host) disclosureColumn.host.failuresToggled()
                }
            }
            ScanLogList {
                objectName: "scanLog"
                visible: disclosureColumn.logExpanded && disclosureColumn.content.hasLog === true
                width: parent.width
                entries: disclosureColumn.scan ? disclosureColumn.scan.logRows : []
            }
            ScanFailureList {
                objectName: "scanFailures"
                visible: disclosureColumn.failuresExpanded && disclosureColumn.content.hasFailures === true
                width: parent.width
                rows: disclosureColumn.scan ? disclosureColumn.scan.failureRows : []
            }
        }
    }

    Item {
        id: focused
        objectName: "focusedCard"
        visible: card.layout === "focused"
        width: parent.width
        implicitHeight: focusedColumn.implicitHeight + 60
        ScanCardBackground { anchors.fill: parent }
        Column {
            id: focusedColumn
            x: 32
            y: 30
            width: parent.width - 64
            LedgerProgressMark {
                objectName: "progressMark"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 84
                phaseIndex: card.content.markIndex || 0
                loading: card.content.running === true
                Accessible.name: card.content.markLabel || ""
            }
            Item { width: 1; height: 18 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    objectName: "focusedTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.content.title || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Pill {
                    objectName: "kindPill"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.content.kindText || ""
                    tone: "blue"
                }
            }
            Item { width: 1; height: 6 }
            ScanPercentText {
                objectName: "percent"
                anchors.horizontalCenter: parent.horizontalCenter
                fraction: scanProgress.fraction
                size: 44
            }
            ScanTimeLeftText {
                objectName: "timeLeft"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 18
                running: card.content.running === true
                shortForm: false
                state: card.appState
                color: Theme.colors.fg2
                font.pixelSize: 13
            }
            Item { width: 1; height: 18 }
            ScanProgressBar {
                objectName: "progressBar"
                width: parent.width
                height: 6
                fraction: scanProgress.fraction
            }
            Item { width: 1; height: 16 }
            ScanStageList {
                objectName: "stages"
                width: parent.width
                chips: card.content.chips || []
                accentRules: card.content.accentRules || []
            }
            Item { width: 1; height: 12 }
            ScanActivityLine {
                width: parent.width
                activity: card.content.activity || ""
            }
            Item { width: 1; height: 16 }
            ScanDisclosuresLoader {
                width: parent.width
                active: card.layout === "focused"
                scan: scanProgress
                logExpanded: card.logExpanded
                failuresExpanded: card.failuresExpanded
                onLogToggled: card.logExpanded = !card.logExpanded
                onFailuresToggled: card.failuresExpanded = !card.failuresExpanded
                sourceComponent: disclosures
            }
        }
    }

    Item {
        id: compact
        objectName: "compactCard"
        visible: card.layout === "compact"
        width: parent.width
        implicitHeight: compactColumn.implicitHeight + 24
        ScanCardBackground { anchors.fill: parent }
        Column {
            id: compactColumn
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 10
            RowLayout {
                width: parent.width
                spacing: 10
                LedgerProgressMark {
                    size: 26
                    phaseIndex: 5
                    loading: false
                    Accessible.name: qsTr("Scan complete")
                }
                Text {
                    objectName: "summaryTitle"
                    text: card.content.summaryTitle || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    HoverHandler { id: titleHover }
                    ToolTip.visible: titleHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: card.content.summaryHelp || ""
                }
                Text {
                    objectName: "durationText"
                    visible: text !== ""
                    text: card.content.durationText || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                }
                Pill {
                    objectName: "changedPill"
                    visible: text !== ""
                    text: card.content.changedPill || ""
                    tone: "grey"
                    HoverHandler { id: changedHover }
                    ToolTip.visible: changedHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: card.content.summaryHelp || ""
                }
                Pill { objectName: "filesPill"; text: card.content.filesPill || ""; tone: "blue" }
                Pill {
                    objectName: "bytesPill"
                    visible: text !== ""
                    text: card.content.bytesPill || ""
                    tone: "grey"
                }
                Pill { objectName: "appsPill"; text: card.content.appsPill || ""; tone: "grey" }
                Pill { objectName: "cachesPill"; text: card.content.cachesPill || ""; tone: "purple" }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                IconButton {
                    objectName: "dismissSummary"
                    symbol: "xmark"
                    ToolTip.visible: hovering
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Dismiss")
                    Accessible.name: qsTr("Dismiss scan summary")
                    onClicked: scanProgress.dismiss()
                }
            }
            ScanDisclosuresLoader {
                width: parent.width
                active: card.layout === "compact"
                scan: scanProgress
                logExpanded: card.logExpanded
                failuresExpanded: card.failuresExpanded
                onLogToggled: card.logExpanded = !card.logExpanded
                onFailuresToggled: card.failuresExpanded = !card.failuresExpanded
                sourceComponent: disclosures
            }
        }
    }

    Card {
        id: failure
        objectName: "failureCard"
        visible: card.layout === "failure"
        fill: Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.06)
        border: Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.30)
        RowLayout {
            width: parent.width
            spacing: 10
            Image {
                Layout.alignment: Qt.AlignTop
                source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.danger)
                sourceSize.width: 14
                sourceSize.height: 14
            }
            Column {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: qsTr("Scan failed")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                TextEdit {
                    objectName: "failureMessage"
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: card.content.failureMessage || ""
                    color: Theme.colors.fg2
                    font: Theme.fonts.body
                }
            }
            IconButton {
                objectName: "dismissFailure"
                Layout.alignment: Qt.AlignTop
                symbol: "xmark"
                Accessible.name: qsTr("Dismiss")
                onClicked: scanProgress.dismiss()
            }
        }
    }
}
