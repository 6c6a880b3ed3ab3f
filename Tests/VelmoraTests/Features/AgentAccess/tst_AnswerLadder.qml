// The answer ladder over states the core builds: the Linux ladder (no
// on-device model, no hand-off client, a key stored but off), an
// unavailable on-device rung that reports the click and opens nothing, the
// compact form, the highlighted rung's border; and under the macOS words a
// waiting rung that opens the setup popover instead of reporting, whose
// free-space line waits for its figure, which reads the model's state every
// 10 s on the test's clock and stops once it is available.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 500

    Component {
        id: worldComponent
        KeySheetWorld {}
    }
    Component {
        id: ladderComponent
        LadderSteps {}
    }

    function findAll(item, name, out) {
        if (!item) return out
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === name) out.push(kids[i])
            findAll(kids[i], name, out)
        }
        return out
    }
    function find(item, name) { return findAll(item, name, [])[0] || null }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        name: "AnswerLadder"
        when: windowShown

        function makeLadder(world, steps, extra) {
            var properties = { steps: steps, setupEnvironment: world }
            for (var key in extra) properties[key] = extra[key]
            var ladder = createTemporaryObject(ladderComponent, root, properties)
            verify(ladder)
            return ladder
        }
        function faces(ladder) {
            var steps = findAll(ladder, "ladderStep", [])
            compare(steps.length, 4)
            return steps
        }
        function face(step) {
            for (var i = 0; i < step.children.length; ++i)
                if (step.children[i].objectName !== "ladderConnector") return step.children[i]
            return null
        }

        function test_theLinuxLadder() {
            var world = createTemporaryObject(worldComponent, root)
            var ladder = makeLadder(world, world.steps("deviceNotEligible", false, false, true, false), {})
            var steps = faces(ladder)
            var statuses = steps.map(function (s) { return s.info.status })
            compare(statuses, ["ready", "unavailable", "off", "off"])
            compare(steps[3].info.shortLabel, "Paused")
            compare(steps[3].help, "Off. Add your Anthropic key to answer open questions.")
            compare(steps[2].help, "Connect Cursor or VS Code to hand questions off.")
            compare(steps[1].info.title, "An on-device model")
            // Full form: short labels and the leaving marks on the two last rungs.
            var labels = findAll(ladder, "stepLabel", [])
            compare(labels.filter(shown).length, 4)
            var marks = findAll(ladder, "leavesMark", []).filter(shown)
            compare(marks.length, 2)
            compare(marks[0].help, "Leaves this computer")
            var connectors = findAll(ladder, "ladderConnector", []).filter(shown)
            compare(connectors.length, 3)
            compare(connectors[0].width, 24)
            // Not selectable: no rung is interactive.
            compare(face(steps[0]).enabled, false)
            compare(face(steps[1]).enabled, false)
        }

        function test_anUnavailableOnDeviceRungReportsTheClick() {
            var world = createTemporaryObject(worldComponent, root)
            var ladder = makeLadder(world, world.steps("deviceNotEligible", false, false, false, false),
                                    { selectable: true })
            var picked = []
            ladder.selected.connect(function (rung) { picked.push(rung) })
            var steps = faces(ladder)
            mouseClick(face(steps[1]))
            compare(picked, [steps[1].info.rung])
            compare(ladder.showSetup, false)
            mouseClick(face(steps[3]))
            compare(picked.length, 2)
        }

        function test_compactAndHighlight() {
            var world = createTemporaryObject(worldComponent, root)
            var ladder = makeLadder(world, world.steps("deviceNotEligible", true, true, true, false),
                                    { compact: true })
            var steps = faces(ladder)
            compare(findAll(ladder, "stepLabel", []).filter(shown).length, 0)
            compare(findAll(ladder, "leavesMark", []).filter(shown).length, 0)
            var connectors = findAll(ladder, "ladderConnector", []).filter(shown)
            compare(connectors.length, 3)
            for (var i = 0; i < connectors.length; ++i) compare(connectors[i].width, 14)
            var marks = findAll(ladder, "statusMark", [])
            compare(marks[0].width, 20)
            // No highlight: every border the status colour at half opacity, 1 wide.
            for (i = 0; i < marks.length; ++i) {
                compare(marks[i].border.width, 1)
                fuzzyCompare(marks[i].border.color.a, 0.5, 0.01)
            }
            // The highlighted rung: a 1.5 accent border whatever its status (unavailable here).
            ladder.highlight = steps[1].info.rung
            compare(marks[1].border.width, 1.5)
            compare(marks[1].border.color, Theme.colors.accent)
            compare(marks[0].border.width, 1)
            ladder.highlight = steps[3].info.rung
            compare(marks[3].border.width, 1.5)
            compare(marks[1].border.width, 1)
        }

        function test_aWaitingRungOpensTheSetupPopover() {
            var world = createTemporaryObject(worldComponent, root)
            world.setMacWords(true)
            world.setAvailability("modelNotReady")
            var ladder = makeLadder(world, world.steps("modelNotReady", false, false, false, true),
                                    { selectable: true })
            var picked = []
            ladder.selected.connect(function (rung) { picked.push(rung) })
            var steps = faces(ladder)
            compare(steps[1].info.status, "waiting")
            compare(steps[1].info.title, "Apple Intelligence")
            mouseClick(face(steps[1]))
            compare(picked, [])
            tryCompare(ladder, "showSetup", true)
            var setup = findSetup(ladder)
            verify(setup)
            compare(setup.heading, "macOS is preparing Apple Intelligence")
            compare(setup.checklist[2], "At least 7 GB free")
            compare(setup.polling, true)
            compare(world.pendingPolls(), 1)
            // Closed: the polling stops.
            closeSetup(ladder)
            compare(world.pendingPolls(), 0)
        }

        function findSetup(ladder) {
            var popover = ladder.setupPopoverItem
            return popover ? popover.setup : null
        }
        function closeSetup(ladder) {
            ladder.setupPopoverItem.close()
            tryCompare(ladder, "showSetup", false)
        }

        function test_thePopoverMeasuresAndPolls() {
            var world = createTemporaryObject(worldComponent, root)
            world.setMacWords(true)
            world.setAvailability("modelNotReady")
            world.setFreeBytes(12500000000)
            var ladder = makeLadder(world, world.steps("appleIntelligenceOff", false, false, false, true), {})
            var steps = faces(ladder)
            compare(steps[1].info.status, "off")
            // Not selectable, yet the switched-off rung opens its popover.
            compare(face(steps[1]).enabled, true)
            mouseClick(face(steps[1]))
            tryCompare(ladder, "showSetup", true)
            var setup = findSetup(ladder)
            compare(setup.heading, "Apple Intelligence is off")
            compare(setup.checklist[2], "At least 7 GB free (12.50 GB free now)")
            compare(world.availabilityReads, 0)
            world.advance(9999)
            compare(world.availabilityReads, 0)
            world.advance(1)
            compare(world.availabilityReads, 1)
            compare(setup.heading, "macOS is preparing Apple Intelligence")
            world.setAvailability("available")
            world.advance(10000)
            compare(world.availabilityReads, 2)
            compare(setup.heading, "Apple Intelligence is ready")
            compare(setup.headingSymbol, "checkmark.circle.fill")
            compare(setup.polling, false)
            compare(world.pendingPolls(), 0)
            world.advance(60000)
            compare(world.availabilityReads, 2)
            // The settings link goes through the environment; Check again reads at once.
            setup.openSettings()
            compare(world.openedURLs, ["x-apple.systempreferences:com.apple.Siri-Settings.extension"])
            world.setAvailability("modelNotReady")
            setup.checkAgain()
            compare(world.availabilityReads, 3)
            compare(setup.available, false)
            closeSetup(ladder)
        }

        function test_theFreeSpaceThatCannotBeRead() {
            var world = createTemporaryObject(worldComponent, root)
            world.setAvailability("modelNotReady")
            world.setFreeBytes(-1)
            var ladder = makeLadder(world, world.steps("modelNotReady", false, false, false, true), {})
            mouseClick(face(faces(ladder)[1]))
            tryCompare(ladder, "showSetup", true)
            compare(findSetup(ladder).checklist[2], "At least 7 GB free")
            closeSetup(ladder)
        }
    }
}
