// The plan summary card as drawn: nothing at all while unavailable; open
// first, the header click collapsing it ("Hide AI summary" → "Show AI
// summary"); collapsed while streaming the loader stays and expanding shows
// the text so far; an error replaces the text and the loader goes; no text
// and no error keeps the two placeholder bars.
import QtQuick
import QtTest
import Velmora.Features.Reclaim

Item {
    id: root
    width: 600
    height: 400

    Component {
        id: cardComponent
        PlanSummarySection { width: 500; label: "Summary generated on this Mac by Apple Intelligence. The table below is the exact plan." }
    }

    function find(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        name: "PlanSummarySection"
        when: windowShown

        function test_unavailableDrawsNothing() {
            var card = createTemporaryObject(cardComponent, root, { available: false })
            verify(!card.visible)
            compare(card.implicitHeight, 0)
        }

        function test_collapseStreamAndFail() {
            var card = createTemporaryObject(cardComponent, root, { available: true, streaming: true })
            waitForRendering(card)
            var header = find(card, "summaryHeader")
            verify(card.expanded)
            compare(header.Accessible.name, "Hide AI summary")
            verify(shown(find(card, "summaryPlaceholder")))
            mouseClick(header)
            verify(!card.expanded)
            compare(header.Accessible.name, "Show AI summary")
            card.text = "It frees 4 KB."
            verify(shown(find(card, "summaryLoader")))
            verify(!shown(find(card, "summaryText")))
            mouseClick(header)
            verify(shown(find(card, "summaryText")))
            compare(find(card, "summaryText").text, "It frees 4 KB.")
            card.errorText = "Blocked by the on-device model's safety rules. Try plainer words."
            card.streaming = false
            verify(shown(find(card, "summaryError")))
            verify(!shown(find(card, "summaryText")))
            verify(!shown(find(card, "summaryLoader")))
        }

        function test_endedEmptyKeepsThePlaceholder() {
            var card = createTemporaryObject(cardComponent, root, { available: true, started: true, streaming: false })
            waitForRendering(card)
            verify(shown(find(card, "summaryPlaceholder")))
            verify(!shown(find(card, "summaryLoader")))
        }
    }
}
