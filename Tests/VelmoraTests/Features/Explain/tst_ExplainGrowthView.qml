// The growth explanation view over a real state with no scan and sample
// explanations: the shimmer of a new subject, then "No scan loaded." in its
// place; the same subject reloading with its explanation kept and its
// summary gone; 0 bytes standalone (headline, reclaimable rows, Details with
// only the grid and the footnote) and embedded (only the reclaimable rows);
// the sources bar's five segments and "rest" and its legend; five of eight
// reclaimable rows with four hairlines and the size of all eight; the
// summaries and "Ask Claude" by source, run and key; the copied prompt's
// check mark; the grid's source colours; Details open from the start when
// asked. The period panel: one-line title, 420 wide, 240 to 640 high with
// its content scrolling, the heading over "No scan loaded.", details open.
import QtQuick
import QtTest
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.Explain
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 900

    GrowthExplainWorld { id: world }

    Component {
        id: viewComponent
        ExplainGrowthView { width: 520 }
    }
    Component {
        id: panelComponent
        ExplainPeriodPanel {}
    }

    function find(item, name) {
        if (!item) return null
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }
    function findAll(item, name, out) {
        if (!item) return out
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) out.push(c)
            findAll(c, name, out)
        }
        return out
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }
    function shownAll(item, name) {
        return findAll(item, name, []).filter(shown)
    }

    TestCase {
        name: "ExplainGrowthView"
        when: windowShown

        function make(props) {
            var all = {subject: world.period(1772000000, 1774592000), appState: world.state}
            for (var k in props) all[k] = props[k]
            var view = createTemporaryObject(viewComponent, root, all)
            verify(view)
            return view
        }
        // A view with a sample shown once its own load has failed (no scan).
        function loaded(sample, props) {
            var view = make(props || {})
            tryCompare(view.controller, "loadError", "No scan loaded.")
            world.sample(view.controller, sample)
            verify(view.controller.showing)
            return view
        }

        function test_aNewSubjectShimmersThenShowsTheError() {
            var view = make({})
            verify(shown(find(view, "growthLoading")))
            verify(!shown(find(view, "headlineLine")))
            tryVerify(function() { return shown(find(view, "growthError")) })
            compare(find(view, "growthError").text, "No scan loaded.")
            verify(!shown(find(view, "growthLoading")))
            verify(!shown(find(view, "details")))
            // Another subject: the placeholder again, never the old state.
            world.sample(view.controller, "full")
            view.subject = world.period(1700000000, 1700086400)
            verify(!view.controller.showing)
            verify(!shown(find(view, "headlineLine")))
            tryCompare(view.controller, "loadError", "No scan loaded.")
        }

        function test_theSameSubjectReloadsKeepingItsExplanation() {
            var view = loaded("full")
            world.summary(view.controller, "claude")
            verify(shown(find(view, "summaryPill")))
            view.controller.load()
            verify(view.controller.showing)
            verify(shown(find(view, "headline")))
            verify(find(view, "summaryPill") === null)
        }

        function test_zeroBytes() {
            var view = loaded("nothing")
            verify(shown(find(view, "headline")))
            verify(!shown(find(view, "sourcesBar")))
            verify(shown(find(view, "reclaimableSection")))
            verify(shown(find(view, "details")))
            view.controller.showDetails = true
            verify(shown(find(view, "itemsGrid")))
            verify(shown(find(view, "detailsFootnote")))
            verify(find(view, "ladderSection") === null)

            var embedded = loaded("nothing", {embedded: true})
            verify(!shown(find(embedded, "headlineLine")))
            verify(!shown(find(embedded, "sourcesBar")))
            verify(shown(find(embedded, "reclaimableSection")))
            verify(!shown(find(embedded, "summaryLine")))
            verify(find(embedded, "ladderSection") === null)
            verify(!shown(find(embedded, "details")))
        }

        function test_embeddedShowsTheLadderDirectly() {
            var view = loaded("full", {embedded: true})
            verify(!shown(find(view, "headlineLine")))
            verify(shown(find(view, "ladderSection")))
            verify(!shown(find(view, "details")))
            world.summary(view.controller, "running")
            verify(shown(find(view, "lineSummarizing")))
            world.summary(view.controller, "apple")
            verify(shown(find(view, "summaryLine")))
            compare(find(view, "summaryPill").text, "Apple Intelligence")
        }

        function test_theSourcesBar_data() {
            return [
                {tag: "seven groups all explained", sample: "sevenGroups", segments: 6, legend: 5, unknown: false},
                {tag: "with unexplained bytes", sample: "full", segments: 6, legend: 6, unknown: true},
            ]
        }
        function test_theSourcesBar(data) {
            var view = loaded(data.sample)
            var track = find(view, "sourcesTrack")
            compare(track.segments.length, data.segments)
            compare(track.segments[5].id, "rest")
            compare(track.segments[0].color, Theme.colors.accent)
            compare(track.segments[4].color, Theme.colors.catMedia)
            var entries = shownAll(view, "legendEntry")
            compare(entries.length, data.legend)
            compare(entries.some(function(e) { return e.label === "No known source" }), data.unknown)
        }

        function test_fiveOfEightReclaimableRows() {
            var view = loaded("full")
            compare(shownAll(view, "reclaimRow").length, 5)
            compare(shownAll(view, "reclaimHairline").length, 4)
            compare(find(view, "reclaimableSize").text, "10.80 GB")
            compare(shownAll(view, "tierPill").map(function(p) { return p.text }),
                    ["auto", "confirm", "confirm", "destructive", "confirm"])
        }

        function test_summariesAndAskClaude_data() {
            return [
                {tag: "Claude's summary", summary: "claude", pill: "Claude", ask: false, enabled: true, loader: false},
                {tag: "an on-device summary", summary: "apple", pill: "Apple Intelligence", ask: true, enabled: true, loader: false},
                {tag: "a built-in summary is not shown", summary: "builtIn", pill: "", ask: true, enabled: true, loader: false},
                {tag: "running with nothing shown", summary: "running", pill: "", ask: true, enabled: false, loader: true},
                {tag: "running over a shown summary", summary: "runningOver", pill: "Claude", ask: false, enabled: false, loader: false},
            ]
        }
        function test_summariesAndAskClaude(data) {
            var view = loaded("full")
            world.useLadder(view.controller, true, true)
            view.controller.showDetails = true
            world.summary(view.controller, data.summary)
            var pill = find(view, "summaryPill")
            compare(pill ? pill.text : "", data.pill)
            verify(shown(find(view, "headline")) === (data.pill === ""))
            var ask = find(view, "askClaude")
            compare(shown(ask), data.ask)
            compare(ask.enabled, data.enabled)
            compare(shown(find(view, "headlineSummarizing")), data.loader)
        }

        function test_askClaudeNeedsTheKeyOnAndStored_data() {
            return [
                {tag: "on, nothing stored", on: true, stored: false, ask: false},
                {tag: "stored, switched off", on: false, stored: true, ask: false},
                {tag: "on and stored", on: true, stored: true, ask: true},
            ]
        }
        function test_askClaudeNeedsTheKeyOnAndStored(data) {
            var view = loaded("full")
            world.useLadder(view.controller, data.on, data.stored)
            view.controller.showDetails = true
            compare(shown(find(view, "askClaude")), data.ask)
        }

        function test_theCopiedPromptAndNoHandOff() {
            var view = loaded("full")
            world.useLadder(view.controller, false, false)
            view.controller.showDetails = true
            verify(!shown(find(view, "handOffClaude")))
            var copy = find(view, "copyPrompt")
            verify(shown(copy))
            compare(copy.symbol, "doc.on.clipboard")
            var copies = world.copied.length
            mouseClick(copy)
            compare(world.copied.length, copies + 1)
            compare(copy.symbol, "checkmark")
        }

        function test_theSummaryErrorUnderTheLadder() {
            var view = loaded("full")
            view.controller.showDetails = true
            world.summary(view.controller, "error")
            var error = find(view, "summaryError")
            verify(shown(error))
            compare(error.color, Theme.colors.warnText)
            verify(shown(find(view, "headline")))
        }

        function test_theGridsSourceColours() {
            var view = loaded("full")
            view.controller.showDetails = true
            var sources = shownAll(view, "itemSource")
            compare(sources.length, 8)
            var byText = {}
            for (var i = 0; i < sources.length; ++i) byText[sources[i].text] = sources[i].color
            compare(byText["Android"], Theme.colors.fg2)
            compare(byText["Media, no known source"], Theme.colors.fg3)
            compare(byText["No known source"], Theme.colors.fg3)
        }

        function test_detailsOpenFromTheStartWhenAsked() {
            var open = make({detailsInitiallyOpen: true})
            verify(open.controller.showDetails)
            verify(find(open, "details").open)
            var closed = loaded("full")
            verify(!find(closed, "details").open)
            verify(!shown(find(closed, "itemsGrid")))
            mouseClick(find(closed, "disclosureHeader"))
            verify(closed.controller.showDetails)
            verify(shown(find(closed, "itemsGrid")))
        }
    }

    TestCase {
        name: "ExplainPeriodPanel"
        when: windowShown

        function test_thePanel() {
            var panel = createTemporaryObject(panelComponent, root, {
                title: "Tuesday, March 3, 2026 to Sunday, March 29, 2026, by Date Modified, in ~/Projects/very/long/folder",
                subject: world.period(1772000000, 1774592000), appState: world.state})
            verify(panel)
            compare(panel.width, 420)
            var title = find(panel, "periodTitle")
            compare(title.lineCount, 1)
            verify(title.truncated)
            tryCompare(panel.growthView.controller, "loadError", "No scan loaded.")
            verify(shown(find(panel, "growthError")))
            verify(shown(find(panel, "periodSparkles")))
            verify(panel.growthView.controller.showDetails)
            verify(panel.height >= 240 && panel.height <= 640)

            world.sample(panel.growthView.controller, "long")
            panel.growthView.controller.showDetails = true
            tryCompare(panel, "height", 640)
            var scroller = find(panel, "periodScroller")
            verify(scroller.contentHeight > scroller.height)
            // Its scroll bar shows at rest, so that the cut last line reads as more to come.
            var bar = scroller.ScrollBar.vertical
            verify(bar.policy === ScrollBar.AlwaysOn && bar.visible && bar.width > 0)
            scroller.contentY = scroller.contentHeight - scroller.height
            verify(scroller.contentY > 0)
        }
    }
}
