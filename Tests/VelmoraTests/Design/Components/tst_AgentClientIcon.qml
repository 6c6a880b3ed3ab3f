// The AI client icon: Claude Code and Codex without a desktop file draw the
// terminal tile (at 30: the symbol 12.6, the corners 7.2), never an
// initial; a desktop file whose Icon is an absolute image draws that image;
// one whose icon cannot be drawn, and a client not installed, draw the
// initial tile ("C" for Cursor on the colour of "cursor", the same at 20 and
// 30).
import QtQuick
import QtTest
import Velmora.Design
import VelmoraFakes

Item {
    id: root
    width: 400
    height: 200

    AgentSheetWorld { id: world }

    Component {
        id: iconComponent
        AgentClientIcon {}
    }
    Component {
        id: tileComponent
        AppInitialTile {}
    }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }

    TestCase {
        name: "AgentClientIcon"
        when: windowShown

        function make(props) {
            var icon = createTemporaryObject(iconComponent, root, props)
            waitForRendering(icon)
            return icon
        }

        function test_theTerminalTile_data() {
            return [{ tag: "claudeCode", client: "claudeCode" }, { tag: "codex", client: "codex" }]
        }
        function test_theTerminalTile(data) {
            var icon = make({ client: data.client, size: 30 })
            verify(icon.showsTerminal)
            verify(!icon.showsInitial)
            verify(!icon.showsImage)
            var tile = find(icon, "terminalTile")
            verify(tile.visible)
            compare(tile.radius, 7.2)
            compare(find(icon, "terminalSymbol").width, 12.6)
            verify(!find(icon, "initialTile").visible)
        }

        function test_theApplicationsIcon() {
            var desktop = world.installApp("cursor", world.iconImage("#ff0000"))
            var icon = make({ client: "cursor", appURL: desktop, size: 30 })
            tryVerify(function() { return icon.showsImage })
            verify(!find(icon, "initialTile").visible)
            var image = grabImage(icon)
            verify(Qt.colorEqual(image.pixel(15, 15), "#ff0000"))

            // An icon that cannot be drawn: the initial tile.
            var broken = make({ client: "cursor", appURL: world.installApp("broken", "/no/such/icon.png"), size: 30 })
            verify(!broken.showsImage)
            verify(broken.showsInitial)
            var unknown = make({ client: "cursor", appURL: world.installApp("themeless", "no-such-theme-icon-velmora"), size: 30 })
            verify(unknown.showsInitial)
        }

        function test_theInitialTile() {
            var small = make({ client: "cursor", size: 20 })
            var large = make({ client: "cursor", size: 30 })
            verify(small.showsInitial)
            verify(!small.showsTerminal)
            var smallTile = find(small, "initialTile")
            var largeTile = find(large, "initialTile")
            compare(smallTile.letter, "C")
            compare(smallTile.name, "Cursor")
            var seeded = createTemporaryObject(tileComponent, root, { name: "Cursor", seed: "cursor", size: 30 })
            verify(Qt.colorEqual(smallTile.tileColor, seeded.tileColor))
            verify(Qt.colorEqual(largeTile.tileColor, seeded.tileColor))
            compare(largeTile.size, 30)
        }
    }
}
