// The drive picker over a real application state with fixed volumes: no
// other drive gives "No other drives connected"; eligible drives stand first
// with Scan, a read-only one with "Read-only"; refused ones show their short
// reason (Time Machine with its glyph and the signal's sentence), a drive of
// unknown size no meter; only an eligible row lights up under the pointer;
// Scan closes the sheet and then starts the scan of the drive; Escape and
// Cancel start nothing.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 800

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: pickerComponent; DrivePickerView {} }
    Component { id: spyComponent; SignalSpy { signalName: "dismiss" } }

    TestCase {
        name: "DrivePicker"
        when: windowShown

        property var toolbar: null
        property var world: null

        function picker(volumes) {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            for (const volume of volumes) world.addVolume(volume[0], volume[1], volume[2])
            tryVerify(function() { return toolbar.volumesSettled() }, 5000)
            const view = createTemporaryObject(pickerComponent, root, { "appState": toolbar.state })
            view.forceActiveFocus()
            waitForRendering(view)
            return view
        }
        function row(view, name) { return findChild(view, "driveRow_" + name) }

        function test_noOtherDrive() {
            const view = picker([])
            verify(findChild(view, "noDrives").visible)
            verify(!findChild(view, "driveList").visible)
            compare(findChild(view, "sheetTitle").text, "Scan a drive")
            compare(findChild(view, "aboutDriveScans").paragraphs[0],
                    "Velmora reads the drive the way it reads your computer: nothing is changed until you review a cleanup.")
        }

        function test_rowsOfEveryKind() {
            const view = picker([["Disk 10", "drive", 250e9], ["Backups", "timeMachine", 1e9],
                                 ["Share", "network", 1e9], ["Odd", "unchecked", 1e9], ["Disk 2", "readOnly", 2e12],
                                 ["Loose", "unsized", 0]])
            verify(!findChild(view, "noDrives").visible)
            const names = view.model.rows.map(function(r) { return r.name })
            compare(names, ["Disk 2", "Disk 10", "Loose", "Backups", "Odd", "Share"])

            const two = row(view, "Disk 2")
            verify(findChild(two, "scanButton").visible)
            verify(findChild(two, "readOnlyPill").visible)
            compare(findChild(two, "kindPill").text, "External")
            // More available than the total: an empty meter and 0 used.
            compare(findChild(two, "driveMeter").fraction, 0)
            compare(findChild(two, "capacityLine").text, "0 B used of 1.00 TB")
            compare(two.Accessible.name, "Disk 2, scannable")

            const ten = row(view, "Disk 10")
            verify(!findChild(ten, "readOnlyPill").visible)
            compare(findChild(ten, "driveMeter").fraction, 0.75)
            compare(findChild(ten, "capacityLine").text, "750.0 GB used of 1.00 TB")

            verify(!findChild(row(view, "Loose"), "driveMeter").visible)
            verify(!findChild(row(view, "Loose"), "capacityLine").visible)

            const backups = row(view, "Backups")
            verify(!findChild(backups, "scanButton").visible)
            compare(findChild(backups, "reasonPill").text, "Time Machine backup")
            compare(findChild(backups, "driveGlyph").glyph, "clock.arrow.circlepath")
            verify(findChild(backups, "whyNotScanned").paragraphs[0].indexOf("Detected by a Backups.backupdb folder.") >= 0)
            compare(backups.Accessible.name, "Backups, Time Machine backup, not scannable")
            compare(findChild(row(view, "Share"), "reasonPill").text, "Network drive")
            compare(findChild(row(view, "Share"), "driveGlyph").glyph, "network")
            compare(findChild(row(view, "Odd"), "reasonPill").text, "Could not check")
            compare(findChild(findChild(backups, "refusal"), "reasonPill").systemImage, "lock.fill")
        }

        function test_onlyAnEligibleRowLightsUp() {
            const view = picker([["Disk 2", "drive", 1e9], ["Backups", "timeMachine", 1e9]])
            const backups = row(view, "Backups")
            mouseMove(backups, 20, backups.height / 2)
            verify(backups.hovering)
            compare(findChild(backups, "rowBackground").color, Theme.colors.card)
            const disk = row(view, "Disk 2")
            mouseMove(disk, 20, disk.height / 2)
            tryVerify(function() { return disk.hovering })
            compare(findChild(disk, "rowBackground").color, Theme.colors.elevatedHover)
        }

        function test_scanClosesTheSheetThenStartsTheScan() {
            const view = picker([["Disk 2", "drive", 1e9]])
            const dismissed = createTemporaryObject(spyComponent, root, { target: view })
            let workflowWhenClosed = ""
            view.dismiss.connect(function() { workflowWhenClosed = world.workflow() })
            mouseClick(findChild(row(view, "Disk 2"), "scanButton"))
            compare(dismissed.count, 1)
            compare(workflowWhenClosed, "idle")
            // The drive is not really there: the scan's start says so through the workflow.
            tryVerify(function() { return world.workflow() !== "idle" })
        }

        function test_escapeAndCancelStartNothing() {
            const view = picker([["Disk 2", "drive", 1e9]])
            const dismissed = createTemporaryObject(spyComponent, root, { target: view })
            keyClick(Qt.Key_Escape)
            compare(dismissed.count, 1)
            mouseClick(findChild(view, "cancelButton"))
            compare(dismissed.count, 2)
            compare(world.workflow(), "idle")
        }
    }
}
