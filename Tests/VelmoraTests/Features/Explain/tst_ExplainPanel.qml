// The explain panel over sample facts: "/" named "/", a home path with "~";
// the loading placeholder with no size or pill before the facts; the
// sections opened by `startExpanded`, one toggling alone, a closed inside
// section keeping its child bars, a closed summary on one line that wraps
// opened; the investigate row to the breakdown and back; the panel's size.
import QtQuick
import QtTest
import Velmora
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
            var home = make({ path: world.home + "/Movies/Holiday.mov" })
            compare(find(home, "explainedName").text, "Holiday.mov")
            compare(find(home, "explainedPath").text, "~/Movies/Holiday.mov")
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

        function test_startedOnTheBreakdown() {
            var panel = make({ path: world.home + "/Downloads", startInvestigating: true })
            verify(shown(find(panel, "investigation")))
            verify(!panel.controller.loaded)
        }
    }
}
