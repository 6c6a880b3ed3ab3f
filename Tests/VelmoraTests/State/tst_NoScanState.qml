// What a page shows without a loaded scan, over a real application state: the
// Quick Scan invitation starts the scan, the framed progress panel takes its
// place while one runs, with the scan's percentage, and its button goes to
// the Overview.
import QtQuick
import QtTest
import Velmora.State
import VelmoraFakes

Item {
    id: root
    width: 600
    height: 600

    Component { id: worldComponent; ToolbarWorld {} }
    Component {
        id: noScanComponent
        NoScanState { width: 500; title: "No scan yet"; message: "Run a Quick Scan to see where your space goes." }
    }

    TestCase {
        name: "NoScanState"
        when: windowShown

        function make() {
            const world = createTemporaryObject(worldComponent, root)
            const view = createTemporaryObject(noScanComponent, root, { "state": world.state })
            return { world: world, view: view,
                     idle: findChild(view, "noScanIdle"), progress: findChild(view, "scanInProgress") }
        }

        function test_quickScanStartsTheScanAndTheProgressTakesThePlace() {
            const made = make()
            verify(made.idle.visible)
            verify(!made.progress.visible)
            compare(made.view.height, made.idle.height)
            mouseClick(findChild(made.view, "quickScan"))
            verify(made.world.state.isScanning)
            compare(made.world.scanKind(), "Quick scan")
            verify(!made.idle.visible)
            verify(made.progress.visible)
            verify(made.progress.framed)
            compare(made.view.height, made.progress.height)
            tryVerify(function() { return made.world.scanEnded() }, 60000)
            verify(made.idle.visible)
        }

        function test_theProgressShowsTheRunningScansPercentage() {
            const made = make()
            made.world.setRunning(0.4567, 0)
            verify(made.progress.visible)
            compare(findChild(made.progress, "progressPercent").text, "45%")
            made.world.setRunning(0.999, 2)
            compare(findChild(made.progress, "progressPercent").text, "99%")
        }

        function test_viewProgressGoesToTheOverview() {
            const made = make()
            made.world.setRunning(0.2, 0)
            made.world.selectTab(4)
            compare(made.world.state.selectedTab, 4)
            mouseClick(findChild(made.progress, "viewProgress"))
            compare(made.world.state.selectedTab, 0)
        }
    }
}
