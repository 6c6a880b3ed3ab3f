// The range summary's roll on the frozen motion clock: the first text at
// once; a change rolls the old text up and away while the new one rises in,
// done after 0.35 s; a change in mid-roll starts from the text then shown;
// under reduce motion every change shows at once.
import QtQuick
import QtTest
import Velmora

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
            Motion.reduceMotion = false
        }
        function cleanup() {
            Motion.reduceMotion = true
        }
        function parts(summary) {
            return {leaving: findChild(summary, "summaryLeaving"), current: findChild(summary, "summaryCurrent")}
        }

        function test_aChangeRollsUp() {
            var summary = createTemporaryObject(summaryComponent, root, {text: "Mar 1, 2026 to Mar 30, 2026 · 30 days"})
            var p = parts(summary)
            verify(!p.leaving.visible)
            compare(p.current.y, 0)
            compare(p.current.opacity, 1)

            summary.text = "Mar 1, 2026 to May 29, 2026 · 90 days"
            verify(p.leaving.visible)
            compare(p.leaving.text, "Mar 1, 2026 to Mar 30, 2026 · 30 days")
            compare(p.current.text, "Mar 1, 2026 to May 29, 2026 · 90 days")
            compare(summary.Accessible.name, "Mar 1, 2026 to May 29, 2026 · 90 days")
            verify(p.current.y > 0)
            Motion.advance(0.15)
            verify(p.leaving.y < 0 && p.leaving.opacity > 0 && p.leaving.opacity < 1)
            verify(p.current.y > 0 && p.current.opacity > 0 && p.current.opacity < 1)
            // A change now rolls from the text shown, not the first one.
            summary.text = "Mar 1, 2026 to Mar 1, 2026 · 1 days"
            compare(p.leaving.text, "Mar 1, 2026 to May 29, 2026 · 90 days")
            Motion.advance(0.36)
            verify(!p.leaving.visible)
            compare(p.current.y, 0)
            compare(p.current.opacity, 1)
        }

        function test_atOnceUnderReduceMotion() {
            Motion.reduceMotion = true
            var summary = createTemporaryObject(summaryComponent, root, {text: "Feb 2026 to Mar 2026 · 59 days"})
            var p = parts(summary)
            summary.text = "Jan 2026 to Mar 2026 · 90 days"
            verify(!p.leaving.visible)
            compare(p.current.y, 0)
            compare(p.current.opacity, 1)
            compare(p.current.text, "Jan 2026 to Mar 2026 · 90 days")
        }
    }
}
