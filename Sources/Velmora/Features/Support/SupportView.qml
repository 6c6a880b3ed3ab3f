// The Support page: a header with the e-mail link, and the problem-report
// form (or its confirmation after sending) in a card. The form's model lives
// in the shared controller, so a half-written report survives leaving.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

SectionPage {
    id: page
    property var controller: SupportController
    // The application state the forms gather their diagnostics over.
    property var appState: null
    readonly property var model: controller ? controller.pageModel : null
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
            visible: page.controller !== null && page.controller.mailLink.toString() !== ""
            text: qsTr("Email instead")
            symbol: "envelope"
            ToolTip.visible: hovering
            ToolTip.text: page.address
            ToolTip.delay: 600
            onClicked: page.controller.openMail()
        }
    }
    Card {
        objectName: "supportCard"
        visible: page.model !== null
        SupportSentView {
            objectName: "supportSent"
            visible: page.model !== null && page.model.phase === "sent"
            ticket: page.model ? page.model.ticket : ""
            doneTitle: qsTr("Send another")
            onDone: page.controller.resetPage(page.appState)
        }
        SupportForm {
            objectName: "supportForm"
            visible: page.model !== null && page.model.phase !== "sent"
            width: parent.width
            model: page.model
            messageHeight: 180
        }
    }
}
