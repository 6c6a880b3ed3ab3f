// The Support page: its header with the address, the form over the page's
// report model, a failed send keeping the form, the confirmation with "Send
// another", no mail link without a valid address, and one sentence when no
// mail program opens the link.
import QtQuick
import QtTest
import Velmora.Features.Support
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    ReportWorld { id: world }
    SupportView { id: page; anchors.fill: parent; controller: world.controller }

    Component { id: otherPage; SupportView { anchors.fill: parent } }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }

    TestCase {
        name: "Support"
        when: windowShown

        function test_page() {
            var model = world.controller.pageModel
            verify(model !== null)
            var header = find(page, "supportHeader")
            compare(header.title, "Support")
            compare(header.subtitle, "Report a bug or send feedback")
            compare(header.info, "A person answers every message. Replies come from support@velmora.app, usually within a day. Nothing is sent until you press Send.")
            verify(find(page, "emailLink").visible)
            verify(find(page, "supportCard").visible)
            verify(find(page, "supportForm") !== null)
            verify(find(page, "supportSent") === null)
            compare(page.column.width, 760)

            // A failed send keeps the form, with the reason under it.
            world.fill(model)
            mouseClick(find(page, "supportSend"))
            compare(model.phase, "sending")
            world.answer("", "network")
            tryCompare(model, "phase", "failed")
            verify(find(page, "supportForm") !== null)
            tryCompare(find(page, "supportFailure"), "visible", true)
            compare(find(page, "supportMessage").text, "The Quick Scan stops at 40% on my external drive.")

            // Sent: the confirmation with its ticket and "Send another".
            mouseClick(find(page, "supportSend"))
            world.answer("VM-1234")
            tryCompare(model, "phase", "sent")
            verify(find(page, "supportForm") === null)
            compare(find(page, "supportTicket").text, "Ticket VM-1234 sent")
            var another = find(page, "supportDone")
            compare(another.text, "Send another")
            mouseClick(another)
            verify(world.controller.pageModel !== model)
            verify(find(page, "supportForm") !== null)
            compare(find(page, "supportSubject").text, "")
        }

        function test_noLinkWithoutAValidAddress_data() {
            return [
                { tag: "no address", address: "" },
                { tag: "two recipients", address: "support@velmora.app,other@example.com" },
                { tag: "a header", address: "support@velmora.app?cc=other@example.com" }
            ]
        }
        function test_noLinkWithoutAValidAddress(data) {
            var other = createTemporaryObject(otherPage, root, { controller: world.controllerFor(data.address) })
            verify(!find(other, "emailLink").visible)
            verify(find(other, "supportCard").visible, "the form shows without the link")
        }

        function test_aLinkNothingOpensSaysSo() {
            const failure = find(page, "mailFailure")
            verify(!failure.visible)
            world.mailProgram(false)
            mouseClick(find(page, "emailLink"))
            tryVerify(function() { return failure.visible })
            compare(failure.text, "No mail program opened the message. Write to support@velmora.app.")
            world.mailProgram(true)
            mouseClick(find(page, "emailLink"))
            tryVerify(function() { return !failure.visible })
        }

        function test_noFormWithoutAController() {
            var other = createTemporaryObject(otherPage, root, { controller: null })
            verify(!find(other, "emailLink").visible)
            verify(!find(other, "supportCard").visible)
        }
    }
}
