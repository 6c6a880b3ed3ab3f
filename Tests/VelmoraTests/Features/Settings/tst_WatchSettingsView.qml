// The Disk watch settings tab driven by the pointer and the keyboard over a
// real state (the application's disk watch, never started; its login item
// in a temporary folder; the tray preference on the world's defaults): the
// background switch registers and removes the login entry with its pill, a
// failed registration turns the switch off again with "Could not turn on",
// an entry removed behind the watch's back reads "Off"; the rules card shows
// the watch's own rules; the tray switch stores only the tray flag; the notifications switch
// follows the stored flag; a typed floor commits on Return and the field
// shows the stored number; without a tray there is no tray row; no button
// leads to a system settings page.
import QtQuick
import QtTest
import Velmora.Features.Settings
import VelmoraFakes

Item {
    id: root
    width: 640
    height: 1000

    Component {
        id: worldComponent
        WatchSettingsWorld {}
    }
    Component {
        id: tabComponent
        WatchSettingsView { width: 640; height: 1000 }
    }

    TestCase {
        name: "WatchSettingsView"
        when: windowShown

        function make(trayAvailable, rules) {
            const world = createTemporaryObject(worldComponent, root, {rules: rules || []})
            const tab = createTemporaryObject(tabComponent, root, {appState: world.state, shown: true,
                                                                    trayAvailable: trayAvailable})
            world.prepare(tab.settings)
            waitForRendering(tab)
            return {world: world, tab: tab}
        }
        function click(item) {
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function test_theBackgroundSwitchAndItsPill() {
            const made = make(true)
            const toggle = findChild(made.tab, "backgroundSwitch")
            const pill = findChild(made.tab, "backgroundPill")
            verify(!toggle.checked)
            verify(!pill.visible)
            click(toggle)
            tryVerify(() => toggle.checked)
            verify(made.world.registered())
            verify(made.world.backgroundEnabled())
            verify(pill.visible)
            compare(pill.text, "On at login")
            compare(pill.tone, "ok")
            click(toggle)
            tryVerify(() => !toggle.checked)
            verify(!made.world.registered())
            verify(!pill.visible)

            made.world.breakAutostart()
            click(toggle)
            tryVerify(() => pill.visible && pill.text === "Could not turn on")
            verify(!toggle.checked)
            compare(pill.tone, "danger")
            verify(!made.world.registered())
        }

        function test_anEntryGoneBehindTheWatchsBackReadsOff() {
            const made = make(true)
            const toggle = findChild(made.tab, "backgroundSwitch")
            const pill = findChild(made.tab, "backgroundPill")
            click(toggle)
            tryVerify(() => pill.visible && pill.text === "On at login")
            made.world.removeEntry()
            tryCompare(pill, "text", "Off")
            compare(pill.tone, "grey")
            verify(toggle.checked, "background watching stays on")
            verify(made.world.backgroundEnabled())
        }

        function test_theRulesCardShowsTheWatchsRules() {
            const made = make(true, [{source: "Docker", bytes: 20e9, currentBytes: 24.6e9, secondsAgo: 7200},
                                     {source: "Homebrew", bytes: 10e9}])
            verify(!findChild(made.tab, "noRules").visible)
            verify(findChild(made.tab, "ruleRow_Docker"))
            verify(findChild(made.tab, "ruleRow_Homebrew"))
            const empty = make(true)
            verify(findChild(empty.tab, "noRules").visible)
            compare(findChild(empty.tab, "ruleRow_Docker"), null)
        }

        function test_theTraySwitchStoresOnlyItsFlag() {
            const made = make(true)
            const tray = findChild(made.tab, "traySwitch")
            verify(findChild(made.tab, "trayRow").visible)
            verify(tray.checked)
            const notifications = made.world.notificationsEnabled()
            click(tray)
            tryVerify(() => !tray.checked)
            verify(made.world.stored("velmora.menuBar.show"))
            verify(!made.world.flag("velmora.menuBar.show"))
            compare(made.world.notificationsEnabled(), notifications)
            verify(!made.world.stored("velmora.watch.backgroundEnabled"))
            click(tray)
            tryVerify(() => tray.checked)
            verify(made.world.flag("velmora.menuBar.show"))
        }

        function test_theNotificationsSwitchFollowsTheStoredFlag() {
            const made = make(true)
            const toggle = findChild(made.tab, "notificationsSwitch")
            const before = made.world.notificationsEnabled()
            compare(toggle.checked, before)
            click(toggle)
            tryVerify(() => made.world.notificationsEnabled() === !before)
            tryCompare(toggle, "checked", !before)
            click(toggle)
            tryVerify(() => made.world.notificationsEnabled() === before)
            tryCompare(toggle, "checked", before)
        }

        function test_aTypedFloorCommitsOnReturn() {
            const made = make(true)
            const field = findChild(findChild(made.tab, "floorRow"), "thresholdField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of "1,500") keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => made.world.floorBytes() === 1000e9)
            tryCompare(field, "text", "1,000")
        }

        function test_noTrayNoTrayRow() {
            const made = make(false)
            verify(!findChild(made.tab, "trayRow").visible)
            verify(findChild(made.tab, "backgroundSwitch").visible)
        }

        function test_noButtonLeadsToASystemSettingsPage() {
            // The desktop has no page for one app's notifications or login items.
            const made = make(true)
            compare(findChild(made.tab, "allowButton"), null)
            // An autostart entry needs no approval: no line either.
            const approval = findChild(made.tab, "approvalLine")
            verify(!approval.visible)
            compare(approval.children.length, 1)
            compare(approval.children[0].text, "")
        }
    }
}
