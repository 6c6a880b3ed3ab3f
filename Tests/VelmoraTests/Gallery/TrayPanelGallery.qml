// The tray panel for scripts/screenshots.sh, on built panel values: the boot
// panel, the panel idle, with a low-free warning, with a running scan, right
// after a scan, and the today section with each kind of event and the rule
// row. The shared clock is frozen, so nothing moves between frames.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Window {
    id: window
    property string scene: "idle"
    width: 320
    height: Math.max(60, content.height)
    color: Theme.colors.surface

    PanelDataWorld { id: world }
    readonly property real now: 800000000
    readonly property real nowMs: (now + 978307200) * 1000
    // The scan's rollup: the panel splits the used figure by it, the rest "Not in this scan".
    readonly property var rollup: [
        { category: "Apps", bytes: 120e9 }, { category: "SystemData", bytes: 60e9 },
        { category: "DevCache", bytes: 48e9 }, { category: "Media", bytes: 90e9 },
        { category: "Documents", bytes: 40e9 }, { category: "Other", bytes: 22e9 }]
    readonly property var base: ({
        usedBytes: 412e9, freeBytes: 88e9, totalBytes: 500e9, rollup: rollup, hasScan: true,
        safeBytes: 6.4e9, safeCount: 12, unusedBytes: 38e9, watching: true, dayDelta: 3.4e9,
        // About 3.4 GB a day: 88 GB free lasts some 26 days from the clock's
        // May 9. The last 24 hours' samples climb those 3.4 GB.
        daySeries: [408.6e9, 409.2e9, 409.7e9, 410.3e9, 410.9e9, 411.4e9, 412e9],
        forecastLine: "At this pace, full around Jun 4",
        eventText: "Grew 12 GB yesterday, mostly Docker", eventIsWarning: false, eventIsGrowth: true, eventId: 3,
        scanRow: "idle", scanDate: nowMs - 2 * 3600 * 1000 })

    // 14 GB free at the same pace: full in about four days.
    readonly property var low: ({ freeBytes: 14e9, usedBytes: 486e9, lowFreeWarning: "Under your 20 GB floor",
        daySeries: base.daySeries.map(function (used) { return used + 74e9 }),
        forecastLine: "At this pace, full around May 13" })

    readonly property var growth: ({ usedBytes: 439.6e9, freeBytes: 60.4e9, dayDelta: 31e9,
        daySeries: [408.6e9, 409e9, 409.4e9, 409.8e9, 410.2e9, 425e9, 439.6e9],
        forecastLine: "At this pace, full around May 17" })

    function shown() {
        var d = Object.assign({}, base)
        if (scene === "warning") {
            Object.assign(d, low, { eventText: "Free space under 20 GB", eventIsWarning: true, eventIsGrowth: false })
        } else if (scene === "warning-plain") {
            Object.assign(d, low, { rollup: [], hasScan: false })
        } else if (scene === "running") {
            d.scanRow = "running"
        } else if (scene === "finished") {
            Object.assign(d, { scanRow: "justFinished", scanFiles: 1234567, scanDate: nowMs })
        } else if (scene === "today-growth") {
            // Today's 31 GB on top of a week of 3.4 GB days: some 7.3 GB a
            // day over the week, so the 60.4 GB left last about eight days.
            Object.assign(d, growth, { eventText: "Grew 31 GB today", eventIsWarning: true, eventIsGrowth: true,
                                       ruleLine: "Docker 35 GB, over 30 GB +1 more", ruleSource: "docker" })
        } else if (scene === "today-low") {
            Object.assign(d, low, { eventText: "Free space under 20 GB", eventIsWarning: true, eventIsGrowth: false })
        } else if (scene === "today-empty") {
            Object.assign(d, { daySeries: [412e9], eventText: undefined, forecastLine: undefined, dayDelta: undefined })
        }
        return d
    }

    // The running scan's live progress: sorting, 42 %, 150 s left now.
    function showLive() {
        if (scene !== "running") return
        world.beginScan("Quick scan")
        world.report(1, 0.42, 150, now)
    }

    Component.onCompleted: {
        Motion.freeze(now)
        showLive()
        world.show(shown())
    }
    onSceneChanged: {
        showLive()
        world.show(shown())
    }

    Item {
        id: content
        width: 320
        height: scene === "boot" ? bootPanel.implicitHeight
              : scene.indexOf("today") === 0 ? today.implicitHeight + 24 : panel.implicitHeight
        MenuBarBootPanel { id: bootPanel; visible: window.scene === "boot"; width: 320 }
        MenuBarPanel {
            id: panel
            visible: window.scene !== "boot" && window.scene.indexOf("today") !== 0
            panelData: world.data
            live: world.live
        }
        TodaySection {
            id: today
            visible: window.scene.indexOf("today") === 0
            x: 14
            y: 12
            width: 292
            panelData: world.data
        }
    }
}
