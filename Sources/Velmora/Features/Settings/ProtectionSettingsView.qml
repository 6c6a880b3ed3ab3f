// The Settings window's Protected tab: a header, then the "Never touch" and
// "Skip in scans" cards with the notice line under them, or, while
// protection.json cannot be read, only the card that repairs it. Every edit
// goes through the application's protection model; the list is read afresh
// each time the tab is shown.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Rectangle {
    id: view
    // The application state.
    property VelmoraAppState appState
    // Whether the tab is on screen.
    property bool shown: false
    // The open panels; tests put their own in.
    property ProtectionPicker picker: defaultPicker
    readonly property alias controller: controller
    readonly property ProtectionModel model: controller.model
    readonly property bool unreadable: model !== null && model.isUnreadable
    readonly property string info: qsTr("Protected: Velmora never offers these for cleanup. Rows inside them show a lock, plans leave them out, and a folder or tool that would touch one is refused. AI agents over MCP see them as protected.")
                                   + "\n\n"
                                   + qsTr("Skipped: scans do not read these folders, so they are not counted anywhere. The next scan reads everything once.")

    color: Theme.colors.page

    ProtectionSettingsController {
        id: controller
        appState: view.appState
        shown: view.shown
    }
    ProtectionPicker {
        id: defaultPicker
        home: controller.homeFolder
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 44
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 22
            y: 22
            width: 480
            spacing: 16
            ViewHeader {
                title: qsTr("Protected")
                subtitle: qsTr("Never cleaned, or never scanned")
                info: view.info
            }
            ProtectionUnreadableCard {
                objectName: "unreadableCard"
                visible: view.unreadable
                controller: controller
            }
            ProtectionListCard {
                objectName: "protectedCard"
                visible: view.model !== null && !view.unreadable
                kind: "protected"
                controller: controller
                picker: view.picker
            }
            ProtectionListCard {
                objectName: "skippedCard"
                visible: view.model !== null && !view.unreadable
                kind: "skipped"
                controller: controller
                picker: view.picker
            }
            Text {
                objectName: "noticeLine"
                visible: view.model !== null && !view.unreadable && view.model.notice !== ""
                width: parent.width
                text: view.model ? view.model.notice : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }
}
