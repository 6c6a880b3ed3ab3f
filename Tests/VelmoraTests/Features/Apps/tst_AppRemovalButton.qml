// The removal button and refusal line of one application over a fake
// machine: the button disabled with its loader while the plan is built, the
// line taking no space without a refusal, gone while a review runs again, and
// its info button only where the refusal has more to say.
import QtQuick
import QtTest
import Velmora.Features.Apps
import VelmoraFakes

Item {
    id: root
    width: 600
    height: 300

    ToolbarWorld { id: toolbar }
    Component { id: removalsComponent; RemovalWorld { world: toolbar } }
    Component {
        id: partsComponent
        Column {
            property alias button: button
            property alias line: line
            property string bundleId: ""
            width: 500
            AppRemovalButton { id: button; appState: toolbar.state; bundleId: parent.bundleId; displayName: "Foo" }
            AppRemovalRefusalLine { id: line; appState: toolbar.state; bundleId: parent.bundleId; displayName: "Foo" }
        }
    }

    TestCase {
        name: "AppRemovalButton"
        when: windowShown

        property var removals: null
        function init() { removals = createTemporaryObject(removalsComponent, root) }
        function cleanup() { removals.release() }

        function parts(bundleId) {
            const made = createTemporaryObject(partsComponent, root, { "bundleId": bundleId })
            removals.attach(made.button.review)
            removals.attach(made.line.review)
            return made
        }

        function test_noRefusalTakesNoSpace() {
            const made = parts("com.example.foo")
            verify(!made.line.visible)
            compare(made.line.implicitWidth, 0)
            compare(made.line.implicitHeight, 0)
            verify(made.button.enabled)
            verify(!findChild(made.button, "buildingLoader").visible)
        }

        function test_whileBuildingAndItsRefusal() {
            const made = parts("com.example.running")
            removals.hold()
            mouseClick(made.button)
            verify(made.button.review.building)
            verify(!made.button.enabled)
            verify(findChild(made.button, "buildingLoader").visible)
            verify(!made.line.visible)
            removals.release()
            tryVerify(function() { return removals.settled() }, 20000)
            verify(made.button.enabled)
            verify(made.line.visible)
            verify(made.line.implicitHeight > 0)
            compare(findChild(made.line, "refusalSentence").text, "Quit Foo first.")
            verify(findChild(made.line, "refusalSymbol").source.toString().indexOf("play.circle") >= 0)
            verify(findChild(made.line, "refusalInfo").visible)

            // Reviewed again: the line goes while the plan is built, and comes back refused.
            removals.hold()
            mouseClick(made.button)
            verify(!made.line.visible)
            removals.release()
            tryVerify(function() { return removals.settled() }, 20000)
            verify(made.line.visible)
        }

        function test_aRefusalWithNothingMoreToSay() {
            const made = parts("org.example.velmora")
            mouseClick(made.button)
            tryVerify(function() { return removals.settled() && made.line.visible }, 20000)
            verify(findChild(made.line, "refusalSymbol").source.toString().indexOf("lock.shield") >= 0)
            verify(!findChild(made.line, "refusalInfo").visible)
        }
    }
}
