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

        function test_bootShowsEachPhase() {
            boot.phaseName = "opening"
            verify(!child(bootView, "updateLine").parent.visible)
            verify(!child(bootView, "retryButton").visible)

            boot.phaseName = "updating"
            boot.estimatedSeconds = 64
            boot.updateStartedAtMs = -1
            compare(child(bootView, "updateTitle").text, "Updating your index")
            compare(child(bootView, "updateLine").text, "One time, about 1 min")

            boot.phaseName = "needsSpace"
            boot.requiredBytes = 3220000000
            boot.availableBytes = 1500000000
            compare(child(bootView, "bootHeadline").text, "Not enough free space")
            compare(child(bootView, "bootLine").text, "Needs 3.22 GB free, 1.50 GB available")
            verify(child(bootView, "retryButton").visible)

            boot.phaseName = "failed"
            boot.detail = "/home/ada/.velmora/index.sqlite\ndatabase is locked"
            compare(child(bootView, "bootHeadline").text, "Couldn't open your index")
            compare(child(bootView, "bootLine").text, "Nothing was changed. Try again in a moment.")
            compare(child(bootView, "bootInfo").title, "Details")
            compare(child(bootView, "bootInfo").paragraphs[0], boot.detail)
        }

        function test_returnTriggersRetry() {
            boot.phaseName = "failed"
            var before = boot.starts
            bootView.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(boot.starts, before + 1)
            boot.phaseName = "opening"
            keyClick(Qt.Key_Return)
            compare(boot.starts, before + 1)
        }

        function test_mainContentRestoresTheLastScanOnce() {
            compare(appState.restores, 1)
        }

        function test_mainContentNamesTheScanByItsFirstEightCharacters() {
            compare(child(mainView, "currentScan").text, "Scan 01234567")
        }
    }
}
