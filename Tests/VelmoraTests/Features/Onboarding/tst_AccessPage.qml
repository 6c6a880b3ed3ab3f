// The guide's access page with the three-step list, its status set as a
// probe would set it: the pill and the loader for each status, the drawing
// granted only on a grant; on a scripted probe polled on a test clock: a
// grant shown at once, waiting then granted with "Continue", "cannot tell",
// Back within 1.5 s leaving no further probe; the status fade also under
// reduce motion, the
// popover's path ("~/..." inside the home folder, the full path elsewhere,
// in the code face) and the reveal button in the words in use.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Onboarding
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

        function shown(item) {
            for (let i = item; i; i = i.parent) if (!i.visible) return false
            return true
        }
        // The access page with the poller on `answers`, entered by "Continue" from the welcome page.
        function polledPage(answers) {
            world.start(true)
            world.probeWith(answers)
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { controller: world.controller, appState: world.state })
            mouseClick(findChild(overlay, "getStarted"))
            Motion.advance(2)
            return overlay
        }

        function test_aScriptedProbe_data() {
            return [
                { tag: "granted at once", answers: ["granted"], first: "granted", later: "granted",
                  button: "continueButton" },
                { tag: "waiting, then granted", answers: ["denied", "granted"], first: "waiting",
                  later: "granted", button: "continueButton" },
                { tag: "cannot tell", answers: ["unknown"], first: "cannot tell", later: "cannot tell",
                  button: "continueWithout" },
            ]
        }
        function test_aScriptedProbe(data) {
            const overlay = polledPage(data.answers)
            const page = overlay.card.currentPage.page
            compare(page.objectName, "fullDiskAccessStep")
            // The first probe runs on entering, without waiting for the interval.
            compare(world.probes(), 1)
            compare(findChild(page, "accessPill").text, data.first)
            compare(findChild(page, "accessLoader").visible, data.first !== "granted")
            world.advance(1500)
            compare(world.probes(), 2)
            compare(findChild(page, "accessPill").text, data.later)
            compare(findChild(page, "accessLoader").visible, data.later !== "granted")
            compare(findChild(page, "fullDiskAccessIllustration").granted, data.later === "granted")
            verify(shown(findChild(overlay, data.button)))
        }

        function test_backWithinTheIntervalLeavesNoProbe() {
            const overlay = polledPage(["denied"])
            world.advance(700)
            mouseClick(findChild(overlay, "backButton"))
            compare(world.controller.step, 0)
            world.advance(10000)
            compare(world.probes(), 1)
            // Coming back probes at once.
            mouseClick(findChild(overlay, "getStarted"))
            compare(world.probes(), 2)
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
