// The explain button: a Docker location opens the Docker part panel under
// the kind's label, an unknown Docker kind and a relative path draw nothing,
// "/" is the file variant; the three looks open the same popover, whose
// opening hides the button's help; and a drill closes the popover before the
// host's action runs.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Features.Explain

Item {
    id: root
    width: 800
    height: 800

    Component {
        id: buttonComponent
        ExplainButton {}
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

    TestCase {
        name: "ExplainButton"
        when: windowShown

        function make(props) {
            var button = createTemporaryObject(buttonComponent, root, props)
            verify(button)
            return button
        }
        // The Docker panel's loader.
        function findLoader(button) {
            var popup = null
            for (var i = 0; i < button.data.length; ++i)
                if (button.data[i].objectName === "dockerPopover") popup = button.data[i]
            verify(popup)
            return popup.contentItem
        }

        function test_dockerVariant() {
            var button = make({ path: "docker://images", style: "compact" })
            verify(button.drawn)
            verify(button.visible)
            compare(button.accessibleName, "Explain Unused images")
            verify(button.help.indexOf("Docker") >= 0)
            button.present()
            tryVerify(function () { return button.presented })
            var loader = findLoader(button)
            tryVerify(function () { return loader.item !== null })
            compare(loader.item.width, 340)
            compare(find(loader.item, "dockerKindLabel").text, "Unused images")
            // No state, so no developer-cache row: no command.
            verify(!find(loader.item, "dockerCommandBox").visible)
            verify(!find(loader.item, "dockerDoes").visible)
        }

        function test_dockerPanelShowsAGivenCommand() {
            var button = make({ path: "docker://images" })
            button.present()
            var loader = findLoader(button)
            tryVerify(function () { return loader.item !== null })
            loader.item.command = { does: "Runs docker image prune -a.", afterwards: "", command: "docker image prune -a -f" }
            verify(find(loader.item, "dockerCommandBox").visible)
            verify(find(loader.item, "dockerDoes").visible)
            // What comes back afterwards is the sheet's to say, not this panel's.
            verify(!find(loader.item, "dockerAfterwards"))
            find(loader.item, "dockerPanelClose").clicked()
            tryVerify(function () { return !button.presented })
        }

        function test_nothingDrawn_data() {
            return [{ tag: "unknown docker kind", path: "docker://nothing" },
                    { tag: "relative", path: "home/u/x" },
                    { tag: "empty", path: "" }]
        }
        function test_nothingDrawn(data) {
            var button = make({ path: data.path, style: "label" })
            verify(!button.drawn)
            verify(!button.visible)
            compare(button.width, 0)
            compare(button.height, 0)
        }

        function test_rootIsTheFileVariant() {
            var button = make({ path: "/" })
            verify(button.drawn)
            compare(button.accessibleName, "Explain /")
            verify(button.help.indexOf("whether it is safe to reclaim") >= 0)
        }

        function test_everyStyleOpensTheSamePanel_data() {
            return [{ tag: "label", style: "label" }, { tag: "compact", style: "compact" }, { tag: "icon", style: "icon" }]
        }
        function test_everyStyleOpensTheSamePanel(data) {
            var button = make({ path: "/home/u/x", style: data.style })
            var pressable = find(button, "explainButton")
            verify(pressable)
            verify(!button.presented)
            pressable.clicked()
            tryVerify(function () { return button.presented })
            verify(button.popover.visible)
            compare(button.popover.panel.path, "/home/u/x")
            compare(button.popover.panel.width, 420)
        }

        // At the window's corner the popover opens beside the button: the
        // button's help shows on hovering, and gives way while the popover is
        // open, so that it never lies over the popover's buttons.
        function test_theHelpGivesWayToThePopover_data() {
            return [{ tag: "label", style: "label" }, { tag: "icon", style: "icon" }]
        }
        function test_theHelpGivesWayToThePopover(data) {
            var button = make({ path: "/home/u/x", style: data.style })
            button.x = root.width - button.width - 4
            button.y = root.height - button.height - 4
            var pressable = find(button, "explainButton")
            // The help shows as soon as it is asked for, so that a show it
            // should not make is seen at once rather than after its delay.
            pressable.ToolTip.delay = 0
            mouseMove(pressable, pressable.width / 2, pressable.height / 2)
            tryVerify(function () { return pressable.ToolTip.visible }, 3000)
            mouseClick(pressable)
            tryVerify(function () { return button.presented })
            verify(!pressable.ToolTip.visible, "the help stays over the open popover")
            // Hovering on over the button is what would show the help again.
            mouseMove(pressable, pressable.width / 2 + 1, pressable.height / 2)
            mouseMove(pressable, pressable.width / 2, pressable.height / 2)
            verify(!pressable.ToolTip.visible, "the help comes back over the open popover")
            button.popover.close()
            tryVerify(function () { return !button.presented })
            mouseMove(root, 10, 10)
        }

        function test_drillClosesThePopoverFirst() {
            var seen = []
            var button = make({ path: "/home/u/x" })
            button.drill = function (p) { seen.push({ path: p, presented: button.presented }) }
            button.present()
            tryVerify(function () { return button.presented })
            button.popover.panel.drillRequested("/home/u/x/y")
            compare(seen.length, 1)
            compare(seen[0].path, "/home/u/x/y")
            compare(seen[0].presented, false)
        }
    }
}
