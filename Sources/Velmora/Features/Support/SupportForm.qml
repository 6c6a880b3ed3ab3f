// The problem-report form bound to a report model: the category, the reply
// address (with a sentence under it when it cannot be one), the subject and
// the message (with counters near their limits and red frames past them),
// the diagnostics box with its preview, Cancel (only in the sheet) and Send,
// and one failure line under them. Every rule it draws comes from the model;
// a failed send keeps everything typed.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Support

Column {
    id: form
    property ReportProblemModel model: null
    property real messageHeight: 180
    // The sheet's Cancel, which emits `cancel`; the Support page has none.
    property bool cancellable: false
    signal cancel()
    readonly property bool sending: model !== null && model.phase === "sending"
    readonly property bool failed: model !== null && model.phase === "failed"

    // Ctrl+Return from anywhere in the form; a send while one runs, or of an
    // invalid report, starts nothing.
    function sendNow() {
        if (form.model !== null && form.model.sendEnabled) form.model.send()
    }
    function sendKey(event) {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
            event.accepted = true
            form.sendNow()
        }
    }

    spacing: 0
    Keys.onPressed: (event) => form.sendKey(event)

    Column {
        id: fields
        objectName: "supportFields"
        width: form.width
        spacing: 12
        enabled: !form.sending
        opacity: enabled ? 1 : 0.6

        SupportFieldRow {
            width: fields.width
            label: qsTr("Category")
            SegmentedControl {
                objectName: "supportCategory"
                options: form.model ? form.model.categories : []
                selection: form.model ? form.model.category : "bug"
                onActivated: (value) => { if (form.model) form.model.category = value }
            }
        }
        SupportFieldRow {
            width: fields.width
            label: qsTr("Email")
            SupportTextField {
                objectName: "supportEmail"
                width: fields.width
                placeholderText: "name@example.com"
                text: form.model ? form.model.email : ""
                invalid: form.model !== null && form.model.emailLooksWrong
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onTextEdited: if (form.model) form.model.email = text
                Keys.onPressed: (event) => form.sendKey(event)
            }
            // The red frame alone does not say what is wrong.
            Text {
                objectName: "emailProblem"
                visible: text !== ""
                width: fields.width
                text: form.model ? form.model.emailProblem : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.dangerText
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        SupportFieldRow {
            objectName: "subjectRow"
            width: fields.width
            label: qsTr("Subject")
            counterText: form.model ? form.model.subjectCounter : ""
            counterOver: form.model !== null && form.model.subjectOver
            SupportTextField {
                objectName: "supportSubject"
                width: fields.width
                placeholderText: form.model ? form.model.subjectPlaceholder : ""
                text: form.model ? form.model.subject : ""
                invalid: form.model !== null && form.model.subjectOver
                onTextEdited: if (form.model) form.model.subject = text
                Keys.onPressed: (event) => form.sendKey(event)
            }
        }
        SupportFieldRow {
            objectName: "messageRow"
            width: fields.width
            label: qsTr("Message")
            counterText: form.model ? form.model.messageCounter : ""
            counterOver: form.model !== null && form.model.messageOver
            SupportMessageEditor {
                objectName: "supportMessage"
                width: fields.width
                height: form.messageHeight
                placeholder: form.model ? form.model.messagePlaceholder : ""
                text: form.model ? form.model.message : ""
                invalid: form.model !== null && form.model.messageOver
                onEdited: (text) => { if (form.model && text !== form.model.message) form.model.message = text }
                area.Keys.onPressed: (event) => form.sendKey(event)
            }
        }
        SupportDiagnosticsBox {
            width: fields.width
            model: form.model
        }
    }

    // The footer: the buttons at the far end, the failure line under them.
    Column {
        id: footer
        width: form.width
        topPadding: 16
        spacing: 10

        Row {
            anchors.right: parent.right
            spacing: 8
            SecondaryButton {
                objectName: "supportCancel"
                visible: form.cancellable
                text: qsTr("Cancel")
                onClicked: form.cancel()
            }
            PrimaryButton {
                objectName: "supportSend"
                implicitWidth: Math.max(56, contentItem.implicitWidth) + 24
                text: form.sending ? qsTr("Sending") : qsTr("Send")
                loading: form.sending
                enabled: form.model !== null && form.model.sendEnabled
                // "Send (Ctrl+↩)", or what is missing.
                readonly property string help: form.model ? form.model.sendHelp : ""
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: form.sendNow()
            }
        }
        Row {
            objectName: "supportFailure"
            anchors.right: parent.right
            spacing: 6
            visible: opacity > 0
            opacity: form.failed ? 1 : 0
            Behavior on opacity {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                sourceSize.width: 12
                sourceSize.height: 12
                source: SymbolImage.source("exclamationmark.circle.fill", Theme.colors.dangerText)
                Accessible.ignored: true
            }
            TextEdit {
                objectName: "supportFailureText"
                anchors.verticalCenter: parent.verticalCenter
                text: form.model && form.failed ? form.model.failure : ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                color: Theme.colors.dangerText
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }
}
