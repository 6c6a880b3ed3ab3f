// The toolbar's scan button: "Quick Scan" with Ctrl+R and a menu of the
// other scans; the progress pill while a scan runs; "Done" for 2 seconds
// after a scan finished. One of the three shows at a time, each fading and
// scaling in from 0.92 (a plain fade with reduce motion) inside one plate
// that is the accent gradient in scan mode and the raised plate otherwise.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Shell

Item {
    id: button
    required property VelmoraAppState appState
    readonly property alias model: buttonModel
    // The folder scan's dialog, for the views that offer Scan a Folder too.
    function pickFolder() { folderPicker.pickAndScan() }
    readonly property string mode: buttonModel.mode
    readonly property bool scanMode: mode === "scan"
    property bool hoverMain: false
    property bool hoverMenu: false
    property bool hoverPill: false
    // The colour behind the button (the toolbar's).
    property color backdrop: Theme.colors.page
    readonly property bool hoverScan: hoverMain || hoverMenu
    readonly property Item shownContent: mode === "progress" ? progressContent
                                         : mode === "done" ? doneContent : scanContent

    QuickScanButtonModel {
        id: buttonModel
        appState: button.appState
        onFolderRequested: folderPicker.pickAndScan()
    }
    // Only their curves are used.
    NumberAnimation { id: fade; easing.type: Easing.InOutQuad }
    NumberAnimation { id: hoverEase; easing.type: Easing.OutCubic }

    implicitWidth: shownContent.implicitWidth
    implicitHeight: 30
    width: implicitWidth
    height: implicitHeight
    Behavior on width {
        NumberAnimation {
            duration: Motion.reduceMotion ? 200 : Spring.pillMs
            easing: Motion.reduceMotion ? fade.easing : Spring.pill
        }
    }

    // Ctrl+R belongs to the Quick Scan button: none while a scan runs or Done shows.
    Shortcut {
        objectName: "quickScanShortcut"
        sequence: "Ctrl+R"
        enabled: buttonModel.shortcutEnabled
        onActivated: buttonModel.quickScan()
    }

    DropShadow {
        objectName: "scanShadow"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 24
        radius: 9
        offsetY: 5
        blur: 9
        color: Theme.colors.accentB
        opacity: button.scanMode ? (button.hoverScan ? 0.55 : 0.4) : 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: 150; easing: hoverEase.easing }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Theme.colors.elevated
        border.width: 1
        border.color: button.scanMode ? "transparent" : Theme.colors.lineStrong
    }
    GradientFill {
        objectName: "scanPlate"
        anchors.fill: parent
        radius: 9
        colors: [Theme.colors.accentA, Theme.colors.accentB]
        opacity: button.scanMode ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.reduceMotion ? 200 : Spring.pillMs
                easing: Motion.reduceMotion ? fade.easing : Spring.pill
            }
        }
    }
    GradientStroke {
        anchors.fill: parent
        radius: 9
        lineWidth: 1
        visible: button.scanMode
        colors: [Qt.rgba(1, 1, 1, 0.25), Qt.rgba(1, 1, 1, 0)]
        positions: [0, 0.5]
    }

    // The hover fill of one half of the scan content: white at 8 %, its
    // corners rounded on the plate's side only (the rounding on the divider's
    // side lies outside the clip).
    component HalfRoundedFill: Item {
        property bool shown: false
        property int roundedSide: Qt.AlignLeft
        visible: shown
        clip: true
        Rectangle {
            x: parent.roundedSide === Qt.AlignLeft ? 0 : -radius
            width: parent.width + radius
            height: parent.height
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.08)
        }
    }

    component ModeContent: Item {
        id: content
        property bool shown: false
        height: 30
        width: implicitWidth
        opacity: shown ? 1 : 0
        visible: opacity > 0
        scale: shown || Motion.reduceMotion ? 1 : 0.92
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.reduceMotion ? 200 : Spring.pillMs
                easing: Motion.reduceMotion ? fade.easing : Spring.pill
            }
        }
        Behavior on scale {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Spring.pillMs; easing: Spring.pill }
        }
    }

    // The three contents, clipped to the plate while its width follows theirs.
    Item {
        id: contents
        anchors.fill: parent
        clip: true

        // Quick Scan, a divider and the menu's chevron.
        ModeContent {
            id: scanContent
            objectName: "scanContent"
            shown: button.mode === "scan"
            implicitWidth: scanRow.implicitWidth
            Row {
                id: scanRow
                height: 30
                AbstractButton {
                    id: mainButton
                    objectName: "quickScanButton"
                    enabled: scanContent.shown
                    implicitWidth: mainRow.implicitWidth + 12 + 10
                    implicitHeight: 30
                    hoverEnabled: true
                    onHoveredChanged: button.hoverMain = hovered
                    Accessible.name: qsTr("Quick Scan")
                    ToolTip.visible: hovered
                    ToolTip.text: buttonModel.help
                    ToolTip.delay: 600
                    onClicked: buttonModel.quickScan()
                    // Rounded only on the plate's own edge, square at the divider.
                    background: HalfRoundedFill {
                        shown: button.hoverMain
                        roundedSide: Qt.AlignLeft
                    }
                    contentItem: mainContent
                    Item {
                        id: mainContent
                        Row {
                            id: mainRow
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 7
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                sourceSize.width: 12; sourceSize.height: 12
                                source: SymbolImage.source("bolt.fill", "#ffffff")
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Quick Scan")
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                objectName: "keyBadge"
                                anchors.verticalCenter: parent.verticalCenter
                                width: badgeText.implicitWidth + 10
                                height: badgeText.implicitHeight + 2
                                radius: 5
                                color: Qt.rgba(1, 1, 1, 0.18)
                                Text {
                                    id: badgeText
                                    objectName: "keyBadgeText"
                                    anchors.centerIn: parent
                                    text: buttonModel.keyBadge
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 16
                    color: Qt.rgba(1, 1, 1, 0.25)
                }
                AbstractButton {
                    id: menuButton
                    objectName: "scanMenuButton"
                    enabled: scanContent.shown
                    implicitWidth: 26
                    implicitHeight: 30
                    hoverEnabled: true
                    onHoveredChanged: button.hoverMenu = hovered
                    Accessible.name: qsTr("More scan options")
                    // Where the press was along the button, under it: the menu
                    // never lies over the button it drops from.
                    onClicked: scanMenu.popupAt(menuButton, Qt.point(pressX, menuButton.height + 4))
                    background: HalfRoundedFill {
                        shown: button.hoverMenu
                        roundedSide: Qt.AlignRight
                    }
                    contentItem: Item {
                        Image {
                            anchors.centerIn: parent
                            sourceSize.width: 10; sourceSize.height: 10
                            source: SymbolImage.source("chevron.down", "#ffffff")
                        }
                    }
                }
            }
        }

        // While a scan runs: the progress pill.
        ModeContent {
            id: progressContent
            objectName: "progressContent"
            shown: button.mode === "progress"
            implicitWidth: pill.implicitWidth
            ScanProgressPill {
                id: pill
                appState: button.appState
                hovered: button.hoverPill
                HoverHandler { onHoveredChanged: button.hoverPill = hovered }
            }
        }

        // For 2 seconds after a finished scan.
        ModeContent {
            id: doneContent
            objectName: "doneContent"
            shown: button.mode === "done"
            implicitWidth: doneButton.implicitWidth
            AbstractButton {
                id: doneButton
                objectName: "doneButton"
                enabled: doneContent.shown
                implicitWidth: doneRow.implicitWidth + 24
                implicitHeight: 30
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Scan complete")
                ToolTip.delay: 600
                onClicked: buttonModel.openOverview()
                background: Item {}
                contentItem: doneButtonContent
                Item {
                    id: doneButtonContent
                    Row {
                        id: doneRow
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Image {
                            id: doneMark
                            objectName: "doneMark"
                            anchors.verticalCenter: parent.verticalCenter
                            sourceSize.width: 13; sourceSize.height: 13
                            source: SymbolImage.source("checkmark.circle.fill", Theme.colors.accentText)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Done")
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
    // The scene graph clips only to rectangles: while the pill shows, the
    // corners outside the rounded plate take the toolbar's colour, so that the
    // pill's bar and hover fill end inside the outline.
    CornerCover {
        objectName: "scanCorners"
        anchors.fill: parent
        visible: button.mode === "progress"
        radius: 9
        backdrop: button.backdrop
        border: Theme.colors.lineStrong
    }
    // The Done mark bounces each time Done comes or goes.
    SequentialAnimation {
        id: bounce
        NumberAnimation { target: doneMark; property: "scale"; to: 1.15; duration: 175; easing.type: Easing.OutQuad }
        NumberAnimation { target: doneMark; property: "scale"; to: 1; duration: 175; easing.type: Easing.InQuad }
    }
    Connections {
        target: buttonModel
        property bool lastShowDone: false
        function onModeChanged() {
            if (buttonModel.showDone === lastShowDone) return
            lastShowDone = buttonModel.showDone
            bounce.restart()
        }
    }

    component ScanMenuItem: ClosureMenuItem {
        property var entry: ({title: "", tooltip: "", action: 0})  // untyped: a JavaScript object
        objectName: "scanMenuItem"
        text: entry.title
        tooltip: entry.tooltip
        handler: function() { buttonModel.runMenuEntry(entry.action) }
    }
    // Pops up where the chevron was pressed.
    PointerMenu {
        id: scanMenu
        objectName: "scanMenu"
        ScanMenuItem { entry: buttonModel.menuEntries[0] }
        ScanMenuItem { entry: buttonModel.menuEntries[1] }
        ScanMenuItem { entry: buttonModel.menuEntries[2] }
        ScanMenuItem { entry: buttonModel.menuEntries[3] }
    }

    ScanFolderPicker { id: folderPicker; objectName: "scanFolderPicker"; model: buttonModel }
}
