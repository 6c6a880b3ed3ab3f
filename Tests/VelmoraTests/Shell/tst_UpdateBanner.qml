// The update banner over injected phases: in the sidebar's update row over a
// real update controller (short titles, the action's install or check, the
// row's ease and its absence under reduce motion) and in the tray
// panel (long titles); the loading mark while downloading; nothing for the
// phases without an update, so a build that cannot update itself shows none.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 400
    height: 900

    UpdaterWorld { id: updates }
    SidebarUpdateRow { id: row; width: 212; updater: updates.updater }

    PanelDataWorld { id: world }
    MenuBarPanel {
        id: panel
        y: 120
        panelData: world.data
        live: world.live
        onInstallUpdate: world.installUpdate()
    }

    TestCase {
        name: "UpdateBanner"
        when: windowShown

        function init() {
            Motion.reduceMotion = true
            updates.reset()
            world.calls = []
        }
        function cleanup() { Motion.reduceMotion = false }

        function part(item, name) { return findChild(item, name) }

        function test_thePhasesOfTheSidebarRow_data() {
            return [
                // Without a staged update the action checks in the framework's own windows.
                { tag: "available", phase: "available", title: "2.0 is available", button: "Update", loading: false,
                  call: "interactive" },
                { tag: "downloading", phase: "downloading", title: "Downloading 2.0", button: "", loading: true },
                { tag: "ready", phase: "ready", title: "2.0 is ready", button: "Restart", loading: false,
                  call: "install" },
                { tag: "checking", phase: "checking", title: "" },
                { tag: "failed", phase: "failed", title: "" },
                { tag: "up to date", phase: "upToDate", title: "" },
                { tag: "idle", phase: "idle", title: "" }
            ]
        }
        function test_thePhasesOfTheSidebarRow(data) {
            if (data.phase === "ready") updates.stageUpdate("2.0")
            else updates.setPhase(data.phase, "2.0")
            var banner = row.banner
            compare(row.visible, data.title !== "")
            if (data.title === "") {
                compare(row.implicitHeight, 0)
                return
            }
            verify(row.implicitHeight > 20)
            compare(part(banner, "bannerTitle").text, data.title)
            compare(part(banner, "bannerLoader").visible, data.loading)
            compare(part(banner, "bannerGlyph").visible, !data.loading)
            var button = part(banner, "bannerButton")
            compare(button.visible, data.button !== "")
            if (data.button === "") return
            compare(button.text, data.button)
            compare(button.implicitHeight, 24)
            mouseClick(button)
            compare(updates.calls, [data.call])
        }

        function test_theRowEasesUnlessMotionIsReduced() {
            Motion.reduceMotion = false
            verify(part(row, "presenceBehavior").enabled)
            updates.setPhase("ready", "2.0")
            // Still on its way in.
            verify(row.presence < 1)
            updates.setPhase("idle")
            Motion.reduceMotion = true
            verify(!part(row, "presenceBehavior").enabled)
            updates.setPhase("ready", "2.0")
            compare(row.presence, 1)
            compare(row.visible, true)
            updates.setPhase("upToDate")
            compare(row.presence, 0)
            compare(row.visible, false)
        }

        function test_theTrayPanelShowsTheLongTitle() {
            world.show({ update: "ready", updateVersion: "2.0" })
            var banner = part(panel, "updateBanner")
            verify(banner.visible)
            compare(part(banner, "bannerTitle").text, "Velmora 2.0 is ready")
            mouseClick(part(banner, "bannerButton"))
            compare(world.calls, ["installUpdate"])
            world.show({ update: "downloading", updateVersion: "2.1" })
            compare(part(banner, "bannerTitle").text, "Downloading Velmora 2.1")
            verify(!part(banner, "bannerButton").visible)
            // Without an updater the phase stays idle: no banner.
            world.show({ updatesAvailable: false, update: "idle" })
            verify(!banner.visible)
        }
    }
}
