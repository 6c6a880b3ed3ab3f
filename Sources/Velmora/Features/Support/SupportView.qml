// The Support page: a header with the e-mail link, and the problem-report
// form (or its confirmation after sending) in a card. The form's model lives
// in the shared controller, so a half-written report survives leaving.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Support

SectionPage {
    id: page
    property SupportController controller: SupportController
    // The application state the forms gather their diagnostics over.
    property VelmoraAppState appState
    readonly property ReportProblemModel model: controller ? controller.pageModel : null
    readonly property string address: controller ? controller.supportEmail : ""
    readonly property string infoText: qsTr("A person answers every message. Replies come from %1, usually within a day. Nothing is sent until you press Send.").arg(address)

    maxWidth: 760
    Component.onCompleted: if (controller) controller.preparePage(page.appState)
    onVisibleChanged: if (visible && controller) controller.preparePage(page.appState)

    ViewHeader {
        id: header
        objectName: "supportHeader"
        width: parent.width
        title: qsTr("Support")
        subtitle: qsTr("Report a bug or send feedback")
        info: page.infoText
        SecondaryButton {
            objectName: "emailLink"
            visible: page.controller !== null && String(page.controller.mailLink) !== ""
            text: qsTr("Email instead")
            symbol: "envelope"
            ToolTip.visible: hovering
            ToolTip.text: page.address
            ToolTip.delay: 600
            onClicked: page.controller.openMail()
        }
    }
    Text {
        objectName: "mailFailure"
        width: parent.width
        visible: page.controller !== null && page.controller.mailFailed
        text: qsTr("No mail program opened the message. Write to %1.").arg(page.address)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.body
        color: Theme.colors.fg2
    }
    Card {
        objectName: "supportCard"
        visible: page.model !== null
        // The form, or the confirmation after a send, made anew for each
        // report (keyed by its id) so that the confirmation starts uncopied.
        ComponentHost {
            id: content
            readonly property bool sent: page.model !== null && page.model.phase === "sent"
            readonly property string formKey: page.model === null ? "" : page.model.id + (sent ? ":sent" : "")
            width: parent.width
            fillsHeight: false
            onFormKeyChanged: load()
            Component.onCompleted: load()
            function load() {
                sourceComponent = null
                if (formKey !== "") sourceComponent = sent ? sentView : formView
            }
        }
    }
    Component {
        id: sentView
        SupportSentView {
            objectName: "supportSent"
            ticket: page.model ? page.model.ticket : ""
            doneTitle: qsTr("Send another")
            Component.onCompleted: forceActiveFocus()
            onDone: page.controller.resetPage(page.appState)
        }
    }
    Component {
        id: formView
        SupportForm {
            objectName: "supportForm"
            model: page.model
            messageHeight: 180
        }
    }
}
