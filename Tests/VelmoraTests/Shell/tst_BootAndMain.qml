// The boot screen over real index boots brought to each phase: the phase
// texts, the mark and Retry, and the primary menu's button with Quit and
// Report a Problem.
import QtQuick
import QtTest
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 800
    height: 600

    BootWorld { id: world }
    readonly property double gib: 1073741824

    IndexBootView { id: bootView; anchors.fill: parent; boot: world.boot }
    FakeCommands { id: fakeCommands }
    IndexBootView {
        id: menuBoot; width: 400; height: 300; boot: world.boot; commands: fakeCommands.commands; visible: false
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

    TestCase {
        name: "BootAndMain"
        when: windowShown

        function test_bootShowsEachPhase() {
            world.showOpening()
            verify(!child(bootView, "updateLine").parent.visible)
            verify(!child(bootView, "retryButton").visible)

            // A 4 GiB index takes about 64 s, just begun.
            world.showUpdating(4 * root.gib)
            compare(world.boot.estimatedSeconds, 64)
            compare(child(bootView, "updateTitle").text, "Updating your index")
            compare(child(bootView, "updateLine").text, "One time, about 1 min")
            verify(!child(bootView, "retryButton").visible)

            // It needs half of itself and 1 GiB free.
            world.showNeedsSpace(4 * root.gib, 1500000000)
            compare(child(bootView, "bootHeadline").text, "Not enough free space")
            compare(child(bootView, "bootLine").text, "Needs 3.22 GB free, 1.50 GB available")
            verify(child(bootView, "retryButton").visible)

            world.showFailed("database is locked")
            compare(child(bootView, "bootHeadline").text, "Couldn't open your index")
            compare(child(bootView, "bootLine").text, "Nothing was changed. Try again in a moment.")
            compare(child(bootView, "bootInfo").title, "Details")
            var detail = child(bootView, "bootInfo").paragraphs[0]
            compare(detail, world.boot.detail)
            verify(detail.indexOf("/home/ada/.velmora/index.sqlite\n") === 0, detail)
            verify(detail.indexOf("database is locked") > 0, detail)
            verify(child(bootView, "retryButton").visible)
        }

        function test_bootMarkFollowsThePhase() {
            // The large loader while working; the still final mark, dimmed, once stopped.
            for (var phase of ["opening", "updating"]) {
                if (phase === "opening") world.showOpening()
                else world.showUpdating(4 * root.gib)
                verify(child(bootView, "bootLoader").visible)
                verify(!child(bootView, "bootStillMark").visible)
                compare(child(bootView, "bootLoader").width, 64)
                compare(child(bootView, "bootLoader").Accessible.name, "Updating your index")
            }
            for (var stopped of ["needsSpace", "failed"]) {
                if (stopped === "needsSpace") world.showNeedsSpace(4 * root.gib, 1500000000)
                else world.showFailed("database is locked")
                verify(!child(bootView, "bootLoader").visible)
                var still = child(bootView, "bootStillMark")
                verify(still.visible)
                compare(still.opacity, 0.5)
                compare(still.width, 64)
                compare(still.tileOpacity(5), 0)   // f hidden: the final mark
                compare(still.Accessible.name, "Velmora")
            }
        }

        function test_bootOffersTheMenu() {
            // Without the command list (the Settings window's boot screen) no button.
            verify(!child(bootView, "bootMenuButton").visible)
            fakeCommands.wireOwners()
            bootView.visible = false
            menuBoot.visible = true
            var button = child(menuBoot, "bootMenuButton")
            verify(button.visible)
            compare(button.mapToItem(menuBoot, button.width, 0).x, 400 - 18)
            mouseClick(button)
            tryVerify(function () { return button.menu.opened })
            var titles = []
            var entries = []
            var find = function (item) {
                for (var i = 0; i < item.children.length; ++i) {
                    var c = item.children[i]
                    if (c.objectName === "menuEntry") { titles.push(c.title); entries.push(c) }
                    find(c)
                }
            }
            find(button.menu.contentItem)
            verify(titles.indexOf("Report a Problem…") >= 0, titles.join(", "))
            verify(titles.indexOf("Quit Velmora") >= 0, titles.join(", "))
            tryVerify(function () { return !isPolishScheduled(button.menu.contentItem) })
            mouseClick(entries[titles.indexOf("Quit Velmora")])
            compare(fakeCommands.ran, ["quit"])
            menuBoot.visible = false
            bootView.visible = true
        }

        // Return starts the boot again once it stopped, and only then.
        function test_returnTriggersRetry() {
            world.showFailed("database is locked")
            var before = world.attempts()
            bootView.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(function () { return world.attempts() === before + 1 })
            tryCompare(world.boot, "phaseName", "failed")
            world.showOpening()
            before = world.attempts()
            keyClick(Qt.Key_Return)
            compare(world.attempts(), before)
            compare(world.boot.phaseName, "opening")
        }
    }
}
