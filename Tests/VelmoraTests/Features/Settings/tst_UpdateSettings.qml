// The Updates tab over injected phases: the status line, glyph or loading
// mark and button of each phase, the detail line with and without a last
// check, the failure message, the card's 0.2 s ease under reduce motion too,
// and a build that cannot update itself: its header, and neither "Check now"
// nor the automatic-install row, controls that could never act. The view runs
// over a real update controller of an UpdaterWorld.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Services
import Velmora.Features.Settings
import VelmoraFakes

Item {
    id: root
    width: 640
    height: 460

    UpdaterWorld { id: updates }
    Component { id: contentComponent; UpdateSettingsContent {} }
    Component { id: viewComponent; UpdateSettingsView { width: 640; height: 460 } }
    Component { id: clockComponent; ClockWorld {} }

    readonly property var now: new Date(Date.UTC(2026, 4, 12, 10, 0, 0))

    TestCase {
        name: "UpdateSettings"
        when: windowShown

        function init() {
            Motion.reduceMotion = false
            updates.reset()
            updates.available = true
            // No last check.
            updates.lastCheck = new Date(NaN)
        }
        function cleanup() { Motion.reduceMotion = false }

        function make(values) {
            var properties = { available: true, version: "0.1.0", now: root.now }
            for (var key in values) properties[key] = values[key]
            return createTemporaryObject(contentComponent, root, properties)
        }
        function part(item, name) { return findChild(item, name) }

        function test_eachPhase_data() {
            return [
                { tag: "available", phase: "available", status: "Velmora 2.0 is available", button: "installButton",
                  label: "Update", loading: false },
                { tag: "downloading", phase: "downloading", status: "Downloading Velmora 2.0", button: "",
                  loading: true },
                { tag: "ready", phase: "ready", status: "Velmora 2.0 is ready to install", button: "installButton",
                  label: "Restart to update", loading: false },
                { tag: "failed", phase: "failed", status: "Could not check for updates", button: "checkButton",
                  label: "Check now", loading: false },
                { tag: "idle", phase: "idle", status: "Not checked yet", button: "checkButton", label: "Check now",
                  loading: false },
                { tag: "checking", phase: "checking", status: "Checking for updates", button: "", loading: true },
                { tag: "up to date", phase: "upToDate", status: "Up to date", button: "checkButton",
                  label: "Check now", loading: false }
            ]
        }
        function test_eachPhase(data) {
            var content = make({ phase: data.phase, updateVersion: "2.0", failureMessage: "The feed could not be read." })
            compare(part(content, "statusText").text, data.status)
            compare(part(content, "statusLoader").visible, data.loading)
            if (data.loading) compare(part(content, "statusLoader").label, "Working")
            compare(part(content, "statusGlyph").visible, !data.loading)
            compare(part(content, "installButton").visible, data.button === "installButton")
            compare(part(content, "checkButton").visible, data.button === "checkButton")
            compare(part(content, "failureText").visible, data.phase === "failed")
            if (data.phase === "failed") compare(part(content, "failureText").text, "The feed could not be read.")
            if (data.button === "") return
            var button = part(content, data.button)
            compare(button.text, data.label)
            compare(button.implicitHeight, 26)
            var fired = []
            content.check.connect(function() { fired.push("check") })
            content.install.connect(function() { fired.push("install") })
            mouseClick(button)
            compare(fired, [data.button === "checkButton" ? "check" : "install"])
        }

        function test_theDetailLine() {
            var content = make({ phase: "upToDate" })
            compare(part(content, "detailText").text, "Version 0.1.0")
            content.lastCheck = new Date(root.now.getTime() - 5 * 60 * 1000)
            var detail = part(content, "detailText").text
            verify(detail.indexOf("Version 0.1.0 · Checked ") === 0, detail)
            verify(detail.length > "Version 0.1.0 · Checked ".length, detail)
            // Not without updates.
            content.available = false
            compare(part(content, "detailText").text, "Version 0.1.0")
        }

        function test_theCardEasesEvenUnderReduceMotion() {
            Motion.reduceMotion = true
            var content = make({ phase: "idle", failureMessage: "The feed could not be read." })
            var card = part(content, "updatesCard")
            var before = card.implicitHeight
            compare(before, card.body.implicitHeight + 2 * card.padding)
            content.phase = "failed"
            waitForItemPolished(card.body)
            // The failure message grows the card, which is still on its way there.
            var after = card.body.implicitHeight + 2 * card.padding
            verify(after > before)
            verify(card.implicitHeight < after)
        }

        // The detail line's time is read when the tab comes on screen and
        // again every 30 s while it shows, on the clock the test moves.
        function test_theDetailTimeFollowsTheClockWhileShown() {
            updates.lastCheck = new Date(Date.UTC(2026, 4, 12, 9, 0, 0))
            updates.setPhase("upToDate")
            const updater = updates.updater
            const world = createTemporaryObject(clockComponent, root)
            const view = createTemporaryObject(viewComponent, root, { updater: updater, shown: false })
            const clock = findChild(view, "detailRefresh")
            world.drive(clock)
            compare(world.pending, 0)
            view.shown = true
            compare(view.content.now.getTime(), world.nowMs)
            compare(part(view.content, "detailText").text,
                    UpdateTexts.detail(UpdateTexts.version, updater.lastCheck, true, new Date(world.nowMs)))
            compare(world.pending, 1)
            const shownAt = world.nowMs
            world.advance(29999)
            compare(view.content.now.getTime(), shownAt)
            world.advance(1)
            compare(view.content.now.getTime(), shownAt + 30000)
            world.advance(30000)
            compare(view.content.now.getTime(), shownAt + 60000)
            compare(part(view.content, "detailText").text,
                    UpdateTexts.detail(UpdateTexts.version, updater.lastCheck, true, new Date(shownAt + 60000)))
            // Hidden: nothing is left waiting, and the time stands still.
            view.shown = false
            compare(world.pending, 0)
            world.advance(10 * 60 * 1000)
            compare(view.content.now.getTime(), shownAt + 60000)
            // Shown again: the time is read at once.
            view.shown = true
            compare(view.content.now.getTime(), world.nowMs)
            compare(world.pending, 1)
        }

        function test_aBuildWithoutUpdates() {
            updates.available = false
            var view = createTemporaryObject(viewComponent, root, { updater: updates.updater, shown: true })
            var content = view.content
            compare(part(content, "statusText").text, "Updates are off in this build")
            compare(part(content, "detailText").text, "Version " + UpdateTexts.version)
            var header = part(content, "updatesHeader")
            compare(header.subtitle, "Updated by your package manager")
            compare(header.info, "This build is updated by your system's package manager, not by Velmora.")
            verify(!part(content, "checkButton").visible)
            verify(!part(content, "automaticRow").visible)
            verify(!part(content, "automaticRule").visible)
        }

        function test_theViewDrivesTheUpdater() {
            updates.stageUpdate("2.0")
            var updater = updates.updater
            var view = createTemporaryObject(viewComponent, root, { updater: updater, shown: true })
            var content = view.content
            compare(part(content, "updatesHeader").subtitle, "Velmora keeps itself up to date")
            verify(part(content, "updatesHeader").info.indexOf("sits in the tray with no window open") > 0)
            verify(part(content, "automaticRow").visible)
            verify(part(content, "automaticSwitch").checked)
            compare(part(content, "statusText").text, "Velmora 2.0 is ready to install")
            mouseClick(part(content, "installButton"))
            compare(updates.calls, ["install"])
            updates.setPhase("failed", "", "Offline.")
            compare(part(content, "failureText").text, "Offline.")
            mouseClick(part(content, "checkButton"))
            compare(updates.calls, ["install", "check"])
            // The check under way shows at once.
            compare(part(content, "statusText").text, "Checking for updates")
            mouseClick(part(content, "automaticSwitch"))
            verify(!updater.installsAutomatically)
            verify(!part(content, "automaticSwitch").checked)
            // A refused change: the switch goes back to what the setting reads.
            updates.refusesChanges = true
            mouseClick(part(content, "automaticSwitch"))
            verify(!updater.installsAutomatically)
            verify(!part(content, "automaticSwitch").checked)
        }
    }
}
