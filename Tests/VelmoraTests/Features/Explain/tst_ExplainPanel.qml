// The explain panel over sample facts: "/" named "/", a home path with "~";
// the loading placeholder with no size or pill before the facts; the
// sections opened by `startExpanded`, one toggling alone, a closed inside
// section keeping its child bars, a closed summary on one line that wraps
// opened; the investigate row to the breakdown and back; the panel's size,
// also on the breakdown;
// the tier pills' looks, the type mix and its legend; the footer's controls;
// the scroll bar at rest while the footer cuts the sections off;
// the answer section (the draft two lines until tapped, its rows only open,
// a key answer with the Claude caption and no "Claude" button, the shimmer,
// the error line, the hint) and the reading placeholder.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design
import Velmora.Features.Explain
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 900

    AnswerWorld { id: world }

    Component {
        id: panelComponent
        ExplainPathPanel {}
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }
    Component {
        id: toolbarComponent
        ToolbarWorld {}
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
    function sorted(list) {
        var copy = []
        for (var i = 0; i < list.length; ++i) copy.push(list[i])
        return copy.sort()
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        name: "ExplainPanel"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        function make(props, sample) {
            var panel = createTemporaryObject(panelComponent, root, props)
            if (sample) world.explainSample(panel.controller, sample)
            waitForRendering(panel)
            return panel
        }

        function test_namesAndTheLoadingPlaceholder() {
            var rootPanel = make({ path: "/" })
            compare(find(rootPanel, "explainedName").text, "/")
            verify(shown(find(rootPanel, "loadingPlaceholder")))
            verify(!shown(find(rootPanel, "sizeAndPill")))
            var home = make({ path: world.home + "/Videos/Holiday.mov" })
            compare(find(home, "explainedName").text, "Holiday.mov")
            compare(find(home, "explainedPath").text, "~/Videos/Holiday.mov")
            compare(home.width, 420)
            verify(home.height >= 300 && home.height <= 680)
        }

        function test_sectionsOpenAndClose() {
            var panel = make({ path: world.home + "/.npm/_cacache", startExpanded: true }, "cache")
            verify(!shown(find(panel, "loadingPlaceholder")))
            compare(find(panel, "tierPill").text, "auto tier")
            compare(sorted(panel.controller.open), ["inside", "safe", "what"])
            var inside = find(panel, "insideSection")
            compare(findAll(inside, "childBar", []).length, 5)
            mouseClick(find(inside, "sectionHeader"))
            compare(sorted(panel.controller.open), ["safe", "what"])
            verify(!shown(find(inside, "sectionDetails")))
            // The child bars stay while the section is closed.
            verify(shown(findAll(inside, "childBar", [])[0]))
            var safe = find(panel, "safeSection")
            verify(find(safe, "sectionLine").lineCount > 1)  // open: wraps
            mouseClick(find(safe, "sectionHeader"))
            compare(find(safe, "sectionLine").lineCount, 1)  // closed: one line
            compare(sorted(panel.controller.open), ["what"])
        }

        function test_theBreakdownAndBack() {
            var panel = make({ path: world.home + "/.npm/_cacache" }, "cache")
            var row = find(panel, "investigateRow")
            verify(shown(row))
            compare(find(row, "growthPill").text, "+500.0 MB")
            mouseClick(row)
            verify(panel.controller.investigating)
            verify(shown(find(panel, "investigation")))
            mouseClick(find(panel, "backToExplain"))
            verify(!panel.controller.investigating)
            verify(shown(find(panel, "loadingPlaceholder")))  // back loads again
        }

        function test_thePillsAndTheTypeMix_data() {
            return [
                { tag: "auto", sample: "cache", text: "auto tier", tone: "ok", symbol: "checkmark.shield" },
                { tag: "confirm", sample: "confirm", text: "confirm tier", tone: "warn", symbol: "checkmark.shield" },
                { tag: "destructive", sample: "destructive", text: "destructive tier", tone: "danger", symbol: "checkmark.shield" },
                { tag: "refused", sample: "system", text: "Protected", tone: "grey", symbol: "lock" },
            ]
        }
        function test_thePillsAndTheTypeMix(data) {
            var panel = make({ path: data.sample === "system" ? "/usr" : world.home + "/.npm/_cacache" }, data.sample)
            var pill = find(panel, "tierPill")
            compare(pill.text, data.text)
            compare(pill.tone, data.tone)
            compare(pill.systemImage, data.symbol)
            if (data.sample === "system") return
            // Six families: six segments, four legend entries.
            compare(find(panel, "typeMix").segments.length, 6)
            compare(findAll(panel, "legendEntry", []).length, 4)
        }

        // Over a real state with ~/Projects protected (taken off again at the
        // end: the list lives in the test's HOME): the folder itself offers
        // "Unprotect", a folder inside shows the "Protected" label with its
        // help, a Trash path "Open Trash", which closes nothing here but
        // selects the Trash page, where the sentence replaces the button.
        function test_theProtectAndTrashControls() {
            var toolbar = createTemporaryObject(toolbarComponent, root)
            var protection = toolbar.state.protection
            protection.addPaths([world.home + "/Projects"], "protected")
            try {
                var folder = make({ appState: toolbar.state, path: world.home + "/Projects" }, "userProtected")
                var button = find(folder, "protectButton")
                verify(shown(button))
                compare(button.text, "Unprotect")
                compare(button.help, "Take it off your protected list")
                verify(!shown(find(folder, "protectedLabel")))
                var inside = make({ appState: toolbar.state, path: world.home + "/Projects/app/build" }, "userProtected")
                verify(!shown(find(inside, "protectButton")))
                verify(shown(find(inside, "protectedLabel")))
                compare(find(inside, "protectedLabel").help, "Inside ~/Projects, which is protected")
                verify(shown(find(inside, "refusalMessage")))

                var trash = make({ appState: toolbar.state, path: world.home + "/.local/share/Trash/files/a.zip" }, "trash")
                var open = find(trash, "openTrashButton")
                verify(shown(open))
                compare(open.help, "Already in the Trash.")
                mouseClick(open)
                compare(toolbar.state.selectedTab, 11)
                waitForRendering(trash)
                verify(!shown(find(trash, "openTrashButton")))
                compare(find(trash, "refusalMessage").text, "Already in the Trash.")
            } finally {
                protection.removePath(world.home + "/Projects", "protected")
            }
        }

        function test_theFooter() {
            var planned = make({ path: world.home + "/.npm/_cacache" }, "destructive")
            verify(shown(find(planned, "revealButton")))
            verify(shown(find(planned, "protectButton")))
            var review = find(planned, "reviewButton")
            verify(shown(review))
            compare(review.tone, "danger")
            verify(review.help.indexOf("Opens the reclaim preview; nothing moves until you confirm there.") > 0)
            var refused = make({ path: "/usr" }, "system")
            verify(!shown(find(refused, "reviewButton")))
            verify(shown(find(refused, "refusalMessage")))
            compare(find(refused, "refusalMessage").text, "/usr is never reclaimed by Velmora.")
            var loading = make({ path: world.home + "/Downloads" })
            verify(!shown(find(loading, "reviewButton")))
            verify(!shown(find(loading, "refusalMessage")))
        }

        // Held shorter than its sections, the panel shows its scroll bar at
        // rest, in the sections' right margin: the line the footer cuts reads
        // as more to scroll to. Tall enough, no bar shows.
        function test_aCutPanelShowsItsScrollBar() {
            var panel = make({ path: world.home + "/.npm/_cacache", height: 300 }, "destructive")
            var bar = find(panel, "explainScrollBar")
            verify(bar)
            tryVerify(function () { return bar.contentItem.opacity > 0 }, 1000, "no bar at rest over a cut panel")
            var barLeft = bar.mapToItem(panel, 0, 0).x
            var cards = ["whatSection", "insideSection", "safeSection"]
            for (var i = 0; i < cards.length; ++i) {
                var card = find(panel, cards[i])
                verify(card.mapToItem(panel, card.width, 0).x <= barLeft, cards[i] + " runs under the bar")
            }
            var whole = make({ path: world.home + "/.npm/_cacache", height: 1200 }, "destructive")
            var wholeBar = find(whole, "explainScrollBar")
            // The bar shows once the laid-out sections are taller than the
            // panel: with them laid out, its policy says it stays hidden.
            tryVerify(function () { return find(whole, "safeSection").height > 0 })
            compare(wholeBar.policy, ScrollBar.AsNeeded)
            verify(!wholeBar.active)
            compare(wholeBar.contentItem.opacity, 0)
        }

        function test_theAnswerSection() {
            var panel = make({ path: world.home + "/.npm/_cacache" }, "cache")
            // Nothing to ask with: only the header and the hint.
            verify(shown(find(panel, "answerHint")))
            verify(!shown(find(panel, "answerText")))
            verify(!shown(find(panel, "claudeButton")))
            compare(findAll(panel, "handOffButton", []).length, 0)

            world.explainAnswer(panel.controller, "error", false)
            waitForRendering(panel)
            var text = find(panel, "answerText")
            verify(shown(text))
            tryCompare(text, "lineCount", 2)  // closed: two lines
            verify(!shown(find(panel, "answerRows")))
            verify(shown(find(panel, "answerError")))
            verify(!shown(find(panel, "answerHint")))
            mouseClick(text)
            verify(panel.controller.open.indexOf("ai") >= 0)
            tryVerify(function () { return text.lineCount > 2 })  // open: every line
            verify(!shown(find(panel, "answerRows")))  // no "If removed" in this draft

            var drafted = make({ path: world.home + "/.npm/_cacache" }, "cache")
            world.explainAnswer(drafted.controller, "draft", false)
            verify(shown(find(drafted, "answerRows")))
            verify(shown(find(drafted, "generatingLoader")))
            compare(findAll(find(drafted, "answerRows"), "detailLabel", []).map(function (l) { return l.text }),
                    ["If removed", "Confidence"])

            var keyed = make({ path: world.home + "/.npm/_cacache" }, "cache")
            world.explainAnswer(keyed.controller, "key", false)
            compare(find(keyed, "answerCaption").text,
                    "From Claude through your API key, using the facts above. Check before deleting.")
            verify(!shown(find(keyed, "claudeButton")))

            var busy = make({ path: world.home + "/.npm/_cacache" }, "cache")
            world.explainAnswer(busy.controller, "busy", false)
            verify(shown(find(busy, "answerShimmer")))
            verify(!shown(find(busy, "answerHint")))
        }

        // With nothing to ask with, the hint offers the ladder's ways: the API
        // key rung opens the key sheet, the AI app rung Agent access.
        function test_theHintOffersTheWaysToAsk() {
            var panel = make({ path: world.home + "/.npm/_cacache", appState: world.state }, "cache")
            var ways = find(panel, "answerWays")
            verify(ways, "no ways beside the hint")
            tryVerify(function () { return shown(ways) && findAll(ways, "ladderStep", []).length === 2 })
            var steps = findAll(ways, "ladderStep", [])
            compare(steps.map(function (s) { return s.info.title }), ["Your AI app", "Your API key"])
            compare(steps.map(function (s) { return s.info.shortLabel }), ["Not connected", "Off"])
            verify(shown(find(panel, "answerHint")))
            mouseClick(steps[1])
            tryVerify(function () { return panel.keySheet.opened }, 5000, "the key sheet")
            panel.keySheet.close()
            tryVerify(function () { return !panel.keySheet.opened })
            var closing = signalSpy.createObject(panel, { target: panel, signalName: "closeRequested" })
            mouseClick(steps[0])
            tryCompare(closing, "count", 1)
            tryCompare(world.state, "selectedTab", 13)  // Agent access
            // A usable rung takes the hint and its ways away.
            world.explainAnswer(panel.controller, "busy", false)
            tryVerify(function () { return !shown(ways) })
        }

        function test_theReadingPlaceholder() {
            var panel = make({ path: world.home + "/Downloads" })
            verify(shown(find(panel, "readingLoader")))
            compare(find(panel, "readingLoader").label, "Reading")
            var blocks = findAll(panel, "loadingBlock", [])
            compare(blocks.length, 3)
            compare(blocks[0].height, 34)
            verify(!shown(find(panel, "answerSection")))
        }

        function test_startedOnTheBreakdown() {
            var panel = make({ path: world.home + "/Downloads", startInvestigating: true })
            verify(shown(find(panel, "investigation")))
            verify(!panel.controller.loaded)
        }

        // On the breakdown the panel is as tall as the breakdown, within 300
        // to 680, and a breakdown taller than that shows its scroll bar at rest.
        function test_theBreakdownSizesThePanel() {
            var panel = make({ path: world.home + "/Videos", startInvestigating: true })
            var investigation = find(panel, "investigation")
            world.investigationSample(investigation.model, "loaded")
            waitForRendering(panel)
            var wanted = investigation.contentHeight + 32
            verify(wanted > 300)
            compare(panel.height, Math.min(680, wanted))
            var bar = investigation.ScrollBar.vertical
            compare(bar.policy === ScrollBar.AlwaysOn, investigation.contentHeight > investigation.height)
        }
    }
}
