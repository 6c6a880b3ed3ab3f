// The Settings window's Disk watch tab: the header, the alerts card (the tray
// row when the desktop has a tray, notifications with a line while no
// notification service answers, background watching with
// the login item's pill and approval line), the thresholds card and the
// watch rules card, on one 480-pt column. Everything is read from and written to the application's
// disk watch, its login item and poster, and the tray preference; showing the
// tab reads the login item and the notification permission again.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Rectangle {
    id: view
    // The application state.
    property VelmoraAppState appState
    // Whether the tab is on screen.
    property bool shown: false
    // Whether the desktop shows a tray (the command list's answer at start).
    property bool trayAvailable: false
    readonly property alias settings: settingsModel
    // What the rows show and call: the tab's own model.
    readonly property WatchSettingsModel source: settingsModel
    // The height the tab needs to show whole, without scrolling.
    readonly property real contentHeight: flick.contentHeight

    color: Theme.colors.page

    WatchSettingsModel {
        id: settingsModel
        objectName: "watchSettingsModel"
        appState: view.appState
        shown: view.shown
        trayAvailable: view.trayAvailable
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 44
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 22
            y: 22
            width: 480
            spacing: 16

            ViewHeader {
                title: qsTr("Disk watch")
                subtitle: qsTr("Alerts when your disk grows fast or runs low")
                info: view.source.headerInfo
            }

            Card {
                objectName: "alertsCard"
                body.spacing: 12
                SettingsRow {
                    objectName: "trayRow"
                    visible: view.source.trayAvailable
                    title: view.source.trayTitle
                    info: view.source.trayInfo
                    AccentSwitch {
                        objectName: "traySwitch"
                        label: view.source.trayTitle
                        checked: view.source.trayShown
                        onToggled: {
                            view.source.setTrayShown(checked)
                            checked = Qt.binding(() => view.source.trayShown)
                        }
                    }
                }
                Hairline { visible: view.source.trayAvailable; width: parent.width }
                SettingsRow {
                    objectName: "notificationsRow"
                    title: qsTr("Notifications")
                    info: view.source.notificationsInfo
                    AccentSwitch {
                        objectName: "notificationsSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        label: qsTr("Notifications")
                        checked: view.source.notificationsOn
                        // The switch shows the stored flag: it moves once the watch stored it.
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => view.source.notificationsOn)
                            view.source.setNotifications(wanted)
                        }
                    }
                }
                Item {
                    objectName: "serverMissingLine"
                    visible: (view.source.serverMissingLine || "") !== ""
                    width: parent.width
                    height: visible ? serverMissingText.implicitHeight : 0
                    Text {
                        id: serverMissingText
                        width: parent.width
                        text: view.source.serverMissingLine || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    }
                }
                Hairline { width: parent.width }
                SettingsRow {
                    objectName: "backgroundRow"
                    title: qsTr("Watch in the background")
                    info: view.source.backgroundInfo
                    Pill {
                        objectName: "backgroundPill"
                        readonly property var spec: view.source.backgroundPill  // untyped: a JavaScript object
                        visible: spec !== null && spec !== undefined
                        anchors.verticalCenter: parent.verticalCenter
                        text: spec ? spec.text : ""
                        tone: spec ? spec.tone : "grey"
                        systemImage: spec ? spec.symbol : ""
                        HoverHandler { id: pillHover }
                        ToolTip.visible: pillHover.hovered && visible
                        ToolTip.text: spec ? spec.help : ""
                        ToolTip.delay: 600
                    }
                    AccentSwitch {
                        objectName: "backgroundSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        label: qsTr("Watch in the background")
                        checked: view.source.backgroundOn
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => view.source.backgroundOn)
                            view.source.setBackground(wanted)
                        }
                    }
                }
                Item {
                    objectName: "approvalLine"
                    visible: (view.source.approvalLine || "") !== ""
                    width: parent.width
                    height: visible ? 24 : 0
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.source.approvalLine || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    }
                }
            }

            Card {
                objectName: "thresholdsCard"
                body.spacing: 12
                ThresholdRow {
                    objectName: "floorRow"
                    label: qsTr("Warn when free space is under")
                    unit: "GB"
                    help: qsTr("0 turns this alert off")
                    shownText: view.source.floorText
                    onCommitted: (typed) => view.source.commitFloor(typed)
                }
                Hairline { width: parent.width }
                ThresholdRow {
                    objectName: "growthRow"
                    label: qsTr("Warn when the disk grows more than")
                    unit: qsTr("GB in a day")
                    help: qsTr("5 to 500 GB, in steps of 5")
                    shownText: view.source.growthText
                    onCommitted: (typed) => view.source.commitGrowth(typed)
                }
                Text {
                    text: qsTr("You can also drag them on the Overview chart")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                }
            }

            WatchRulesCard {
                rules: view.source.rules || null
                notificationsOn: view.source.notificationsOn
            }
        }
    }
}
