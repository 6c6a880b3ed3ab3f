// The Overview page's modes on the frozen motion clock over a real
// application state: the first appearance opens no cascade; entering the
// results from the empty overview or from a scan opens it for 2 seconds and
// other changes do not; a second entry inside the window ends with the first;
// an idle workflow with a current scan shows no scan card; the skipped-folders
// note shows only with results; the header's texts.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 1200

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: pageComponent; OverviewView { anchors.fill: parent } }

    TestCase {
        name: "OverviewPage"
        when: windowShown

        property var toolbar: null
        property var world: null

        function init() { Motion.freeze(100) }
        function cleanup() { Motion.resume() }

        function page(scene) {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            if (scene !== "") world.fill(scene)
            const view = createTemporaryObject(pageComponent, root, { "appState": toolbar.state })
            waitForRendering(view)
            return view
        }

        function test_theFirstAppearanceOpensNoCascade() {
            const view = page("banner")
            compare(view.mode, "results")
            verify(!view.cascading)
            verify(!findChild(view, "scanCard").visible)
            compare(findChild(view, "pageHeader").title, "Storage Overview")
            compare(findChild(view, "pageHeader").subtitle, "Computer \u00B7 scan 1a2b3c4d")
        }

        function test_fromEmptyToResultsOpensTheCascadeFor2Seconds() {
            const view = page("")
            compare(view.mode, "empty")
            compare(findChild(view, "pageHeader").subtitle, "No scan yet")
            world.fill("banner")
            compare(view.mode, "results")
            verify(view.cascading)
            Motion.advance(1.99)
            verify(view.cascading)
            Motion.advance(0.01)
            verify(!view.cascading)
        }

        function test_fromAScanToResultsOpensItAndOtherChangesDoNot() {
            const view = page("banner")
            toolbar.setRunning(0.4, 1)
            compare(view.mode, "scanning")
            verify(!view.cascading)
            verify(findChild(view, "focusedScanCard").visible)
            toolbar.setFinished()
            compare(view.mode, "results")
            verify(view.cascading)
            verify(findChild(view, "scanCard").visible)
            // A second entry within the window: the first one still ends on time.
            Motion.advance(1)
            toolbar.setRunning(0.1, 0)
            toolbar.setFinished()
            verify(view.cascading)
            Motion.advance(1)
            verify(!view.cascading)
        }

        function test_theSkippedFoldersNoteOnlyWithResults() {
            const view = page("")
            verify(!findChild(view, "skippedNote").visible)
            world.fill("banner")
            world.skip(["/home/u/.cache/big"])
            verify(findChild(view, "skippedNote").visible)
            toolbar.setRunning(0.2, 0)
            verify(!findChild(view, "skippedNote").visible)
        }
    }
}
