// The selection bar a page pins to its foot: its looks without and with a
// selection, a review the page holds back (planning), the presses it forwards
// (none from a disabled review), the pills a page adds in their place after
// the figures, a hidden pill taking no room, and the list beneath taking no
// presses through it.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 900
    height: 300

    Component {
        id: barComponent
        SelectionBar {
            width: 900
            hint: "Nothing selected. Click a row to pick it."
            bytes: "1.2 GB"
            counts: "\u00B7 3 selected"
            reviewHelp: "Opens the plan."
            property int clears: 0
            property int reviews: 0
            onClearRequested: clears += 1
            onReviewRequested: reviews += 1
            Pill { objectName: "firstPill"; text: "2 skipped"; tone: "warn" }
            Pill { objectName: "secondPill"; text: "includes destructive"; tone: "danger" }
        }
    }
    Component {
        id: underComponent
        Item {
            width: 900
            height: 200
            property int presses: 0
            MouseArea { anchors.fill: parent; onClicked: parent.presses += 1 }
            SelectionBar { objectName: "bar"; y: 100; width: 900 }
        }
    }

    TestCase {
        name: "SelectionBar"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function test_looks_data() {
            return [
                { tag: "nothing picked", selected: false, planning: false, reviewEnabled: undefined,
                  hint: true, figures: false, clear: false, review: false, loading: false },
                { tag: "something picked", selected: true, planning: false, reviewEnabled: undefined,
                  hint: false, figures: true, clear: true, review: true, loading: false },
                { tag: "picked while the review checks", selected: true, planning: true, reviewEnabled: false,
                  hint: false, figures: true, clear: true, review: false, loading: true },
                { tag: "a review the page holds back", selected: false, planning: false, reviewEnabled: true,
                  hint: true, figures: false, clear: false, review: true, loading: false }
            ]
        }
        function test_looks(data) {
            const properties = { hasSelection: data.selected, planning: data.planning }
            if (data.reviewEnabled !== undefined) properties.reviewEnabled = data.reviewEnabled
            const bar = createTemporaryObject(barComponent, root, properties)
            compare(bar.height, 55)
            compare(find(bar, "selectionHint").visible, data.hint)
            compare(find(bar, "selectionHint").text, "Nothing selected. Click a row to pick it.")
            compare(find(bar, "selectionBytes").visible, data.figures)
            compare(find(bar, "selectionCounts").visible, data.figures)
            compare(find(bar, "clearSelectionButton").visible, data.clear)
            compare(bar.reviewButton.enabled, data.review)
            compare(bar.reviewButton.loading, data.loading)
            compare(bar.reviewButton.text, "Review & reclaim")
        }

        function test_pressesAreForwarded() {
            const bar = createTemporaryObject(barComponent, root, { hasSelection: true })
            waitForRendering(bar)
            mouseClick(find(bar, "clearSelectionButton"))
            compare(bar.clears, 1)
            mouseClick(bar.reviewButton)
            compare(bar.reviews, 1)
            bar.hasSelection = false
            mouseClick(bar.reviewButton)
            compare(bar.reviews, 1)
        }

        function test_pillsFollowTheFigures() {
            const bar = createTemporaryObject(barComponent, root, { hasSelection: true })
            waitForRendering(bar)
            const counts = find(bar, "selectionCounts")
            const first = find(bar, "firstPill")
            const second = find(bar, "secondPill")
            const countsEnd = counts.mapToItem(bar, counts.width, 0).x
            const firstStart = first.mapToItem(bar, 0, 0).x
            fuzzyCompare(firstStart - countsEnd, 16, 1)
            fuzzyCompare(second.mapToItem(bar, 0, 0).x - first.mapToItem(bar, first.width, 0).x, 16, 1)
            // Both stand left of the buttons, centred on the row.
            verify(second.mapToItem(bar, second.width, 0).x + 8 <= find(bar, "clearSelectionButton").mapToItem(bar, 0, 0).x)
            fuzzyCompare(first.mapToItem(bar, 0, first.height / 2).y, 1 + 54 / 2, 1)
            // A hidden pill leaves no gap behind.
            first.visible = false
            waitForRendering(bar)
            fuzzyCompare(second.mapToItem(bar, 0, 0).x - countsEnd, 16, 1)
        }

        function test_theListBeneathTakesNoPresses() {
            const under = createTemporaryObject(underComponent, root)
            waitForRendering(under)
            mouseClick(under, 100, 50)
            compare(under.presses, 1)
            mouseClick(under, 300, 130)
            compare(under.presses, 1)
        }
    }
}
