// The range summary on the frozen motion clock, with motion on and under
// reduce motion: a changed text is the one drawn at once, in place (no
// second, leaving line and no offset or fade), on one line elided at the
// summary's width, and assistive tools read it.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.TimeRange

Item {
    id: root
    width: 400
    height: 100

    Component {
        id: summaryComponent
        RangeSummaryText { width: 360 }
    }

    TestCase {
        name: "RangeSummaryText"
        when: windowShown

        function init() {
            Motion.freeze(100)
        }
        function cleanup() {
            Motion.reduceMotion = true
        }

        function test_aChangeShowsAtOnceInPlace_data() {
            return [{tag: "motion on", reduce: false}, {tag: "reduce motion", reduce: true}]
        }
        function test_aChangeShowsAtOnceInPlace(data) {
            Motion.reduceMotion = data.reduce
            const summary = createTemporaryObject(summaryComponent, root,
                                                  {text: "Mar 1, 2026 to Mar 30, 2026 · 30 days"})
            waitForRendering(summary)
            const y = summary.y
            summary.text = "Mar 1, 2026 to May 29, 2026 · 90 days"
            compare(summary.children.length, 0)
            compare(summary.y, y)
            compare(summary.opacity, 1)
            compare(summary.Accessible.name, "Mar 1, 2026 to May 29, 2026 · 90 days")
            Motion.advance(0.2)
            compare(summary.text, "Mar 1, 2026 to May 29, 2026 · 90 days")
            compare(summary.y, y)
            compare(summary.opacity, 1)
        }

        function test_oneElidedLine() {
            const summary = createTemporaryObject(summaryComponent, root,
                                                  {width: 80, text: "Feb 2026 to Mar 2026 · 59 days"})
            waitForRendering(summary)
            compare(summary.lineCount, 1)
            verify(summary.truncated)
            compare(summary.color, Theme.colors.fg2)
        }
    }
}
