// The tray panel's today section on built panel values: the placeholder or
// the 26-high sparkline, the day's change and its colour, the event row's
// hiding, colours and icon, the rule row, one-line cuts and plain text, and
// the actions the two rows ask of the panel's host.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 400
    height: 400

    PanelDataWorld { id: world }

    MenuBarPanel {
        id: panel
        width: 320
        panelData: world.data
        live: world.live
        onOpenEvent: function(eventId) { world.openEvent(eventId) }
        onReviewRule: function(source) { world.reviewRule(source) }
    }

    function child(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = child(c, name)
            if (found) return found
        }
        return null
    }
    function section() { return child(panel, "todaySection") }
    function row(name) { return child(section(), name) }

    TestCase {
        name: "TodaySection"
        when: windowShown

        function init() { world.calls = [] }

        // Rows just shown take their places at the column's next polish, till
        // then they lie where they were hidden (one over the other): the named
        // rows are shown, each below the one before, and no column is to place
        // them again.
        function laidOut(names) {
            if (isPolishScheduled(section()) || isPolishScheduled(panel)) return false
            var bottom = 0
            for (var i = 0; i < names.length; ++i) {
                var r = row(names[i])
                if (!r.visible || r.height <= 0 || r.y < bottom) return false
                bottom = r.y + r.height
            }
            return true
        }

        function test_chartNeedsTwoValues() {
            var cases = [[[], false], [[5e9], false], [[5e9, 6e9], true]]
            for (var i = 0; i < cases.length; ++i) {
                world.show({ daySeries: cases[i][0] })
                compare(row("sparkline").visible, cases[i][1], "values " + cases[i][0].length)
                compare(row("sparkPlaceholder").visible, !cases[i][1])
            }
            compare(row("sparkPlaceholder").text, "Builds as Velmora samples your disk")
            world.show({ daySeries: [1, 2] })
            compare(row("sparkline").height, 26)
        }

        function test_dayDeltaFigureAndColour() {
            world.show({})
            verify(!row("dayDeltaText").visible, "no change known: the heading alone")
            compare(row("dayHeading").text, "Last 24 h")
            // The heading names the span the change covers.
            world.show({ dayDelta: 21e9, dayHeading: "Last 30 min" })
            tryCompare(row("dayHeading"), "text", "Last 30 min")
            compare(row("dayDeltaText").text, "+21 GB")
            world.show({ dayDelta: 0 })
            compare(row("dayDeltaText").text, "No change")
            compare(row("dayDeltaText").color, Theme.colors.okText)
            world.show({ dayDelta: -3e9 })
            compare(row("dayDeltaText").color, Theme.colors.okText)
            world.show({ dayDelta: 1 })
            // Still "No change" in words, but a rise in colour.
            compare(row("dayDeltaText").text, "No change")
            compare(row("dayDeltaText").color, Theme.colors.fg)
        }

        function test_lowSpaceEventHiddenWhileTheDiskWarns() {
            var low = { eventText: "Free space under 20 GB", eventIsWarning: true, eventIsGrowth: false, eventId: 4 }
            world.show(Object.assign({ lowFreeWarning: "Under your 20 GB floor" }, low))
            verify(!row("eventRow").visible)
            world.show(low)
            var event = row("eventRow")
            verify(event.visible)
            compare(event.ink, Theme.colors.dangerText)
            compare(event.fill, Theme.colors.danger)
            compare(event.fillOpacity, 0.1)
            compare(event.symbol, "exclamationmark.triangle")
        }

        function test_growthWarningShownAnyway() {
            world.show({ lowFreeWarning: "Under your 20 GB floor", eventText: "Grew 31 GB today",
                         eventIsWarning: true, eventIsGrowth: true, eventId: 9 })
            var event = row("eventRow")
            verify(event.visible)
            compare(event.ink, Theme.colors.warnText)
            compare(event.fill, Theme.colors.warn)
            compare(event.symbol, "arrow.up.right")
        }

        function test_plainEventOnTheNeutralFill() {
            var kinds = [[true, "arrow.up.right"], [false, "exclamationmark.triangle"]]
            for (var i = 0; i < kinds.length; ++i) {
                world.show({ eventText: "Grew 12 GB yesterday", eventIsWarning: false, eventIsGrowth: kinds[i][0] })
                var event = row("eventRow")
                compare(event.ink, Theme.colors.fg2)
                compare(event.fill, Theme.colors.fill)
                compare(event.fillOpacity, 0.5)
                compare(event.symbol, kinds[i][1])
            }
        }

        function test_rowsCallTheHost() {
            world.show({ eventText: "Grew 12 GB", eventId: 12, ruleLine: "Docker 35 GB, over 30 GB", ruleSource: "docker" })
            tryVerify(function() { return laidOut(["eventRow", "ruleRow"]) }, 5000, "the rows are placed")
            mouseClick(row("eventRow"))
            mouseClick(row("ruleRow"))
            compare(world.calls, ["openEvent:12", "reviewRule:docker"])
            world.calls = []
            world.show({ eventText: "Grew 12 GB" })
            tryVerify(function() { return laidOut(["eventRow"]) && !row("ruleRow").visible }, 5000,
                      "the event row is placed")
            mouseClick(row("eventRow"))
            compare(world.calls, ["openEvent:none"])
        }

        function test_ruleRowNeedsLineAndSource() {
            var cases = [[{ ruleLine: "Docker 35 GB" }, false], [{ ruleSource: "docker" }, false],
                         [{ ruleLine: "Docker 35 GB", ruleSource: "docker" }, true]]
            for (var i = 0; i < cases.length; ++i) {
                world.show(cases[i][0])
                compare(row("ruleRow").visible, cases[i][1], JSON.stringify(cases[i][0]))
            }
        }

        function test_longTextsOnOneLineAndPlain() {
            var longText = "A very long line that will not fit in the narrow tray panel at all, not even close to it"
            world.show({ forecastLine: longText, eventText: "<b>x</b>", ruleLine: longText, ruleSource: "npm" })
            var forecast = child(row("forecastRow"), "forecastText")
            verify(forecast.truncated)
            compare(forecast.lineCount, 1)
            var rule = child(row("ruleRow"), "rowText")
            verify(rule.truncated)
            var event = child(row("eventRow"), "rowText")
            compare(event.textFormat, Text.PlainText)
            compare(event.text, "<b>x</b>")
            verify(event.implicitWidth > 40, "the tags are drawn as text")
        }
    }
}
