// The folder investigation panel over sample states: the loaded panel's
// sections (the growth pill, five child rows whose file child shows no
// chevron, the age control, the chips, the summary's source and text, the
// details closed until opened); a click on a folder row drills and one on
// the file row does not; without the host's drill no row opens; a short
// panel's scroll bar beside the sections, not over them; switching the age
// field changes the histogram without a load; a running summary's shimmer
// and disabled state; the failed, not-in-scan and loading states.
import QtQuick
import QtTest
import Velmora.Features.Investigation
import VelmoraFakes

Item {
    id: root
    width: 480
    height: 1100

    AnswerWorld { id: world }

    Component {
        id: panelComponent
        InvestigateFolderPanel {
            width: 420
            height: 1060
            shown: false
            backShown: true
            path: "/home/user/Videos"
        }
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

    TestCase {
        name: "InvestigateFolderPanel"
        when: windowShown

        function make(sample, drillable) {
            var panel = createTemporaryObject(panelComponent, root, { drillable: drillable !== false })
            if (sample !== "loading") world.investigationSample(panel.model, sample)
            waitForRendering(panel)  // laid out before anything is clicked
            return panel
        }

        function test_theLoadedSections() {
            var panel = make("loaded")
            compare(panel.model.phase, "loaded")
            compare(find(panel, "investigatedName").text, "Videos")
            compare(find(panel, "growthPill").text, "+7.20 GB")
            compare(find(panel, "totalSize").text, "48.30 GB")
            verify(!shown(find(panel, "partialPill")))
            var rows = findAll(panel, "childRow", [])
            compare(rows.length, 5)
            compare(find(rows[4], "childChevron").opacity, 0)  // the file child
            compare(find(rows[0], "childChevron").opacity, 1)
            verify(shown(find(panel, "ageControl")))
            verify(!shown(find(panel, "agePill")))
            compare(find(panel, "summarySource").text, "Claude")
            compare(find(panel, "summaryText").text, "Mostly video from trips and exports, much of it added this spring.")
            verify(!shown(find(panel, "summaryClaude")))  // a key summary is shown
            verify(!shown(find(find(panel, "investigationDetails"), "disclosureContent")))
            mouseClick(find(find(panel, "investigationDetails"), "disclosureHeader"))
            verify(shown(find(find(panel, "investigationDetails"), "disclosureContent")))
        }

        function test_rowsDrillOnlyWhereTheyOpen() {
            var panel = make("loaded")
            var drilled = []
            panel.drillRequested.connect(function (path) { drilled.push(path) })
            var rows = findAll(panel, "childRow", [])
            mouseClick(rows[0])
            mouseClick(rows[4])
            compare(drilled.length, 1)
            verify(drilled[0].endsWith("/Videos/Trips"))

            var closed = make("loaded", false)
            var none = []
            closed.drillRequested.connect(function (path) { none.push(path) })
            mouseClick(findAll(closed, "childRow", [])[0])
            compare(none.length, 0)
            compare(find(findAll(closed, "childRow", [])[0], "childChevron").opacity, 0)
        }

        // Shorter than its sections, the panel shows its scroll bar at rest
        // beside them, never over the age chart's right end.
        function test_theScrollBarStandsBesideTheSections() {
            var panel = make("loaded")
            panel.height = 360
            tryVerify(function () { return panel.scrolls })
            waitForRendering(panel)
            var bar = find(panel, "investigationScrollBar")
            verify(bar.visible && bar.width > 0)
            var barLeft = bar.mapToItem(panel, 0, 0).x
            var right = function (item) { return item.mapToItem(panel, item.width, 0).x }
            var column = find(panel, "investigationColumn")
            verify(right(column) <= barLeft, "the sections end at " + right(column) + ", the bar starts at " + barLeft)
            var ageParts = findAll(panel, "ageLabel", []).concat(findAll(panel, "ageBar", []), [find(panel, "ageControl")])
            compare(ageParts.length, 13)
            for (var i = 0; i < ageParts.length; ++i)
                verify(right(ageParts[i]) <= barLeft, ageParts[i].objectName + " " + i + " ends at " + right(ageParts[i]))
            // Tall enough again, the sections take the whole width.
            panel.height = 1060
            tryVerify(function () { return !panel.scrolls })
            waitForRendering(panel)
            compare(column.width, panel.width)
        }

        function test_theAgeFieldSwitchesWithoutALoad() {
            var panel = make("loaded")
            compare(panel.model.ageField, "added")
            var before = JSON.stringify(panel.view.age.slices)
            panel.model.ageField = "modified"
            compare(panel.model.phase, "loaded")
            compare(panel.view.age.field, "modified")
            verify(JSON.stringify(panel.view.age.slices) !== before)
        }

        function test_theOtherStates_data() {
            return [
                { tag: "summarizing", shimmer: true, error: false, notInScan: false, loading: false },
                { tag: "failed", shimmer: false, error: true, notInScan: false, loading: false },
                { tag: "notIndexed", shimmer: false, error: false, notInScan: true, loading: false },
                { tag: "loading", shimmer: false, error: false, notInScan: false, loading: true },
            ]
        }
        function test_theOtherStates(data) {
            var panel = make(data.tag)
            compare(shown(find(panel, "summaryShimmer")), data.shimmer)
            compare(shown(find(panel, "investigationError")), data.error)
            compare(shown(find(panel, "notInScan")), data.notInScan)
            compare(shown(find(panel, "investigationLoading")), data.loading)
            if (data.tag === "summarizing") verify(shown(find(panel, "summarizing")))
            if (data.tag === "failed") compare(find(panel, "investigatedName").text, "Videos")
        }

        function test_thePartialPill() {
            var panel = make("partial")
            verify(shown(find(panel, "partialPill")))
        }
    }
}
