// The tray panel's frame on built panel values: the disk section before the
// first capacity read, under a low-free warning (the usage and the warning
// whole at the panel's width) and beside root's reserve, its segments filling
// the bar to the used figure, the footer's rows, the
// reclaim section, the scan section's rows and statuses on the shared clock,
// the running row over a real live scan progress, and the boot panel.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 400
    height: 900

    PanelDataWorld { id: world }
    // The panel over the world's value; the world records each action its buttons ask for.
    MenuBarPanel {
        id: panel
        panelData: world.data
        live: world.live
        onOpenSettings: world.openSettings()
        onInstallUpdate: world.installUpdate()
        onAdjustFloor: world.adjustFloor()
        onOpenEvent: function(eventId) { world.openEvent(eventId) }
        onReviewRule: function(source) { world.reviewRule(source) }
        onReviewReclaim: world.reviewReclaim()
        onOpenUnused: world.openUnused()
        onQuickScan: world.quickScan()
        onOpenApp: world.openApp()
        onCheckForUpdates: world.checkForUpdates()
        onStopWatching: world.stopWatching()
        onQuit: world.quit()
    }
    MenuBarBootPanel { id: boot; y: 600 }

    ScanRunningRow { id: runningRow; y: 800; width: 292; live: world.live }
    // The reclaim section alone, over panel values given as script objects.
    ReclaimSection { id: looseReclaim; y: 850; width: 292 }

    function child(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = child(c, name)
            if (found) return found
        }
        return null
    }
    function part(name) { return child(panel, name) }
    readonly property real epoch2001: 978307200

    TestCase {
        name: "MenuBarPanel"
        when: windowShown

        function init() { world.calls = []; Motion.reduceMotion = false }
        function cleanup() { Motion.resume(); Motion.reduceMotion = false }

        function test_beforeTheFirstCapacityRead() {
            world.show({})
            verify(!part("usedPercent").visible)
            compare(part("usageText").text, "Measuring…")
            verify(!part("meterAccentFill").visible && !part("meterDangerFill").visible)
            verify(!part("meterLegend").visible)
            compare(part("diskMeter").Accessible.description, "- used")
        }

        function test_lowFreeWarning() {
            var low = { usedBytes: 900e9, freeBytes: 100e9, totalBytes: 1000e9, lowFreeWarning: "Under your 200 GB floor" }
            world.show(low)
            verify(part("meterDangerFill").visible)
            verify(!part("meterAccentFill").visible)
            compare(part("usedPercent").text, "90%")
            low.segments = [{ category: "Apps", bytes: 400e9 }, { category: "", bytes: 500e9 }]
            world.show(low)
            verify(!part("meterDangerFill").visible)
            verify(part("meterSegments").visible)
            verify(part("meterLegend").visible)
            var warning = part("warningButton")
            verify(warning.visible)
            compare(child(warning, "warningText").text, "Under your 200 GB floor")
            mouseClick(warning)
            compare(world.calls, ["adjustFloor"])
        }

        // The usage line beside a low-free warning at the panel's width: both
        // are shown whole inside the section and never overlap; a short pair
        // shares one line, a long one puts the warning on a line of its own
        // under the usage, and the row is as tall as what it shows.
        function test_usageAndWarningAreShownWhole() {
            var rows = [
                { name: "short", used: 9e9, free: 1e9, warning: "Low", fits: true },
                { name: "disk of the tray", used: 85e9, free: 18e9, warning: "Under your 20 GB floor" },
                { name: "large disk", used: 4855e9, free: 145e9, warning: "Under your 200 GB floor" },
            ]
            var section = part("diskSection")
            compare(section.width, 292)
            for (var i = 0; i < rows.length; ++i) {
                var r = rows[i]
                world.show({ usedBytes: r.used, freeBytes: r.free, totalBytes: r.used + r.free,
                             lowFreeWarning: r.warning })
                // The warning's row lays its texts out when the frame is polished.
                waitForRendering(section)
                var usage = part("usageText")
                var row = usage.parent
                var button = part("warningButton")
                var warningText = child(button, "warningText")
                verify(button.visible, r.name)
                verify(!usage.truncated, r.name + ": the usage is cut to " + usage.text)
                verify(!warningText.truncated, r.name + ": the warning is cut")
                compare(warningText.text, r.warning, r.name)
                var u = usage.mapToItem(section, 0, 0, usage.width, usage.height)
                var w = button.mapToItem(section, 0, 0, button.width, button.height)
                verify(u.x >= 0 && u.x + u.width <= section.width, r.name + ": the usage leaves the section")
                verify(w.x >= 0 && w.x + w.width <= section.width, r.name + ": the warning leaves the section")
                var sameLine = w.y < u.y + u.height && u.y < w.y + w.height
                if (sameLine)
                    verify(u.x + u.width + 16 <= w.x, r.name + ": the usage and the warning overlap")
                else
                    verify(w.y >= u.y + u.height, r.name + ": the warning is not under the usage")
                verify(button.y + button.height <= row.height && usage.y + usage.height <= row.height,
                       r.name + ": the row is shorter than what it shows")
                if (r.fits) verify(sameLine, r.name + ": a pair that fits is split")
            }
            // Without a warning the usage line stands alone on one line.
            world.show({ usedBytes: 85e9, freeBytes: 18e9, totalBytes: 103e9 })
            waitForRendering(section)
            verify(!part("warningButton").visible)
            compare(part("usageText").parent.height, part("usageText").implicitHeight)
        }

        // 71 GB used and 31 GB free of 271 GB, the rest reserved for root: the
        // figure, the bar (plain or split) and its accessible value all read
        // df's Use%, 71 of the 102 GB a user can have, rounded up: 70 %.
        function test_theReserveLeavesOneFigureAndOneBar() {
            var rows = [
                { name: "plain", segments: [] },
                { name: "split", segments: [{ category: "apps", bytes: 40e9 }, { category: "", bytes: 31e9 }] },
            ]
            for (var i = 0; i < rows.length; ++i) {
                world.show({ usedBytes: 71e9, freeBytes: 31e9, totalBytes: 271e9, segments: rows[i].segments })
                compare(part("usedPercent").text, "70%", rows[i].name)
                compare(part("usageText").text, "71 GB used · 31 GB free", rows[i].name)
                compare(part("diskMeter").Accessible.description, "70% used", rows[i].name)
                var meter = part("diskMeter")
                var bar = rows[i].segments.length === 0 ? part("meterAccentFill") : part("meterSegments")
                verify(bar.visible, rows[i].name)
                fuzzyCompare(bar.width / meter.width, 0.70, 0.001, rows[i].name)
            }
        }

        // A rollup of less than the used bytes: the category segments and the
        // rest not in the scan fill the bar to the used figure, df's 98 %
        // (486 of 500 GB, rounded up).
        function test_theSegmentsFillTheBarToTheFigure() {
            world.show({ usedBytes: 486e9, freeBytes: 14e9, totalBytes: 500e9, lowFreeWarning: "Under your 20 GB floor",
                         rollup: [{ category: "Apps", bytes: 120e9 }, { category: "SystemData", bytes: 60e9 },
                                  { category: "DevCache", bytes: 48e9 }, { category: "Media", bytes: 90e9 },
                                  { category: "Documents", bytes: 40e9 }, { category: "Other", bytes: 22e9 }] })
            compare(part("usedPercent").text, "98%")
            var meter = part("diskMeter")
            var row = part("meterSegments")
            verify(row.visible)
            var segments = []
            for (var i = 0; i < row.children[0].children.length; ++i) {
                var c = row.children[0].children[i]
                if (c.objectName === "meterSegment") segments.push(c)
            }
            compare(segments.length, 7)
            compare(segments[6].tip, "Not in this scan 106.0 GB")
            // The last segment ends one gap before the used share of the width
            // (once the row has placed its segments).
            waitForRendering(meter)
            var last = segments[6]
            var end = last.mapToItem(meter, last.width, 0).x
            fuzzyCompare(end + 1.5, meter.width * 0.98, 1)
        }

        function test_footerRows() {
            var phases = ["idle", "checking", "available"]
            for (var i = 0; i < phases.length; ++i) {
                world.show({ update: phases[i], updateVersion: "2.0" })
                verify(!part("checkUpdatesRow").visible, "no updater: " + phases[i])
            }
            world.show({ updatesAvailable: true, update: "idle", appVersion: "1.4.0" })
            verify(part("checkUpdatesRow").visible)
            compare(child(part("checkUpdatesRow"), "rowNote").text, "1.4.0")
            world.show({ updatesAvailable: true, update: "checking", appVersion: "1.4.0" })
            compare(child(part("checkUpdatesRow"), "rowNote").text, "Checking")
            verify(!part("stopWatchingRow").visible)
            world.show({ watching: true })
            verify(part("stopWatchingRow").visible)
            compare(child(part("quitRow"), "rowNote").text, "Ctrl+Q")
            mouseClick(part("stopWatchingRow"))
            mouseClick(part("quitRow"))
            compare(world.calls, ["stopWatching", "quit"])
        }

        function test_reclaimSection() {
            world.show({ hasScan: false })
            verify(!part("reclaimSection").parent.visible)
            world.show({ hasScan: true, safeBytes: 0, safeCount: 0, unusedBytes: 0 })
            verify(part("reclaimSection").parent.visible)
            compare(part("safeFigure").text, "0 B")
            compare(part("safeFigure").color, Theme.colors.fg3)
            verify(!part("reviewButton").enabled)
            compare(part("reviewButton").tip, "0 cache locations their tools rebuild")
            world.show({ hasScan: true, safeBytes: 1, safeCount: 3, usedBytes: 100e9, unusedBytes: 200e9 })
            verify(part("reviewButton").enabled)
            compare(part("safeFigure").color, Theme.colors.fg)
            compare(child(part("unusedMeter"), "miniBar").width, part("unusedMeter").width)
            mouseClick(part("reviewButton"))
            mouseClick(part("unusedRow"))
            compare(world.calls, ["reviewReclaim", "openUnused"])
        }

        // The review button follows the figure beside it: whatever reads "0 B"
        // (a fraction of a byte, no figure, not a number) leaves it disabled.
        function test_reclaimButtonFollowsTheFigure() {
            const zeros = [0.4, -0.5, undefined, NaN, "0.2"]
            for (var i = 0; i < zeros.length; ++i) {
                looseReclaim.panelData = { hasScan: true, safeBytes: zeros[i], safeCount: 0, unusedBytes: 0 }
                compare(child(looseReclaim, "safeFigure").text, "0 B", "figure of " + zeros[i])
                verify(!child(looseReclaim, "reviewButton").enabled, "button beside " + zeros[i])
            }
            looseReclaim.panelData = { hasScan: true, safeBytes: 1.6, safeCount: 1, unusedBytes: 0 }
            compare(child(looseReclaim, "safeFigure").text, Format.bytes(1))
            verify(child(looseReclaim, "reviewButton").enabled)
            looseReclaim.panelData = null
            compare(child(looseReclaim, "safeFigure").text, "0 B")
            verify(!child(looseReclaim, "reviewButton").enabled)
        }

        function test_scanStatuses() {
            world.show({ scanRow: "none" })
            // An earlier test's scan may have left the running row, which the
            // idle row then fades in over.
            tryCompare(part("idleRow"), "opacity", 1)
            verify(part("quickScanPrimary").visible)
            verify(!part("quickScanSecondary").visible)
            compare(part("scanStatusText").text, "No scan yet")
            mouseClick(part("quickScanPrimary"))
            compare(world.calls, ["quickScan"])
            world.show({ scanRow: "idle" })
            verify(part("quickScanSecondary").visible)
            compare(part("scanStatusText").text, "Last scan unknown")
            world.show({ scanRow: "justFinished", scanFiles: 1234567, scanDate: 0 })
            compare(part("scanStatusText").text, "Scanned 1.2M files")
            compare(part("scanStatus").tip, "Scan complete: 1,234,567 files indexed")
        }

        function test_idleStatusMovesIn30SecondSteps() {
            Motion.freeze(800000000)
            world.show({ scanRow: "none" })
            world.show({ scanRow: "idle", scanDate: (800000000 - 45 + root.epoch2001) * 1000 })
            compare(part("scanStatusText").text, "Last scan just now")
            Motion.advance(29)
            compare(part("scanStatusText").text, "Last scan just now")
            Motion.advance(1)
            compare(part("scanStatusText").text, "Last scan 1 min ago")
        }

        function test_aStartingScanSwapsTheRows() {
            world.show({ scanRow: "none" })
            world.show({ scanRow: "running" })
            verify(part("idleRow").opacity > 0, "the idle row fades out")
            tryCompare(part("idleRow"), "opacity", 0)
            tryCompare(part("runningRow"), "opacity", 1)
            world.show({ scanRow: "none" })
            Motion.reduceMotion = true
            world.show({ scanRow: "running" })
            compare(part("idleRow").opacity, 0)
            compare(part("runningRow").opacity, 1)
        }

        function test_runningRow() {
            Motion.freeze(1000)
            world.beginScan("Quick scan")
            world.report(1, 0.999, undefined, 1000)
            compare(child(runningRow, "runningPercent").text, "99%")
            compare(child(runningRow, "runningTitle").text, "Sorting")
            compare(child(runningRow, "runningTimeLeft").text, "Quick scan, estimating time")
            verify(child(runningRow, "runningMark").loading)
            // The estimate counts down on the shared clock from when it came.
            world.report(1, 0.999, 181, 1000)
            Motion.advance(1)
            compare(child(runningRow, "runningTimeLeft").text, "About 3 min left")
            // A report without a fraction leaves the figure.
            world.report(1, NaN, 181, 1001)
            compare(child(runningRow, "runningPercent").text, "99%")
            world.finishScan()
            compare(child(runningRow, "runningTitle").text, "Loading results")
            compare(child(runningRow, "runningTimeLeft").text, "Almost done")
            compare(child(runningRow, "runningPercent").text, "100%")
            verify(!child(runningRow, "runningMark").loading)
        }

        function test_bootPanel() {
            compare(child(boot, "headerVolumeName").text, "Computer")
            verify(!child(boot, "settingsButton").visible)
            var footer = child(boot, "bootFooter")
            verify(child(footer, "openAppRow").visible)
            verify(child(footer, "quitRow").visible)
            verify(!child(footer, "checkUpdatesRow").visible)
            verify(!child(footer, "stopWatchingRow").visible)
        }
    }
}
