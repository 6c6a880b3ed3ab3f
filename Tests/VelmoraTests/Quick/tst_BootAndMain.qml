// The boot screen and the main content with fakes: the boot's phase text and
// Retry, and the switch to the main content once a state exists.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 800
    height: 600

    FakeBoot { id: boot }
    FakeAppState { id: appState; currentScanId: "0123456789ABCDEF"; scanCount: 3 }

    IndexBootView { id: bootView; anchors.fill: parent; boot: boot }
    MainContentView { id: mainView; anchors.fill: parent; appState: appState; visible: false }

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

        function test_bootShowsThePhase() {
            boot.phaseText = "Updating the index (about 64 s)…"
            boot.changed()
            compare(child(bootView, "bootPhase").text, "Updating the index (about 64 s)…")
        }

        function test_mainContentRestoresTheLastScanOnce() {
            compare(appState.restores, 1)
        }

        function test_mainContentNamesTheScanByItsFirstEightCharacters() {
            compare(child(mainView, "currentScan").text, "Scan 01234567")
        }
    }
}
