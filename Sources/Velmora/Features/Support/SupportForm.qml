// The problem-report form bound to a report model: the kind of report, the
// reply address, the subject and the message, and Send. A failed send keeps
// everything typed and says why under the form.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

Column {
    id: form
    property var model: null
    property real messageHeight: 180
    property var onCancel: null
    readonly property bool sending: model && model.phase === "sending"

    spacing: 12

    SegmentedControl {
        options: [{value: "bug", label: qsTr("Bug")}, {value: "feedback", label: qsTr("Feedback")},
                  {value: "question", label: qsTr("Question")}]
        selection: form.model ? form.model.category : "bug"
        onActivated: (value) => { if (form.model) form.model.category = value }
    }
    component Field: TextField {
        width: form.width
        color: Theme.colors.fg
        placeholderTextColor: Theme.colors.fg3
        font: Theme.fonts.body
        background: Rectangle {
            radius: 8
            color: Theme.colors.elevated
            border.width: 1
            border.color: parent.activeFocus ? Theme.colors.accent : Theme.colors.line
        }
    }
    Field {
        objectName: "supportEmail"
        placeholderText: qsTr("Your email (for a reply)")
        text: form.model ? form.model.email : ""
        enabled: !form.sending
        onTextEdited: if (form.model) form.model.email = text
    }
    Field {
        objectName: "supportSubject"
        placeholderText: qsTr("Subject")
        text: form.model ? form.model.subject : ""
        enabled: !form.sending
        onTextEdited: if (form.model) form.model.subject = text
    }
    ScrollView {
        width: form.width
        height: form.messageHeight
        background: Rectangle {
            radius: 8
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.line
        }
        TextArea {
            objectName: "supportMessage"
            placeholderText: qsTr("What happened?")
            placeholderTextColor: Theme.colors.fg3
            color: Theme.colors.fg
            font: Theme.fonts.body
            wrapMode: TextEdit.Wrap
            text: form.model ? form.model.message : ""
            enabled: !form.sending
            onTextChanged: if (form.model && text !== form.model.message) form.model.message = text
        }
    }
    Text {
        objectName: "supportFailure"
        visible: form.model !== null && form.model.phase === "failed"
        width: form.width
        text: form.model ? form.model.failure : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.dangerText
        font: Theme.fonts.cardSubtitle
    }
    Row {
        spacing: 8
        SecondaryButton {
            visible: form.onCancel !== null
            text: qsTr("Cancel")
            onClicked: form.onCancel()
        }
        PrimaryButton {
            objectName: "supportSend"
            text: form.sending ? qsTr("Sending…") : qsTr("Send")
            enabled: form.model !== null && !form.sending
            onClicked: form.model.send()
        }
    }
}
