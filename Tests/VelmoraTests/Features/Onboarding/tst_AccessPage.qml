// The guide's access page with the three-step list, its status set as a
// probe would set it: the pill and the loader for each status, the drawing
// granted only on a grant, the status fade also under reduce motion, the
// popover's path ("~/..." inside the home folder, the full path elsewhere,
// in the code face) and the reveal button in the words in use.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 700

    Component { id: worldComponent; OnboardingWorld {} }
    Component { id: overlayComponent; OnboardingOverlay { anchors.fill: parent } }

    TestCase {
        name: "AccessPage"
        when: windowShown

        property var world: null

        function init() {
            Motion.freeze(1000)
            Motion.reduceMotion = false
            world = createTemporaryObject(worldComponent, root)
        }
        function cleanup() {
            Motion.reduceMotion = false
            Motion.resume()
        }
        function accessPage() {
            world.start(true)
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { controller: world.controller, appState: world.state })
            world.controller.go(1)
            Motion.advance(2)
            return overlay.card.currentPage.page
        }

        function test_eachStatus_data() {
            return [
                { tag: "no result yet", status: "", pill: "checking", tone: "grey", loader: true, granted: false },
                { tag: "denied", status: "denied", pill: "waiting", tone: "warn", loader: true, granted: false },
                { tag: "undecided", status: "unknown", pill: "cannot tell", tone: "grey", loader: true,
                  granted: false },
                { tag: "granted", status: "granted", pill: "granted", tone: "ok", loader: false, granted: true },
            ]
        }
        function test_eachStatus(data) {
            const page = accessPage()
            compare(page.objectName, "fullDiskAccessStep")
            if (data.status !== "") world.setAccess(data.status)
            compare(page.status, data.status)
            const pill = findChild(page, "accessPill")
            compare(pill.text, data.pill)
            compare(pill.tone, data.tone)
            compare(findChild(page, "accessLoader").visible, data.loader)
            compare(findChild(page, "fullDiskAccessIllustration").granted, data.granted)
        }

        function test_theStatusFadesUnderReduceMotionToo() {
            Motion.reduceMotion = true
            const page = accessPage()
            world.setAccess("denied")
            verify(findChild(page, "statusFade").running)
        }

        function test_thePopoversPath() {
            const page = accessPage()
            const info = findChild(page, "addVelmoraInfo")
            world.controller.appPath = "/opt/velmora/Velmora"
            compare(info.paragraphs[1], "`/opt/velmora/Velmora`")
            world.useMacWords()
            compare(info.paragraphs[0], "In System Settings open Privacy & Security > Full Disk Access. Not in the "
                                        + "list? Click + and pick this app, or drag the icon in.")
        }

        function test_theRevealButtonInTheWordsInUse() {
            const page = accessPage()
            compare(findChild(page, "revealApp").text.indexOf("Finder"), -1)
            world.useMacWords()
            compare(findChild(page, "revealApp").text, "Reveal in Finder")
        }
    }
}
