// The details popover of an AI client's card: the client's icon and name,
// then its rows (how it connects, its configuration file, the command it
// launches, when it reads its configuration, the last test), each value
// selectable and wrapped, never cut. Draws the card's values.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Popup {
    id: popup
    objectName: "clientDetails"
    property var card: ({})  // untyped: a JavaScript object
    width: 340
    padding: 14
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Rectangle {
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: detailsContent
    // Made here rather than under contentItem, so that its ids are set at once.
    readonly property Item body: Column {
        id: detailsContent
        spacing: 8
        Row {
            spacing: 8
            AgentClientIcon {
                anchors.verticalCenter: parent.verticalCenter
                client: popup.card.client || ""
                appURL: popup.card.appURL || ""
                size: 20
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: popup.card.name || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Repeater {
            model: popup.card.details || []
            Row {
                id: rowDelegate
                objectName: "detailRow"
                required property var modelData  // untyped: a row of a JavaScript array model
                readonly property string label: modelData.label
                readonly property string value: modelData.value
                width: popup.availableWidth
                spacing: 0
                Text {
                    width: 84
                    text: rowDelegate.modelData.label
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                    topPadding: 1
                }
                TextEdit {
                    objectName: "detailValue"
                    width: parent.width - 84
                    text: rowDelegate.modelData.value
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    // Paths break after a "/" where they can, never inside a name.
                    wrapMode: TextEdit.Wrap
                    color: Theme.colors[rowDelegate.modelData.tone] || Theme.colors.fg2
                    selectionColor: Theme.colors.accent
                    font.family: rowDelegate.modelData.mono ? Theme.fonts.mono.family : Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
    }
}
