// The main window's toolbar over a real application state: the scan button
// (a Quick Scan through to Done on the test clock, Ctrl+R only in scan mode,
// the menu's entries and tooltips under where the chevron was pressed, in the
// theme's colours as every tooltip, Scan Drive…, a refused folder, the pill
// that fits its plate), the reclaim pill and its click, and the scan picker
// (rows, height, skeleton then empty text, delete only through the
// confirmation, Cancel, the row's menu, no load or delete while a scan runs,
// a drive's name shown as written).
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 1280
    height: 700

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: toolbarComponent; MainToolbar { width: root.width } }

    TestCase {
        id: testCase
        name: "MainToolbar"
        when: windowShown

        property var world: null
        property var toolbar: null

        function init() {
            world = createTemporaryObject(worldComponent, root)
            toolbar = createTemporaryObject(toolbarComponent, root, {appState: world.state})
            verify(toolbar)
        }
        function cleanup() {
            Motion.reduceMotion = false
            Motion.resume()
            tryVerify(function() { return !ModalPopups.anyOpen })
        }

        function named(name) {
            const item = findChild(toolbar, name)
            verify(item, name)
            return item
        }
        function clickItem(item) {
            // A column lays its children out when it is polished: until then a
            // row's place on screen is not where a click would land.
            for (let p = item; p; p = p.parent) {
                if (isPolishScheduled(p)) waitForItemPolished(p)
            }
            mouseClick(item, item.width / 2, item.height / 2)
        }
        function openPicker() {
            clickItem(named("scanPickerButton"))
            const popover = toolbar.scanPicker.popover
            tryVerify(function() { return popover.opened })
            tryVerify(function() { return world.scansSettled() })
            return popover
        }
        function rowsOf(list) {
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                // The popover may still be opening: a row exists once the list has its size.
                tryVerify(function() {
                    list.positionViewAtIndex(i, ListView.Contain)
                    list.forceLayout()
                    return list.itemAtIndex(i) !== null
                }, 5000, "row " + i)
                rows.push(list.itemAtIndex(i))
            }
            return rows
        }

        function test_quickScanRunsThroughDoneOnTheClock() {
            const button = toolbar.scanButton
            compare(button.mode, "scan")
            clickItem(named("quickScanButton"))
            verify(world.state.isScanning)
            compare(world.scanKind(), "Quick scan")
            compare(button.mode, "progress")
            tryVerify(function() { return world.scanEnded() }, 60000)
            compare(button.mode, "done")
            tryVerify(function() { return named("doneContent").visible })
            world.advance(1999)
            compare(button.mode, "done")
            world.advance(1)
            compare(button.mode, "scan")
        }

        function test_ctrlRBelongsToScanMode() {
            const shortcut = named("quickScanShortcut")
            verify(shortcut.enabled)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            tryVerify(function() { return world.state.isScanning || world.scanEnded() && world.scanKind() !== "" })
            compare(world.scanKind(), "Quick scan")
            tryVerify(function() { return world.scanEnded() }, 60000)
            // Done shows: no shortcut.
            compare(toolbar.scanButton.mode, "done")
            verify(!shortcut.enabled)
            world.advance(2000)
            verify(shortcut.enabled)
            world.setRunning(0.42, 1)
            compare(toolbar.scanButton.mode, "progress")
            verify(!shortcut.enabled)
            world.setFailed()
            compare(toolbar.scanButton.mode, "scan")
            verify(shortcut.enabled)
        }

        function test_theProgressPillFitsItsPlate() {
            // The clock 5 s after the world's report, which estimates 95 s left.
            Motion.freeze(1800000015 - 978307200)
            const button = toolbar.scanButton
            world.setRunning(0.42, 1)
            compare(button.mode, "progress")
            const pill = findChild(button, "progressContent").children[0]
            // The estimate shows with the report, not a second later.
            verify(pill.showsTimeLeft)
            compare(findChild(pill, "pillTimeLeftText").text, "2 min")
            // The plate settles at the pill's width, time left and padding included.
            const timeLeft = findChild(pill, "pillTimeLeft")
            tryVerify(function() { return timeLeft.x > 0 && button.width === pill.implicitWidth })
            compare(pill.implicitWidth, timeLeft.parent.x + timeLeft.x + timeLeft.width + 12)
            compare(findChild(button, "scanCorners").visible, true)
            world.setFailed()
            compare(findChild(button, "scanCorners").visible, false)
            Motion.resume()
        }

        function test_theMenuPopsUpWherePressedInTheThemesColours() {
            const chevron = named("scanMenuButton")
            mouseClick(chevron, 6, 20)
            const menu = named("scanMenu")
            tryVerify(function() { return menu.opened })
            // Below the press, in the chevron's own coordinates (the window may
            // push it left): clear of the whole scan button.
            verify(menu.parent === chevron)
            compare(menu.y, chevron.height + 4)
            const scanButton = named("quickScanButton")
            const buttonBottom = scanButton.mapToItem(null, 0, scanButton.height).y
            verify(chevron.mapToItem(null, 0, menu.y).y >= buttonBottom,
                   "the menu's top lies under the scan button's bottom")
            compare(menu.background.color, Theme.colors.elevated)
            compare(menu.itemAt(0).contentItem.color, Theme.colors.fg)
            menu.close()
            tryVerify(function() { return !menu.visible })
            // Every tooltip is the raised plate with the theme's text.
            const tip = chevron.ToolTip.toolTip
            compare(tip.background.color, Theme.colors.elevated)
            compare(tip.palette.toolTipText, Theme.colors.fg)
        }

        function test_theMenusEntriesAndTooltips() {
            clickItem(named("scanMenuButton"))
            const menu = named("scanMenu")
            tryVerify(function() { return menu.opened })
            compare(menu.count, 4)
            const expected = [
                ["Quick Scan", "Reads only the folders that changed since the last Quick Scan, when it can"],
                ["Full Rescan", "Reads your home folder again from scratch"],
                ["Scan Folder\u2026", ""],
                ["Scan Drive\u2026", "Scan a connected disk other than your system disk"],
            ]
            for (let i = 0; i < 4; ++i) {
                compare(menu.itemAt(i).text, expected[i][0])
                compare(menu.itemAt(i).ToolTip.text, expected[i][1])
            }
            compare(named("quickScanButton").ToolTip.text, "Scan your home folder")
            compare(named("keyBadgeText").text, "Ctrl+R")
            compare(named("scanMenuButton").Accessible.name, "More scan options")
            // Scan Drive…: the drive picker at once.
            menu.itemAt(3).triggered()
            menu.close()
            compare(world.activeSheetId(), "drives")
            verify(!world.state.isScanning)
        }

        function test_aRefusedFolderShowsTheAlertAndStartsNothing() {
            const picker = named("scanFolderPicker")
            // The folder dialog counts as a modal popup while it shows.
            picker.pickAndScan()
            tryVerify(function() { return ModalPopups.anyOpen })
            // The window behind darkens over its whole size, as behind the window's own alerts.
            const backdrop = picker.backdrop
            verify(backdrop.visible)
            const corner = backdrop.mapToItem(null, 0, 0)
            compare([corner.x, corner.y, backdrop.width, backdrop.height],
                    [0, 0, picker.Window.width, picker.Window.height])
            fuzzyCompare(backdrop.color.a, 0.5, 0.01)
            picker.dialog.close()
            tryVerify(function() { return !ModalPopups.anyOpen })
            verify(!backdrop.visible)

            picker.scan(world.makeFolder("Backups.backupdb/host/Latest"))
            const alert = picker.alert
            tryVerify(function() { return alert.opened })
            verify(ModalPopups.anyOpen)
            compare(findChild(alert.contentItem, "alertTitle").text, "Velmora cannot scan this folder")
            verify(findChild(alert.contentItem, "alertText").text.indexOf("backup") >= 0,
                   findChild(alert.contentItem, "alertText").text)
            verify(!world.state.isScanning)
            compare(world.state.currentScanId, "")
            clickItem(findChild(alert.contentItem, "alertOK"))
            tryVerify(function() { return !alert.visible })
        }

        function test_theReclaimPillAndItsClick() {
            const pill = toolbar.reclaimPill
            verify(!pill.model.shown)
            world.reclaimWorking(4200000000, false)
            verify(pill.model.shown)
            compare(named("reclaimLabel").text, "Reclaiming 4.20 GB")
            tryVerify(function() { return named("reclaimPill").opacity === 1 })
            clickItem(named("reclaimPill"))
            verify(world.activeSheetId().indexOf("plan-") === 0, world.activeSheetId())

            world.clearSheet()
            world.reclaimWorking(10, true)
            clickItem(named("reclaimPill"))
            verify(world.activeSheetId().indexOf("appremoval-") === 0, world.activeSheetId())

            world.reclaimFinished(3, 1)
            compare(named("reclaimLabel").text, "3 failed")
            compare(named("reclaimPill").ToolTip.text, "Done. Click to see what moved, or undo it.")
            world.clearReclaim()
            verify(!pill.model.shown)
        }

        function test_thePickersLabelRowsAndHeight() {
            world.addLegacyScan("LEGACY00-0000-4000-8000-000000000001", "/data/legacy", 3)
            world.addScan("0PEN0000-0000-4000-8000-000000000002", 2, false, "/data/open")
            world.addScan("D15C0000-0000-4000-8000-000000000003", 3, true, "/media/user/xdrive/photos")
            world.addScan("F070A000-0000-4000-8000-000000000004", 4, true, "/media/user/Photos/2024")
            world.mountDrive("<b>x</b>", "xdrive")
            // The rows are made again when the drive arrives: wait for it first.
            tryVerify(function() { return world.volumesSettled() })
            compare(named("pickerLabel").text, "no scan loaded")
            compare(named("statusDot").dotColor, Theme.colors.fg3)
            const popover = openPicker()
            const list = findChild(popover.contentItem, "scanList")
            tryCompare(list, "count", 4)
            compare(list.height, 204)
            compare(findChild(popover.contentItem, "scanCount").text, "4")
            const byId = {}
            for (const row of rowsOf(list)) byId[row.scanId.substring(0, 4)] = row
            verify(byId["LEGA"].subtitle.indexOf("legacy · 3 items") === 0, byId["LEGA"].subtitle)
            verify(findChild(byId["0PEN"], "incompletePill").visible)
            verify(!findChild(byId["LEGA"], "incompletePill").visible)
            verify(!findChild(byId["LEGA"], "drivePill").visible)
            const away = findChild(byId["F070"], "drivePill")
            verify(away.visible)
            compare(away.text, "Photos")
            compare(away.ToolTip.text, "Scan of the drive Photos, not connected")
            const drivePill = findChild(byId["D15C"], "drivePill")
            tryCompare(drivePill, "text", "<b>x</b>")
            compare(drivePill.ToolTip.text, "Scan of the drive <b>x</b>")
            // The name is shown as written, never as markup.
            const shown = findChild(drivePill, "pillContent").children[1]
            compare(shown.text, "<b>x</b>")
            compare(shown.textFormat, Text.PlainText)

            // Loading a row closes the popover and makes it current.
            clickItem(findChild(byId["D15C"], "loadButton"))
            tryVerify(function() { return !popover.visible })
            tryCompare(world.state, "currentScanId", "D15C0000-0000-4000-8000-000000000003")
            tryCompare(named("pickerLabel"), "text", "<b>x</b> \u00B7 scan d15c0000")
            compare(named("pickerLabel").textFormat, Text.PlainText)
            verify(named("driveSymbol").visible)
            compare(named("statusDot").dotColor, Theme.colors.ok)
        }

        function test_skeletonRowsThenTheEmptyText() {
            const bodies = []
            const model = toolbar.scanPicker.model
            const record = function() { if (bodies[bodies.length - 1] !== model.body) bodies.push(model.body) }
            record()
            model.changed.connect(record)
            const popover = openPicker()
            model.changed.disconnect(record)
            verify(bodies.indexOf("skeleton") >= 0, JSON.stringify(bodies))
            compare(model.body, "empty")
            const empty = findChild(popover.contentItem, "emptyText")
            verify(empty.visible)
            compare(empty.text, "No saved scans yet")
            compare(empty.ToolTip.text, "Press Quick Scan to index your home folder.")
            verify(!findChild(popover.contentItem, "scanList").visible)
            popover.close()
        }

        function test_deleteOnlyThroughTheConfirmation() {
            world.addScan("AAAA0000-0000-4000-8000-000000000001", 1, true, "/data/a")
            world.addScan("BBBB0000-0000-4000-8000-000000000002", 2, true, "/data/b")
            const dialog = toolbar.scanPicker.deleteDialog
            for (const answer of ["cancel", "escape", "delete"]) {
                const popover = openPicker()
                const list = findChild(popover.contentItem, "scanList")
                tryCompare(list, "count", 2)
                const row = rowsOf(list).filter(function(r) { return r.scanId.indexOf("BBBB") === 0 })[0]
                const remove = findChild(row, "deleteButton")
                mouseMove(root, 5, root.height - 5)
                tryCompare(remove, "opacity", 0.35)
                mouseMove(row, row.width / 2, row.height / 2)
                tryCompare(remove, "opacity", 1)
                compare(remove.Accessible.name, "Delete scan BBBB0000")
                clickItem(remove)
                tryVerify(function() { return !popover.visible })
                tryVerify(function() { return dialog.opened })
                verify(ModalPopups.anyOpen)
                verify(world.scanExists("BBBB0000-0000-4000-8000-000000000002"), "asking deletes nothing")
                compare(findChild(dialog.contentItem, "confirmDelete").text, "Delete BBBB0000")
                if (answer === "cancel") clickItem(findChild(dialog.contentItem, "cancelDelete"))
                else if (answer === "escape") keyClick(Qt.Key_Escape)
                else clickItem(findChild(dialog.contentItem, "confirmDelete"))
                tryVerify(function() { return !dialog.visible })
                verify(!toolbar.scanPicker.model.hasPendingDelete)
                if (answer !== "delete") verify(world.scanExists("BBBB0000-0000-4000-8000-000000000002"), answer)
            }
            tryVerify(function() { return !world.scanExists("BBBB0000-0000-4000-8000-000000000002") })
            verify(world.scanExists("AAAA0000-0000-4000-8000-000000000001"))
        }

        function test_theRowsMenuLoadsAndAsksToDelete() {
            world.addScan("AAAA0000-0000-4000-8000-000000000001", 1, true, "/data/a")
            world.addScan("BBBB0000-0000-4000-8000-000000000002", 2, true, "/data/b")
            const dialog = toolbar.scanPicker.deleteDialog
            for (const entry of [1, 0]) {
                const popover = openPicker()
                const list = findChild(popover.contentItem, "scanList")
                tryCompare(list, "count", 2)
                const row = rowsOf(list).filter(function(r) { return r.scanId.indexOf("BBBB") === 0 })[0]
                const menu = findChild(row, "rowMenu")
                mouseClick(row, 30, 20, Qt.RightButton)
                tryVerify(function() { return menu.opened })
                compare(menu.parent, row)
                compare(menu.y, 20)
                mouseClick(menu.itemAt(entry))
                tryVerify(function() { return !popover.visible })
                if (entry === 1) {
                    // Delete asks first; Cancel keeps the scan.
                    tryVerify(function() { return dialog.opened })
                    clickItem(findChild(dialog.contentItem, "cancelDelete"))
                    tryVerify(function() { return !dialog.visible })
                    verify(world.scanExists("BBBB0000-0000-4000-8000-000000000002"))
                } else {
                    tryCompare(world.state, "currentScanId", "BBBB0000-0000-4000-8000-000000000002")
                }
            }
        }

        function test_noLoadOrDeleteWhileAScanRuns() {
            world.addScan("AAAA0000-0000-4000-8000-000000000001", 1, true, "/data/a")
            world.setRunning(0.3, 0)
            compare(named("statusDot").dotColor, Theme.colors.accentB)
            const popover = openPicker()
            const list = findChild(popover.contentItem, "scanList")
            tryCompare(list, "count", 1)
            const row = rowsOf(list)[0]
            verify(!findChild(row, "loadButton").enabled)
            verify(!findChild(row, "deleteButton").enabled)
            // The row's menu offers neither either.
            const menu = findChild(row, "rowMenu")
            compare(menu.count, 2)
            verify(!menu.itemAt(0).enabled)
            verify(!menu.itemAt(1).enabled)
            compare(menu.itemAt(1).text, "Delete this scan")
            compare(menu.itemAt(1).contentItem.color, Theme.colors.danger)
            clickItem(findChild(row, "loadButton"))
            compare(world.state.currentScanId, "")
            popover.close()
        }
    }
}
