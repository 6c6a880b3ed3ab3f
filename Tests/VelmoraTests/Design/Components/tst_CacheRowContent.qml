// The content of a developer-cache row: the location under the home with
// the stored path as tooltip, a pseudo-location inside Docker's disk image, a
// zero-byte size in its column, the destructive warning only when asked for,
// a free row's pills and size at the trailing edge; and the hover tint, which
// switches at once even with animations on.
import QtQuick
import QtTest
import Velmora.Design
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 300

    QuickCleanWorld { id: world }
    Component { id: contentComponent; CacheRowContent { width: 600 } }
    Component {
        id: tintComponent
        HoverTint {
            width: 300
            height: 40
        }
    }

    TestCase {
        name: "CacheRowContent"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function make(path, tier, bytes, warn, locked) {
            var content = createTemporaryObject(contentComponent, root,
                                                { facts: world.rowFacts(path, tier, bytes, warn, locked) })
            waitForRendering(content)
            return content
        }

        function test_aPathUnderTheHome() {
            var content = make(world.home + "/.npm/_cacache", "auto", 1000, false, false)
            compare(find(content, "rowLocation").text, "~/.npm/_cacache")
            compare(content.facts.locationHelp, world.home + "/.npm/_cacache")
            compare(find(content, "rowTitle").text, "Tool")
        }

        function test_aPseudoLocation() {
            var content = make("docker://images", "confirm", 5, false, false)
            compare(find(content, "rowLocation").text, "Images, inside its disk image")
            compare(content.facts.locationHelp, "docker://images")
        }

        function test_aZeroByteRowKeepsItsSizeColumn() {
            var content = make("/srv/zero", "auto", 0, false, false)
            compare(find(content, "rowSize").text, "0 B")
            verify(find(content, "rowSize").width >= 74)
        }

        function test_theWarningOnlyWhenAskedFor() {
            var without = make("/srv/sims", "destructive", 10, false, false)
            verify(!find(without, "rowConsequence").visible)
            var withIt = make("/srv/sims", "destructive", 10, true, false)
            var line = find(withIt, "rowConsequence")
            verify(line.visible)
            compare(line.wrapMode, Text.Wrap)
            verify(!line.truncated)
            verify(line.text.length > 0)
            var auto = make("/srv/a", "auto", 10, true, false)
            verify(!find(auto, "rowConsequence").visible)
        }

        function test_aFreeRowKeepsPillAndSizeAtTheEnd() {
            var free = make("/srv/a", "sometimes", 10, false, false)
            var locked = make("/srv/a", "sometimes", 10, false, true)
            verify(!find(free, "rowProtection").visible)
            verify(find(locked, "rowProtection").visible)
            compare(find(free, "rowTier").text, "confirm")
            compare(find(free, "rowTier").tone, "warn")
            var freeSize = find(free, "rowSize")
            var lockedSize = find(locked, "rowSize")
            compare(freeSize.mapToItem(free, 0, 0).x + freeSize.width, free.width)
            compare(lockedSize.mapToItem(locked, 0, 0).x + lockedSize.width, locked.width)
            compare(find(free, "rowTier").mapToItem(free, 0, 0).x, find(locked, "rowTier").mapToItem(locked, 0, 0).x)
        }

        function test_hoverTintSwitchesAtOnce() {
            var tint = createTemporaryObject(tintComponent, root)
            mouseMove(tint, 10, 10)
            tryVerify(function () { return tint.hovering })
            verify(Qt.colorEqual(tint.color, Theme.colors.rowHover))
            mouseMove(root, 650, 250)
            tryVerify(function () { return !tint.hovering })
            verify(Qt.colorEqual(tint.color, "transparent"))
        }
    }
}
