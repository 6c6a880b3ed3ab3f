// The confirmation before the Trash is emptied: what is deleted for good,
// the items from Velmora that lose their restore, the unreadable home Trash,
// how emptying works, and Cancel (also Escape) or the confirming button
// (no key of its own). The figures follow the page while it is open.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Trash

ModalPopup {
    id: sheet
    // The page's TrashPageModel.
    property TrashPageModel trashPage
    signal cancelled()
    signal confirmed()

    objectName: "emptyTrashSheet"
    anchors.centerIn: parent
    width: 440
    padding: 22
    closePolicy: Popup.CloseOnEscape
    // Escape reaches a popup that holds the focus.
    focus: true
    onClosed: cancelled()

    readonly property var figures: trashPage ? trashPage.figures : ({})  // untyped: a JavaScript object

    background: Rectangle {
        radius: 12
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.line
    }
    contentItem: Column {
        spacing: 16
        Row {
            spacing: 12
            Rectangle {
                width: 40
                height: 40
                radius: 11
                color: Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.14)
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 18
                    sourceSize.height: 18
                    source: SymbolImage.source("trash.slash.fill", Theme.colors.dangerText)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: qsTr("Empty the Trash?")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Text {
                    text: qsTr("This permanently deletes everything in it.")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                }
            }
        }
        Row {
            spacing: 10
            StatTile {
                objectName: "deletedForGood"
                width: 180
                label: qsTr("Deleted for good")
                value: sheet.figures.deletedForGood || ""
            }
            StatTile {
                objectName: "sheetItems"
                width: 180
                label: qsTr("Items")
                value: sheet.figures.items || ""
            }
        }
        RowLayout {
            objectName: "undoStops"
            visible: (sheet.figures.sheetUndoLine || "") !== ""
            width: sheet.availableWidth
            spacing: 8
            Pill {
                text: qsTr("Undo stops")
                tone: "warn"
                systemImage: "arrow.uturn.backward"
            }
            Text {
                objectName: "undoStopsText"
                Layout.fillWidth: true
                text: sheet.figures.sheetUndoLine || ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        Text {
            objectName: "sheetUnreadable"
            visible: sheet.figures.unreadable === true
            width: sheet.availableWidth
            wrapMode: Text.WordWrap
            text: qsTr("Your home Trash could not be read, so its size is not included.")
            textFormat: Text.PlainText
            color: Theme.colors.warnText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        RowLayout {
            width: sheet.availableWidth
            spacing: 8
            InfoButton {
                help: qsTr("How emptying works")
                paragraphs: [sheet.figures.sheetInfo || ""]
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                objectName: "sheetCancel"
                text: qsTr("Cancel")
                buttonHeight: 30
                sidePadding: 12
                onClicked: sheet.cancelled()
            }
            PrimaryButton {
                objectName: "sheetConfirm"
                text: sheet.figures.sheetConfirmLabel || ""
                tone: "danger"
                buttonHeight: 30
                onClicked: sheet.confirmed()
            }
        }
    }
}
