// The Unused home's views: the notes card, the loading card, the tiles, the
// back link's keys, and the home with its selection bar over a real
// application state with scripted unused items.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Unused
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 900

    Component { id: notesComponent; UnusedNotesCard { width: 400 } }
    Component { id: loadingComponent; LoadingCard { width: 600 } }
    Component {
        id: tileComponent
        UnusedTileButton { width: 120; height: 40; contentItem: Item {} }
    }
    Component {
        id: backComponent
        UnusedBackLink { property int backs: 0; onBack: backs += 1 }
    }
    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: unusedComponent; UnusedWorld {} }
    Component { id: viewComponent; UnusedView { width: 1000; height: 900 } }
    Component {
        id: barComponent
        UnusedSelectionBar {
            width: 1000
            home: UnusedHomeModel {}
        }
    }
    SignalSpy { id: reviewSpy; signalName: "reviewRequested" }

    function find(item, name) {
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    function findAll(item, name, into) {
        if (item.objectName === name && item.visible) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }

    TestCase {
        name: "UnusedHome"
        when: windowShown

        function test_notesCard() {
            const card = createTemporaryObject(notesComponent, root)
            verify(!card.visible)
            compare(card.height, 0)
            const longText = "A message long enough to pass the end of a four hundred point wide row, so that it is cut at its end with an ellipsis."
            card.rows = [{pill: "unavailable", tone: "grey", message: "Docker is not running."},
                         {pill: "No access", tone: "warn", message: longText},
                         {pill: "failed", tone: "grey", message: "<b>x</b>"}]
            verify(card.visible && card.height > 0)
            const pills = findAll(card, "notePill", [])
            compare(pills.length, 3)
            compare(pills.map(p => p.text), ["unavailable", "No access", "failed"])
            compare(pills.map(p => p.tone), ["grey", "warn", "grey"])
            const messages = findAll(card, "noteMessage", [])
            verify(messages[1].truncated)
            compare(messages[1].text, longText)
            compare(messages[2].textFormat, Text.PlainText)
            // No privacy settings on Linux: the card has no button at all.
            compare(findAll(card, "openPrivacySettings", []).length, 0)
        }

        function test_loadingBarsFollowTheColumn() {
            const card = createTemporaryObject(loadingComponent, root)
            const check = function() {
                const bars = findAll(card, "loadingBar", [])
                const middles = findAll(card, "loadingMiddle", [])
                compare(bars.length, 4)
                const fractions = [0.92, 0.74, 0.58, 0.40]
                for (let i = 0; i < 4; ++i) fuzzyCompare(bars[i].width, middles[i].width * fractions[i], 0.01)
            }
            check()
            const before = findAll(card, "loadingBar", [])[0].width
            card.width = 900
            check()
            verify(findAll(card, "loadingBar", [])[0].width > before)
        }

        function test_tileLooks() {
            const tile = createTemporaryObject(tileComponent, root)
            const plate = tile.background
            compare(plate.color, Theme.colors.card)
            compare(plate.border.color, Theme.colors.line)
            tile.selected = true
            mouseMove(tile, 10, 10)
            tryVerify(function() { return tile.hovering })
            compare(plate.color, Theme.colors.accentSoft)
            compare(plate.border.color, Theme.colors.accent)
            tile.selected = false
            tile.enabled = false
            compare(plate.border.color, Theme.colors.line)
            tryCompare(tile, "hoverLevel", 0)
            compare(plate.color, Theme.colors.card)
            tile.enabled = true
            mousePress(tile, 10, 10)
            compare(tile.opacity, 0.85)
            mouseRelease(tile, 10, 10)
            compare(tile.opacity, 1)
        }

        function test_backLinkKeys() {
            const link = createTemporaryObject(backComponent, root)
            keyClick(Qt.Key_BracketLeft, Qt.ControlModifier)
            compare(link.backs, 1)
            keyClick(Qt.Key_Escape)
            compare(link.backs, 2)
            mouseClick(find(link, "backLink"))
            compare(link.backs, 3)
        }

        function homeOf(scene) {
            const world = createTemporaryObject(worldComponent, root)
            const unused = createTemporaryObject(unusedComponent, root, {world: world})
            const view = createTemporaryObject(viewComponent, root, {appState: world.state})
            unused.scene(scene)
            // The rows are laid out before the pointer acts on them.
            waitForRendering(view)
            return {world: world, unused: unused, view: view}
        }

        function test_selectionBarAndHome() {
            const shown = homeOf("mixed")
            const view = shown.view
            verify(find(view, "selectionHint").visible)
            verify(!find(view, "clearSelectionButton").visible)
            verify(!find(view, "reviewButton").enabled)
            compare(find(view, "heroCounts").text, "10 items in 5 kinds")

            // The downloads row's box selects its five, then deselects them.
            const rows = findAll(view, "kindName", []).map(t => t.text)
            const downloads = rows.indexOf("Downloads never opened")
            const boxes = findAll(view, "kindBox", [])
            mouseClick(boxes[downloads])
            compare(find(view, "selectionCounts").text, "\u00B7 5 selected across 1 kind")
            verify(find(view, "clearSelectionButton").visible && find(view, "reviewButton").enabled)
            compare(findAll(view, "kindSelectedPill", [])[0].text, "5 of 5 selected")
            // The rows were drawn anew for the selection.
            waitForRendering(view)
            mouseClick(findAll(view, "kindBox", [])[downloads])
            verify(find(view, "selectionHint").visible)
            compare(findAll(view, "kindSelectedPill", []).length, 0)

            // A destructive entry brings the danger pill; clearing takes both away.
            shown.unused.selectDestructive(view.pageModel)
            verify(find(view, "destructivePill").visible)
            mouseClick(find(view, "clearSelectionButton"))
            verify(!find(view, "destructivePill").visible)
            verify(find(view, "selectionHint").visible)

            // High confidence replaces a manual pick.
            mouseClick(find(view, "selectHighConfidence"))
            verify(find(view, "selectionCounts").text.indexOf("selected") > 0)
            compare(find(view, "selectAll").text, "Select all")
            mouseClick(find(view, "selectAll"))
            compare(find(view, "selectAll").text, "Deselect all")
            mouseClick(find(view, "selectAll"))
            verify(find(view, "selectionHint").visible)
        }

        // "Review & reclaim" and "Clear selection" go to the home model, which
        // hands the review to the page.
        function test_barPressesReachTheHome() {
            const shown = homeOf("mixed")
            const bar = createTemporaryObject(barComponent, root)
            bar.home.page = shown.view.pageModel
            reviewSpy.target = bar.home
            reviewSpy.clear()
            shown.unused.selectDestructive(shown.view.pageModel)
            waitForRendering(bar)
            verify(bar.reviewButton.enabled)
            verify(find(bar, "destructivePill").visible)
            mouseClick(bar.reviewButton)
            compare(reviewSpy.count, 1)
            mouseClick(find(bar, "clearSelectionButton"))
            compare(bar.home.selectedCount, 0)
            verify(!bar.reviewButton.enabled)
            mouseClick(bar.reviewButton)
            compare(reviewSpy.count, 1)
        }

        function test_emptyCatalogs() {
            const loading = homeOf("loading").view
            verify(find(loading, "unusedLoadingCard").visible)
            verify(!find(loading, "unusedEmptyCard").visible && !find(loading, "unusedHero").visible)
            verify(!find(loading, "unusedSelectionBar").visible)
            const empty = homeOf("empty").view
            verify(find(empty, "unusedEmptyCard").visible && !find(empty, "unusedLoadingCard").visible)
        }

        function test_noHighConfidenceEntries() {
            const view = homeOf("blocked").view
            verify(!find(view, "selectHighConfidence").enabled)
            verify(find(view, "selectAll").enabled)
            compare(find(view, "selectAll").text, "Select all")
            // Nothing can be selected: it keeps reading "Select all".
            mouseClick(find(view, "selectAll"))
            compare(find(view, "selectAll").text, "Select all")
            verify(find(view, "selectionHint").visible)
        }

        function test_notesSitBelowTheActions() {
            const view = homeOf("notes").view
            const notes = find(view, "unusedNotesCard")
            const actions = find(view, "unusedActions")
            const list = find(view, "kindList")
            verify(notes.visible)
            verify(notes.mapToItem(view, 0, 0).y > actions.mapToItem(view, 0, 0).y)
            verify(list.mapToItem(view, 0, 0).y > notes.mapToItem(view, 0, 0).y)
        }
    }
}
