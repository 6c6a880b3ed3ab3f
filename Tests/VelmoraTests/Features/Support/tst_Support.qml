// The Support page on a fake controller: its header with the address, the
// form, the confirmation with "Send another", and a failed send keeping the form.
import QtQuick
import QtTest
import Velmora

Item {
    id: root
    width: 900
    height: 700

    QtObject {
        id: report
        property string phase: "editing"
        property string ticket: ""
        property string failure: ""
        property string category: "bug"
        property string email: ""
        property string subject: ""
        property string message: ""
        property int sends: 0
        function send() { sends += 1; phase = "sending" }
    }
    QtObject {
        id: controller
        property var pageModel: null
        property string supportEmail: "help@example.org"
        property url mailLink: "mailto:help@example.org"
        property int prepares: 0
        property int resets: 0
        function preparePage() { prepares += 1; pageModel = report }
        function resetPage() { resets += 1; report.phase = "editing"; report.message = "" }
        function openMail() { return true }
    }

    SupportView { id: page; anchors.fill: parent; controller: controller }

    function find(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }

    TestCase {
        name: "Support"
        when: windowShown

        function test_page() {
            compare(controller.prepares, 1)
            var header = find(page, "supportHeader")
            compare(header.title, "Support")
            compare(header.subtitle, "Report a bug or send feedback")
            compare(header.info, "A person answers every message. Replies come from help@example.org, usually within a day. Nothing is sent until you press Send.")
            verify(find(page, "emailLink").visible)
            verify(find(page, "supportCard").visible)
            verify(find(page, "supportForm").visible)
            verify(!find(page, "supportSent").visible)
            compare(page.column.width, 760)

            // A failed send keeps the form, with the reason under it.
            report.message = "It broke."
            mouseClick(find(page, "supportSend"))
            compare(report.sends, 1)
            report.failure = "Could not send. Email help@example.org."
            report.phase = "failed"
            verify(find(page, "supportForm").visible)
            verify(find(page, "supportFailure").visible)
            compare(find(page, "supportMessage").text, "It broke.")

            // Sent: the confirmation with its ticket and "Send another".
            report.ticket = "VM-1234"
            report.phase = "sent"
            verify(!find(page, "supportForm").visible)
            verify(find(page, "supportSent").visible)
            compare(find(page, "supportTicket").text, "Ticket VM-1234")
            var another = find(page, "supportDone")
            compare(another.text, "Send another")
            mouseClick(another)
            compare(controller.resets, 1)
            verify(find(page, "supportForm").visible)
        }

        function test_noLinkWithoutAValidAddress() {
            controller.mailLink = ""
            verify(!find(page, "emailLink").visible)
            controller.mailLink = "mailto:help@example.org"
        }
    }
}
