// The Index tab drawn from its model's phases (a scripted service behind
// it): the pill's presence and tone by the thresholds, the disabled button
// at 0.45 with "Nothing worth compacting", the usage bar's two capsules, the
// compacting line with and without its estimate, Escape and Return on the
// confirmation, and a running scan's refusal.
import QtQuick
import QtTest
import Velmora.Features.Settings
import VelmoraFakes

Item {
    id: root
    width: 640
    height: 460

    Component { id: worldComponent; IndexWorld {} }
    Component { id: contentComponent; IndexSettingsContent {} }

    TestCase {
        name: "IndexSettings"
        when: windowShown

        property var world: null
        property var content: null

        function init() {
            world = createTemporaryObject(worldComponent, root)
            content = createTemporaryObject(contentComponent, root, { model: world.model })
            content.forceActiveFocus()
        }

        function part(name) { return findChild(content, name) }

        function test_pillAndButtonFollowThePhase_data() {
            return [
                { tag: "below the minimum", scene: "nothing", free: 0.9e9, pill: false, tone: "", canCompact: false },
                { tag: "below a tenth", scene: "nothing", free: 1.2e9, files: 20e9, pill: false, tone: "", canCompact: false },
                { tag: "grey", scene: "ready", free: 1.5e9, pill: true, tone: "grey", canCompact: true },
                { tag: "blue", scene: "ready", free: 2.0e9, pill: true, tone: "blue", canCompact: true }
            ]
        }
        function test_pillAndButtonFollowThePhase(data) {
            world.show(data.scene, data.free, data.files || 10e9)
            compare(part("freePill").visible, data.pill)
            if (data.pill) compare(part("freePill").tone, data.tone)
            const button = part("compactIndexButton")
            compare(button.enabled, data.canCompact)
            compare(button.opacity, data.canCompact ? 1 : 0.45)
            if (!data.canCompact) {
                compare(part("refusalText").text, "Nothing worth compacting")
                verify(part("refusalSymbol").source.toString().indexOf("checkmark.circle?") >= 0)
            }
        }

        function test_theUsageBar() {
            const bar = part("usageBar")
            world.show("ready", 0, 10e9)
            compare(part("inUsePart").width, bar.width)
            verify(!part("freePart").visible)
            world.show("ready", 0.04e9, 10e9)  // a share of 0.004
            verify(!part("freePart").visible)
            fuzzyCompare(part("inUsePart").width, (1 - 0.004) * bar.width - 1, 0.5)
            world.show("ready", 9.99e9, 10e9)
            compare(part("inUsePart").width, 4)
            verify(part("freePart").visible)
            fuzzyCompare(part("freePart").x + part("freePart").width, bar.width, 0.01)
        }

        function test_theCompactingLine() {
            // 10 GB with 2.6 GB free: about 163 s, shown after the elapsed time.
            world.show("compacting")
            verify(part("compactingRow").visible)
            verify(part("elapsedLine").text.indexOf(" of about ") > 0, part("elapsedLine").text)
            // Under 5 s of estimate: the elapsed time alone.
            world.show("compacting", 0.05e9, 0.2e9)
            compare(part("elapsedLine").text.indexOf(" of about "), -1)
        }

        function test_escapeCancelsAndReturnCompacts() {
            world.show("confirming")
            verify(part("confirmRow").visible)
            keyClick(Qt.Key_Escape)
            compare(world.model.phaseName, "ready")
            world.show("confirming")
            keyClick(Qt.Key_Return)
            compare(world.model.phaseName, "compacting")
            compare(world.compactCalls, 1)
        }

        function test_aRunningScanDisablesTheButton() {
            world.show("scan")
            compare(part("refusalText").text, "A scan is running. Compact when it finishes.")
            verify(part("refusalSymbol").source.toString().indexOf("pause.circle?") >= 0)
            verify(!part("compactIndexButton").enabled)
        }

        function test_doneAndFailedRows() {
            world.show("done")
            verify(part("doneRow").visible)
            verify(part("resultLine").text.indexOf("Freed ") === 0)
            verify(part("fromText").visible)
            world.show("readFailed")
            verify(part("failedRow").visible)
            verify(!part("summary").visible)
            world.show("failed")
            verify(part("summary").visible)
            verify(part("failedMessage").text.indexOf("Could not compact the index: ") === 0)
        }
    }
}
