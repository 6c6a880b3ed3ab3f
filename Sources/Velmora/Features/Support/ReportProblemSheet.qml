// The problem-report form as a sheet over the main window, for the report
// commands while the index is not open (once it is, they open the Support
// page): the form with Cancel, then the confirmation with its ticket and Done.
import QtQuick
import QtQuick.Controls
import Velmora

ModalPopup {
    id: sheet
    // The controller's sheet form (SupportController.model); the sheet shows while it is set.
    property var model: null
    signal closeRequested()

    objectName: "reportProblemSheet"
    visible: model !== null
    anchors.centerIn: parent
    width: 520
    padding: 22
    closePolicy: Popup.CloseOnEscape
    onClosed: if (model !== null) closeRequested()

    background: Rectangle {
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.line
    }
    contentItem: Column {
        spacing: 14
        Text {
            text: qsTr("Report a Problem")
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.cardTitle
        }
        SupportSentView {
            objectName: "reportSheetSent"
            visible: sheet.model !== null && sheet.model.phase === "sent"
            ticket: sheet.model ? sheet.model.ticket : ""
            onDone: sheet.closeRequested()
        }
        SupportForm {
            objectName: "reportSheetForm"
            visible: sheet.model !== null && sheet.model.phase !== "sent"
            width: sheet.availableWidth
            model: sheet.model
            messageHeight: 140
            onCancel: function() { sheet.closeRequested() }
        }
    }
}
