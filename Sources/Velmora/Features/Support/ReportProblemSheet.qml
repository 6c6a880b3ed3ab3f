// The problem-report form as a sheet over the main window, for the report
// commands while the index is not open (once it is, they open the Support
// page): a header and the form with Cancel, then the confirmation with its
// ticket and Done. Its content is made anew for each form (keyed by the
// form's id); Escape is Cancel.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.Support

ModalPopup {
    id: sheet
    // The controller's sheet form (SupportController.model); the sheet shows while it is set.
    property ReportProblemModel model: null
    readonly property bool sent: model !== null && model.phase === "sent"
    signal closeRequested()

    objectName: "reportProblemSheet"
    visible: model !== null
    anchors.centerIn: parent
    width: 520
    padding: 22
    focus: true
    closePolicy: Popup.CloseOnEscape
    onClosed: if (model !== null) closeRequested()

    background: Rectangle {
        radius: 12
        color: Theme.colors.page
        border.width: 1
        border.color: Theme.colors.line
    }
    contentItem: content
    // Made here rather than under contentItem, so that its ids are set at once.
    readonly property Item body: ComponentHost {
        id: content
        // A new form, or the confirmation, is a new view with its own state.
        readonly property string formKey: sheet.model === null ? "" : sheet.model.id + (sheet.sent ? ":sent" : "")
        focus: true
        onFormKeyChanged: load()
        Component.onCompleted: load()
        function load() {
            sourceComponent = null
            if (formKey !== "") sourceComponent = sheet.sent ? sentView : formView
        }
    }

    Component {
        id: formView
        Column {
            objectName: "reportSheetFormView"
            spacing: 0
            Row {
                spacing: 12
                bottomPadding: 16
                Rectangle {
                    width: 34
                    height: 34
                    radius: 9
                    color: Theme.colors.accentSoft
                    Accessible.ignored: true
                    Image {
                        anchors.centerIn: parent
                        width: 15
                        height: 15
                        sourceSize.width: 15
                        sourceSize.height: 15
                        source: SymbolImage.source("lifepreserver", Theme.colors.accentText)
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: qsTr("Report a problem")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    Text {
                        text: qsTr("Nothing is sent until you press Send.")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
            }
            SupportForm {
                objectName: "reportSheetForm"
                width: sheet.availableWidth
                model: sheet.model
                messageHeight: 108
                cancellable: true
                onCancel: sheet.closeRequested()
            }
        }
    }
    Component {
        id: sentView
        SupportSentView {
            objectName: "reportSheetSent"
            width: sheet.availableWidth
            focus: true
            ticket: sheet.model ? sheet.model.ticket : ""
            onDone: sheet.closeRequested()
        }
    }
}
