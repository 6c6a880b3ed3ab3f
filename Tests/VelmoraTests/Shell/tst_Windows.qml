// The main and Settings windows over a real boot in each phase, before and
// after the application state exists (a real one, over a test index): what
// each window shows once it is on screen. The main window plays the launch
// animation the first time it shows, and never again in the run.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Support
import VelmoraFakes

Item {
    id: root

    BootWorld { id: boots }
    FakeCommands { id: app }
    Component { id: worldComponent; ToolbarWorld {} }

    function find(item, name) {
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    // Whether the item and every item around it is visible.
    function shown(item) {
        for (var at = item; at; at = at.parent) if (!at.visible) return false
        return true
    }

    TestCase {
        name: "Windows"
        when: windowShown

        function makeWindow(file) {
            var component = Qt.createComponent("qrc:/Velmora/Shell/" + file + ".qml")
            compare(component.status, Component.Ready, component.errorString())
            var window = component.createObject(null, { boot: boots.boot, app: app })
            verify(window !== null)
            return window
        }

        function test_windows_data() {
            return [
                { tag: "main booting", file: "Main", ready: false, retry: false },
                { tag: "main needs space", file: "Main", ready: false, retry: true },
                { tag: "main ready", file: "Main", ready: true, retry: false },
                { tag: "settings booting", file: "SettingsWindow", ready: false, retry: false },
                { tag: "settings ready", file: "SettingsWindow", ready: true, retry: false }
            ]
        }
        function test_windows(data) {
            SplashGateState.resetForTesting()
            var world = data.ready ? createTemporaryObject(worldComponent, root) : null
            if (data.ready) boots.showReady(world.state)
            else if (data.retry) boots.showNeedsSpace(4 * 1073741824, 1500000000)
            else boots.showOpening()
            var window = makeWindow(data.file)
            window.show()
            waitForRendering(window.contentItem)
            var content = window.contentItem
            if (data.file === "SettingsWindow") {
                compare(window.width, data.ready ? 640 : 420)
                if (data.ready) {
                    // The Disk watch tab shows whole, its watch rules included.
                    const watch = find(content, "watchSettings")
                    const tabs = find(content, "settingsTabs")
                    verify(watch.contentHeight > 460 - tabs.height, "the tab is taller than the old window")
                    tryVerify(function () { return watch.height >= watch.contentHeight },
                              5000, "the tab fits: " + watch.height + " of " + watch.contentHeight)
                    // A tab the keyboard reached wears the ring; a click gives none.
                    const second = find(content, "settingsTab1")
                    const ring = find(second, "focusRing")
                    verify(!ring.visible)
                    mouseClick(second)
                    compare(tabs.currentIndex, 1)
                    verify(!ring.visible, "a clicked tab shows no ring")
                    window.requestActivate()
                    tryVerify(function () { return window.active })
                    const first = find(content, "settingsTab0")
                    first.forceActiveFocus(Qt.TabFocusReason)
                    tryVerify(function () { return find(first, "focusRing").visible })
                    keyClick(Qt.Key_Space)
                    tryCompare(tabs, "currentIndex", 0)
                    // Esc closes the window.
                    keyClick(Qt.Key_Escape)
                    tryVerify(function () { return !window.visible })
                } else {
                    compare(window.height, 280)
                }
                compare(find(content, "settingsTabs") !== null && shown(find(content, "settingsTabs")), data.ready)
                compare(find(content, "bootMark") !== null && shown(find(content, "bootMark")), !data.ready)
                window.destroy()
                return
            }
            // The launch animation covers the window first; a click skips it. Its
            // timer runs on the wall clock, so on a slow machine it may already have
            // ended by the time the window has rendered: then it counts as played.
            var gate = find(content, "splashGate")
            if (gate.showing) {
                verify(gate.splash !== null)
                mouseClick(gate.splash)
            }
            verify(SplashGateState.hasPlayed)
            tryVerify(function () { return gate.splash === null })
            if (data.ready) {
                verify(shown(find(content, "sidebar")))
                verify(shown(find(content, "toolbar")))
                verify(find(content, "bootHeadline") === null)
                verify(shown(find(content, "primaryMenuButton")))
                // A report command opens the Support page with its form.
                app.commands.reportRequested("feedback")
                compare(world.state.selectedTab, 14)
                compare(SupportController.pageModel.category, "feedback")
                verify(SupportController.model === null)
            } else {
                verify(find(content, "sidebar") === null)
                compare(shown(find(content, "retryButton")), data.retry)
                verify(shown(find(content, "bootMenuButton")))
                // Before the index is open, the report form is a sheet.
                app.commands.reportRequested("bug")
                verify(SupportController.model !== null)
                compare(SupportController.model.category, "bug")
                // An open sheet stays as it is.
                var sheetForm = SupportController.model
                app.commands.reportRequested("feedback")
                verify(SupportController.model === sheetForm)
                compare(sheetForm.category, "bug")
                SupportController.closeSheet()
                verify(SupportController.model === null)
            }
            window.destroy()

            // A window made later in the run shows no splash.
            var later = makeWindow(data.file)
            later.show()
            waitForRendering(later.contentItem)
            verify(!find(later.contentItem, "splashGate").showing)
            later.destroy()
        }

        // A window made hidden (a background or bridge start) plays the splash
        // when it first comes on screen, not while it is hidden.
        function test_hiddenWindowPlaysItWhenShown() {
            SplashGateState.resetForTesting()
            boots.showOpening()
            var window = makeWindow("Main")
            var gate = find(window.contentItem, "splashGate")
            verify(!gate.showing)
            verify(!SplashGateState.hasPlayed)
            window.show()
            waitForRendering(window.contentItem)
            verify(gate.showing)
            // Hidden again before it ends: it counts as played.
            window.hide()
            tryVerify(function () { return SplashGateState.hasPlayed })
            verify(!gate.showing)
            window.destroy()
        }
    }
}
