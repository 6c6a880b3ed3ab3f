// The welcome guide's overlay, card and footer over a temporary defaults file
// and a stand-in state, on the frozen motion clock: the footer of each step
// and what Return does, the pages' sides and fades, reduce motion, the step
// bar, the drawings' corners in the card's fill, every way out writing the
// flag first, the backdrop holding every click, the first-scan page following
// the scan workflow, the card holding the keyboard, and the texts in both
// word tables.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Onboarding
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 700

    property int clicksBeneath: 0
    MouseArea { anchors.fill: parent; onClicked: root.clicksBeneath += 1 }
    property int spacesBeneath: 0
    // A control of the page beneath (a sidebar entry), which Space would press.
    Item {
        id: beneath
        width: 20
        height: 20
        activeFocusOnTab: true
        Keys.onSpacePressed: root.spacesBeneath += 1
    }

    Component { id: worldComponent; OnboardingWorld {} }
    Component { id: overlayComponent; OnboardingOverlay { anchors.fill: parent } }
    Component { id: titleComponent; StepTitle { width: 400 } }
    Component { id: firstScanComponent; Item { width: 656; height: 240; FirstScanIllustration {} } }
    Component { id: accessComponent; Item { width: 656; height: 232; FullDiskAccessIllustration {} } }

    TestCase {
        name: "OnboardingGuide"
        when: windowShown

        property var world: null

        function init() {
            Motion.freeze(1000)
            Motion.reduceMotion = false
            root.clicksBeneath = 0
            world = createTemporaryObject(worldComponent, root)
        }
        function cleanup() {
            Motion.reduceMotion = false
            Motion.resume()
        }

        function guide(everyStep) {
            world.start(everyStep)
            return createTemporaryObject(overlayComponent, root,
                                         { controller: world.controller, appState: world.state })
        }
        function visibleButtons(card) {
            const names = ["backButton", "getStarted", "continueButton", "continueWithout", "finishButton",
                           "skipButton", "startQuickScan"]
            return names.filter(function (name) { return findChild(card, name).visible })
        }
        function frames(card) {
            const out = []
            for (let i = 0; i < card.content.children.length; ++i) {
                const child = card.content.children[i]
                if (child.objectName === "pageFrame") out.push(child)
            }
            return out
        }
        function settle() { Motion.advance(2) }
        // Clicks a footer or top-bar button once its row is laid out.
        function press(card, name) {
            const button = findChild(card, name)
            waitForItemPolished(button.parent)
            mouseClick(button)
        }

        function test_welcomeThenBackSlidesFromEachSide() {
            const overlay = guide(true)
            const card = overlay.card
            compare(visibleButtons(card), ["getStarted"])
            compare(frames(card).length, 1)
            compare(frames(card)[0].x, 32)  // the first page is simply there

            keyClick(Qt.Key_Return)
            compare(world.controller.step, 1)
            let pages = frames(card)
            compare(pages.length, 2)
            const incoming = card.currentPage
            compare(incoming.step, 1)
            compare(incoming.x, 32 + 36)
            compare(incoming.opacity, 0)
            const outgoing = pages[0] === incoming ? pages[1] : pages[0]
            compare(outgoing.opacity, 1)
            Motion.advance(0.04)
            verify(outgoing.opacity > 0 && outgoing.opacity < 0.5)
            verify(incoming.x > 32 && incoming.x < 32 + 36)
            Motion.advance(0.05)
            tryVerify(function () { return frames(card).length === 1 })
            settle()
            compare(incoming.x, 32)
            compare(incoming.opacity, 1)
            compare(visibleButtons(card), ["backButton", "continueWithout"])

            press(card, "backButton")
            compare(world.controller.step, 0)
            compare(card.currentPage.x, 32 - 36)
            settle()
            compare(card.currentPage.x, 32)
        }

        function test_reduceMotionFadesWithoutMovingOrScaling() {
            Motion.reduceMotion = true
            world.start(true)
            world.controller.finish()
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { controller: world.controller, appState: world.state })
            verify(!overlay.visible)
            world.controller.present()
            const backdrop = findChild(overlay, "onboardingBackdrop")
            compare(backdrop.opacity, 0)
            compare(overlay.card.parent.scale, 1)
            Motion.advance(0.075)
            verify(backdrop.opacity > 0.39 && backdrop.opacity < 0.78)
            compare(overlay.card.parent.scale, 1)
            Motion.advance(0.075)
            fuzzyCompare(backdrop.opacity, 0.78, 1e-9)

            const card = overlay.card
            card.controller.go(1)
            compare(card.currentPage.x, 32)
            compare(card.currentPage.opacity, 0)
            Motion.advance(0.06)
            compare(card.currentPage.x, 32)
            verify(card.currentPage.opacity > 0.5 && card.currentPage.opacity < 1)
            Motion.advance(0.06)
            compare(card.currentPage.opacity, 1)

            // Hiding fades out too, then the card goes.
            world.controller.finish()
            verify(overlay.visible)
            Motion.advance(0.16)
            verify(!overlay.visible)
        }

        function test_withMotionTheCardGrowsIn() {
            world.start(true)
            world.controller.finish()
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { controller: world.controller, appState: world.state })
            world.controller.present()
            const holder = overlay.card.parent
            compare(holder.scale, 0.98)
            Motion.advance(0.15)
            verify(holder.scale > 0.98 && holder.scale < 1)
            Motion.advance(0.15)
            compare(holder.scale, 1)
        }

        function test_theAccessStepWaitsForAGrant() {
            const overlay = guide(true)
            const card = overlay.card
            world.controller.go(1)
            compare(visibleButtons(card), ["backButton", "continueWithout"])
            keyClick(Qt.Key_Return)
            compare(world.controller.step, 1)
            for (const status of ["denied", "unknown"]) {
                world.setAccess(status)
                compare(visibleButtons(card), ["backButton", "continueWithout"], status)
                keyClick(Qt.Key_Return)
                compare(world.controller.step, 1)
            }
            world.setAccess("granted")
            compare(visibleButtons(card), ["backButton", "continueButton"])
            compare(card.currentPage.page.status, "granted")
            keyClick(Qt.Key_Return)
            compare(world.controller.step, 3)
        }

        function test_theFirstScanStepsBarAndFooter() {
            const overlay = guide(true)
            const card = overlay.card
            world.controller.go(1)
            world.controller.go(1)
            const bars = findChild(card, "stepIndicators")
            compare(bars.count, 3)
            for (let i = 0; i < 3; ++i) {
                const indicator = bars.itemAt(i)
                verify(findChild(indicator, "litBar").visible)
                compare(findChild(indicator, "stepTitle").font.weight, i === 2 ? Font.DemiBold : Font.Normal)
                compare(indicator.Accessible.selected, i === 2)
            }
            compare(visibleButtons(card), ["backButton", "skipButton", "startQuickScan"])
            world.state.isScanning = true
            compare(visibleButtons(card), ["backButton", "finishButton"])
            // Finish ends the guide and leaves the scan alone.
            keyClick(Qt.Key_Return)
            verify(world.completed)
            verify(!world.controller.presented)
            compare(world.state.quickScans, 0)
        }

        // Outside its round corners each step's drawing shows the card's own
        // fill, so no square of another colour frames the corners.
        function test_theDrawingsCornersTakeTheCardsFill() {
            const overlay = guide(true)
            const card = overlay.card
            const plate = findChild(card, "cardPlate")
            const stages = ["tourStage", "accessStage", "firstScanStage"]
            for (let i = 0; i < stages.length; ++i) {
                if (i > 0) world.controller.go(1)
                settle()
                const stage = findChild(card, stages[i])
                verify(stage !== null, stages[i])
                compare(findChild(stage, "stageCorners").backdrop, plate.color, stages[i])
            }
        }

        function test_anEarlierStepLeavesLaterBarsUnlit() {
            const card = guide(true).card
            const bars = findChild(card, "stepIndicators")
            verify(findChild(bars.itemAt(0), "litBar").visible)
            verify(findChild(bars.itemAt(1), "unlitBar").visible)
            verify(findChild(bars.itemAt(2), "unlitBar").visible)
            compare(findChild(bars.itemAt(0), "stepTitle").text, "Welcome")
            compare(findChild(bars.itemAt(1), "stepTitle").text, "Disk access")
        }

        function test_everyWayOutWritesTheFlagFirst_data() {
            return [
                { tag: "close on welcome", step: 0, press: "closeGuide", scans: 0 },
                { tag: "skip", step: 3, press: "skipButton", scans: 0 },
                { tag: "start quick scan", step: 3, press: "startQuickScan", scans: 1 },
                { tag: "start refused while compacting", step: 3, press: "startQuickScan", scans: 1,
                  compacting: true },
            ]
        }
        function test_everyWayOutWritesTheFlagFirst(data) {
            const overlay = guide(true)
            world.state.compacting = data.compacting === true
            world.controller.step = data.step
            let flagWhenHidden = null
            world.controller.presentedChanged.connect(function () { flagWhenHidden = world.completed })
            press(overlay.card, data.press)
            compare(flagWhenHidden, true)
            verify(!world.controller.presented)
            compare(world.state.quickScans, data.scans)
            compare(world.state.failure !== "", data.compacting === true)
            verify(!world.showsAtNextStart())
            compare(root.clicksBeneath, 0)
        }

        function test_returnStartsTheQuickScan() {
            const overlay = guide(true)
            world.controller.step = 3
            keyClick(Qt.Key_Enter)
            compare(world.state.quickScans, 1)
            verify(world.completed)
        }

        function test_theBackdropHoldsEveryClick() {
            const overlay = guide(true)
            const backdrop = findChild(overlay, "onboardingBackdrop")
            mouseClick(backdrop, 10, 10)
            mouseClick(backdrop, backdrop.width - 10, backdrop.height - 10, Qt.RightButton)
            compare(root.clicksBeneath, 0)
            verify(world.controller.presented)
            // Once the guide has gone, clicks reach the window again.
            world.controller.finish()
            settle()
            mouseClick(root, 10, 10)
            compare(root.clicksBeneath, 1)
        }

        function test_theCardHoldsTheKeyboard() {
            root.spacesBeneath = 0
            beneath.forceActiveFocus()
            const overlay = guide(true)
            settle()
            const card = overlay.card
            function inCard() {
                for (let at = root.Window.activeFocusItem; at; at = at.parent)
                    if (at === card) return true
                return false
            }
            verify(!beneath.activeFocus, "the card takes the focus")
            keyClick(Qt.Key_Space)
            compare(root.spacesBeneath, 0)
            compare(world.controller.step, 0)
            // Tab and Shift+Tab go round the card's own controls.
            for (let i = 0; i < 6; ++i) {
                keyClick(Qt.Key_Tab)
                verify(inCard(), "Tab " + i + " left the card")
            }
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(inCard())
            // A key meant for the page beneath while the guide shows is dropped.
            beneath.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(root.spacesBeneath, 0)
            verify(!beneath.activeFocus)
            // Once the guide has gone, the page has the keyboard again.
            world.controller.finish()
            settle()
            beneath.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(root.spacesBeneath, 1)
        }

        function test_thisPlatformsTwoSteps() {
            const card = guide(false).card
            compare(findChild(card, "stepIndicators").count, 2)
            press(card, "getStarted")
            compare(world.controller.step, 3)
            compare(card.currentPage.step, 3)
            compare(visibleButtons(card), ["backButton", "skipButton", "startQuickScan"])
            press(card, "backButton")
            compare(world.controller.step, 0)
        }

        function test_aTitleWithoutInfoHasNoInfoButton() {
            const bare = createTemporaryObject(titleComponent, root, { title: "T", message: "M" })
            verify(!bare.infoButton.visible)
            const told = createTemporaryObject(titleComponent, root, { title: "T", message: "M", info: "More." })
            verify(told.infoButton.visible)
            compare(told.infoButton.arrowEdge, "bottom")
            compare(told.infoButton.help, "More about this step")
        }

        function test_theFirstScanPageFollowsTheWorkflow() {
            const card = guide(true).card
            world.controller.step = 3
            settle()
            const page = card.currentPage.page
            const hint = findChild(page, "refreshHint")
            const line = findChild(page, "scanningLine")
            const illustration = findChild(page, "firstScanIllustration")
            verify(!hint.visible && !line.visible)
            world.state.scanCount = 2
            verify(hint.visible && !line.visible)
            world.state.scanCount = 0
            world.state.currentScanId = "scan-1"
            verify(hint.visible)
            compare(hint.text, "A new scan refreshes every number.")
            world.state.isScanning = true
            verify(line.visible && !hint.visible)
            verify(illustration.scanning)
            compare(findChild(page, "scanningLoader").label, "Scanning")
            // The scan ends while the page shows.
            world.state.isScanning = false
            verify(!line.visible && hint.visible)
            verify(!illustration.scanning)
        }

        function test_texts_data() {
            return [
                { tag: "linux", mac: false, roots: ["/home/user"], pill: false,
                  close: "Close the guide. Reopen it from Welcome Guide in Velmora's menu.",
                  info: "Quick Scan reads sizes and dates in your home folder (`~`). Nothing is changed or moved. "
                        + "The index is saved on this computer at `~/.velmora/index.sqlite`. It usually takes a "
                        + "minute or two, and you can look around while it runs." },
                { tag: "linux with flatpak apps", mac: false, roots: ["/home/user", "/var/lib/flatpak/app"],
                  pill: true, close: "Close the guide. Reopen it from Welcome Guide in Velmora's menu.",
                  info: "Quick Scan reads sizes and dates in your home folder (`~`) and `/var/lib/flatpak/app`. "
                        + "Nothing is changed or moved. The index is saved on this computer at "
                        + "`~/.velmora/index.sqlite`. It usually takes a minute or two, and you can look around "
                        + "while it runs." },
                { tag: "macOS", mac: true, roots: ["/Users/user", "/Applications"], pill: true,
                  close: "Close the guide. Reopen it from Velmora > Welcome Guide.",
                  info: "Quick Scan reads sizes and dates in your home folder (`~`) and `/Applications`. Nothing "
                        + "is changed or moved. The index is saved on this Mac at `~/.velmora/index.sqlite`. It "
                        + "usually takes a minute or two, and you can look around while it runs." },
            ]
        }
        function test_texts(data) {
            const card = guide(true).card
            if (data.mac) world.useMacWords()
            world.setRoots(data.roots)
            compare(card.closeHelp, data.close)
            compare(findChild(card, "closeGuide").Accessible.name, "Close guide")
            world.controller.step = 3
            settle()
            const page = card.currentPage.page
            compare(findChild(page, "applicationsPill").visible, data.pill)
            compare(page.title.info, data.info)
        }

        // The popover sets the backquoted paths in the code face and shows
        // markup in a paragraph as written.
        function test_theInfoPopoverShowsCodeAndMarkupAsWritten() {
            const card = guide(true).card
            world.controller.step = 3
            settle()
            const button = card.currentPage.page.title.infoButton
            mouseClick(button)
            verify(button.shown)
            const paragraph = findChild(button.popover.contentItem, "paragraph")
            const shown = paragraph.getText(0, paragraph.length)
            verify(shown.indexOf("home folder (~)") >= 0, shown)
            verify(shown.indexOf("at ~/.velmora/index.sqlite.") >= 0, shown)
            verify(paragraph.text.indexOf(Theme.fonts.mono.family) >= 0)
            // The popover opens above its button.
            verify(button.popover.y < 0)
            button.popover.close()

            const told = createTemporaryObject(titleComponent, root,
                                               { title: "T", info: "Keep <b>this</b> &amp; `a<i>b`" })
            told.infoButton.popover.open()
            const markup = findChild(told.infoButton.popover.contentItem, "paragraph")
            compare(markup.getText(0, markup.length), "Keep <b>this</b> &amp; a<i>b")
            told.infoButton.popover.close()
        }

        // Switching the scan on starts the drawing's clock again, looping;
        // switching it off starts the idle story from its beginning.
        function test_theFirstScanDrawingRestartsWithTheScan() {
            const holder = createTemporaryObject(firstScanComponent, root)
            const drawing = holder.children[0]
            compare(drawing.time, 0)
            Motion.advance(1)
            compare(drawing.time, 1)
            verify(drawing.grid.beamShown)
            drawing.scanning = true
            compare(drawing.time, 0)
            Motion.advance(3)
            fuzzyCompare(drawing.time, 0.2, 1e-9)
            drawing.scanning = false
            compare(drawing.time, 0)
            Motion.advance(3.5)
            compare(drawing.time, Infinity)
            verify(!drawing.grid.beamShown)
            verify(!findChild(drawing, "scanBeam").visible)
        }

        // Until access is granted the access drawing loops every 6.4 s; a
        // grant starts it again as one 3 s run that rests with the pointer
        // gone; reduce motion shows the end, the pointer on the toggle.
        function test_theAccessDrawingLoopsUntilGranted() {
            const holder = createTemporaryObject(accessComponent, root)
            const drawing = holder.children[0]
            const cursor = findChild(drawing, "accessCursor")
            compare(cursor.x + cursor.width / 2, 359)
            compare(cursor.y + cursor.height / 2, 181)
            Motion.advance(6.5)
            fuzzyCompare(drawing.time, 0.1, 1e-9)
            drawing.granted = true
            compare(drawing.time, 0)
            Motion.advance(3.1)
            compare(drawing.time, Infinity)
            compare(cursor.opacity, 0)
            compare(findChild(drawing, "productToggle").on, 1)
            compare(findChild(drawing, "folder2").opacity, 1)

            Motion.reduceMotion = true
            const still = createTemporaryObject(accessComponent, root).children[0]
            compare(still.time, Infinity)
            compare(findChild(still, "accessCursor").opacity, 1)
            compare(findChild(still, "folder0").unlock, 1)
        }
    }
}
