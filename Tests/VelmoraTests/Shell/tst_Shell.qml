// The main window's shell views over a real shell (a ShellWorld's, over a
// ToolbarWorld's application state) and a real update controller (an
// UpdaterWorld's): the sidebar's rows, badges, selected and hovered looks and
// clicks, and its volume card from the state; the volume card's figures; the
// version line's note; the wordmark; and the root's page routing, rebuilds,
// transitions and sheets.
import QtQuick
import QtTest
import QtQuick.Controls
import Velmora.Design
import Velmora.Services
import Velmora.Shell
import VelmoraFakes
import "../Quick/LaidOut.js" as Layout

Item {
    id: top
    width: 1280
    height: 820

    ToolbarWorld { id: world }
    ShellWorld { id: shellWorld; appState: world.state }
    SignalSpy { id: tabSpy; target: world.state; signalName: "selectedTabChanged" }
    UpdaterWorld { id: updates }

    SidebarView {
        id: sidebar
        width: 236
        height: 820
        shell: shellWorld.shell
        updater: updates.updater
    }
    VolumeCard { id: card; x: 300; width: 212 }
    AppVersionLine { id: versionLine; x: 300; y: 200; width: 208; updater: updates.updater }
    Wordmark { id: wordmark; x: 300; y: 260; size: 15; trackingEm: -0.035 }
    Wordmark { id: lightWordmark; x: 300; y: 300; size: 15; trackingEm: -0.035; tone: "onLight" }

    Component {
        id: rootComponent
        MainContentView { width: 1280; height: 820; appState: world.state; shell: shellWorld.shell }
    }

    function find(item, name) {
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    function findAll(item, name, out) {
        if (item.objectName === name) out.push(item)
        for (var i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
    }

    TestCase {
        id: testCase
        name: "Shell"
        when: windowShown

        function init() {
            world.selectTab(0)
            shellWorld.clearSheet()
            tabSpy.clear()
            updates.reset()
            mouseMove(top, 1270, 810)
        }


        function test_rowsBadgesAndSections() {
            // The Trash's badge follows the Trash model's reading.
            shellWorld.readTrash(2000000000)
            tryVerify(function() { return shellWorld.shell.tags[11] === "2.0GB" })
            var labels = ["Overview", "Storage Map", "Large files", "Time Range", "Ask", "Quick Clean", "Unused",
                          "Duplicates", "Projects", "Apps", "Dev Caches", "Trash", "History", "AI and Agents", "Support"]
            for (var tab = 0; tab < 15; ++tab) {
                var row = find(sidebar, "navRow" + tab)
                verify(row, "row " + tab)
                compare(row.label, labels[tab])
                var tag = ["", "", "", "", "", "", "", "", "", "", "", "2.0GB", "", "MCP", ""][tab]
                compare(shellWorld.shell.tags[tab], tag)
                compare(find(row, "rowBadge").visible, tag !== "")
                if (tag !== "") compare(find(row, "rowBadgeText").text, tag)
                // Only Ask carries the glyph.
                compare(find(row, "rowTagIcon").visible, tab === 4)
            }
            var headers = findAll(sidebar, "sectionHeader", [])
            compare(headers.length, 3)
            compare(headers.map(function(h) { return h.text }), ["ANALYSIS", "CLEANUP", "SYSTEM"])
            var settings = find(sidebar, "settingsRow")
            compare(settings.tag, "Ctrl+,")
            verify(!settings.isSelected)
            verify(settings.help.indexOf("Ctrl+,") >= 0)
            // The rows come before the Settings row, which comes before the volume card.
            verify(find(sidebar, "navRow14").mapToItem(sidebar, 0, 0).y < settings.mapToItem(sidebar, 0, 0).y)
        }

        // The sidebar's card shows the volume the shell takes from the state:
        // the start-up volume, then the drive of a loaded scan, not connected.
        function test_sidebarCardShowsTheStatesVolume() {
            world.setVolume("Data", 1000, 250)
            compare(find(sidebar, "volumeTitle").text, "Data")
            compare(find(sidebar, "volumePercentText").text, "75%")
            compare(find(sidebar, "volumeFree").value, "250 B")
            world.addScan("C2D8A6F3-91B4-4E07-A5C8-3F1E0D7B2A64", 10, true, "/media/user/Backup Drive/Photos")
            world.refreshScans()
            tryVerify(function() { return world.scansSettled() })
            world.load("C2D8A6F3-91B4-4E07-A5C8-3F1E0D7B2A64")
            tryCompare(find(sidebar, "volumeTitle"), "text", "Backup Drive")
            compare(shellWorld.shell.driveName, "Backup Drive")
            verify(find(sidebar, "volumeDriveStat").visible)
            compare(find(sidebar, "volumeDriveStat").value, "not connected")
        }

        function test_selectedAndHoveredLooks() {
            world.selectTab(5)
            var selected = find(sidebar, "navRow5")
            var other = find(sidebar, "navRow7")
            verify(selected.isSelected)
            verify(find(selected, "rowSelectedFill").visible)
            verify(find(selected, "rowGlow").visible)
            compare(find(selected, "rowTitle").color, Qt.color("#ffffff"))
            compare(find(selected, "rowBadgeText").color, Qt.color("#ffffff"))
            compare(find(selected, "rowBadge").color, Qt.rgba(1, 1, 1, 0.2))
            verify(!find(other, "rowSelectedFill").visible)
            compare(find(other, "rowTitle").color, Theme.colors.fg2)
            compare(find(other, "rowBadge").color, Theme.colors.fill)

            mouseMove(other, other.width / 2, other.height / 2)
            tryVerify(function() { return other.hovering })
            verify(find(other, "rowHoverFill").visible)
            compare(find(other, "rowTitle").color, Theme.colors.fg)
            // The selected look wins over the hover look.
            mouseMove(selected, selected.width / 2, selected.height / 2)
            tryVerify(function() { return selected.hovering })
            verify(!find(selected, "rowHoverFill").visible)
            verify(find(selected, "rowSelectedFill").visible)
            compare(find(selected, "rowTitle").color, Qt.color("#ffffff"))
        }

        function test_clickWritesOnlyOnChange() {
            var overview = find(sidebar, "navRow0")
            mouseClick(overview)
            compare(tabSpy.count, 0)
            var trash = find(sidebar, "navRow11")
            mouseClick(trash)
            compare(tabSpy.count, 1)
            compare(world.state.selectedTab, 11)
            verify(trash.isSelected)
            verify(!overview.isSelected)
            // The Settings row asks for the Settings window and is never selected.
            var asked = 0
            sidebar.openSettings.connect(function() { asked += 1 })
            mouseClick(find(sidebar, "settingsRow"))
            compare(asked, 1)
            verify(!find(sidebar, "settingsRow").isSelected)
        }

        function test_volumeCard_data() {
            return [
                // df's Use%: used of used and available, rounded up; the bar as long as the figure.
                { tag: "99.5 % shows 100", volume: { name: "Data", totalBytes: 1000, availableBytes: 5, freeBytes: 5 },
                  drive: "", title: "Data", percent: "100%", fraction: 1, used: "995 B", free: "5 B",
                  symbol: "internaldrive" },
                { tag: "99.4 % shows 100", volume: { name: "Data", totalBytes: 1000, availableBytes: 6, freeBytes: 6 },
                  drive: "", title: "Data", percent: "100%", fraction: 1, used: "994 B", free: "6 B",
                  symbol: "internaldrive" },
                { tag: "total 0", volume: { name: "Data", totalBytes: 0, availableBytes: 0 }, drive: "",
                  title: "Data", percent: "0%", fraction: 0, used: "0 B", free: "0 B", symbol: "internaldrive" },
                // The reserve for root is neither used nor free: 128 of the 388 a user can have.
                { tag: "a reserve for root, as df", volume: { name: "Data", totalBytes: 1000, availableBytes: 260,
                  freeBytes: 872 }, drive: "", title: "Data", percent: "33%", fraction: 0.33, used: "128 B",
                  free: "260 B", symbol: "internaldrive",
                  reserve: "Of 1.00 KB, 612 B are reserved for the administrator." },
                { tag: "drive not connected", volume: null, drive: "Backup <b>x</b>",
                  title: "Backup <b>x</b>", percent: "", fraction: 0, used: "", free: "", symbol: "externaldrive" },
                { tag: "no volume", volume: null, drive: "",
                  title: "Computer", percent: "", fraction: 0, used: "-", free: "-", symbol: "internaldrive" }
            ]
        }
        function test_volumeCard(data) {
            card.volume = data.volume
            card.driveName = data.drive
            compare(find(card, "volumeTitle").text, data.title)
            compare(find(card, "volumeTitle").textFormat, Text.PlainText)
            compare(find(card, "volumePercent").visible, data.percent !== "")
            if (data.percent !== "") compare(find(card, "volumePercentText").text, data.percent)
            fuzzyCompare(find(card, "volumeMeter").fraction, data.fraction, 1e-9)
            verify(find(card, "volumeSymbol").source.toString().indexOf(data.symbol + "?") >= 0)
            var disconnected = data.used === ""
            compare(find(card, "volumeDriveStat").visible, disconnected)
            compare(find(card, "volumeUsed").visible, !disconnected)
            if (disconnected) {
                compare(find(card, "volumeDriveStat").value, "not connected")
                compare(card.help, "The loaded scan covers the drive Backup <b>x</b>. Used and free match df; blocks reserved for the administrator are neither.")
            } else {
                compare(find(card, "volumeUsed").value, data.used)
                compare(find(card, "volumeFree").value, data.free)
                compare(card.help, "Used and free match df; blocks reserved for the administrator are neither."
                        + (data.reserve ? " " + data.reserve : ""))
            }
        }

        // Every row stays whole and reachable: at the window's default 820 px
        // every row fits; a shorter column takes the drag strip's height
        // first (down to 12 px), and only then does the list scroll, with its
        // bar shown, down to the Settings row.
        function test_sidebarRowsStayWholeAndReachable() {
            var list = find(sidebar, "sidebarList")
            var settings = find(sidebar, "settingsRow")
            var bar = find(sidebar, "sidebarScrollBar")
            var strip = find(sidebar, "sidebarDragArea")
            var whole = function () {
                var top = settings.mapToItem(list, 0, 0).y
                var bottom = settings.mapToItem(list, 0, settings.height).y
                return top >= -0.5 && bottom <= list.height + 0.5
            }
            compare(sidebar.height, 820)
            // An earlier test's scans and volume may still be arriving, and
            // each may change a row's or the card's height once the item is
            // laid out again (the card takes the new volume's height at its
            // next polish): the heights are taken once the scans are in and
            // no item of the column waits to be laid out.
            tryVerify(function () { return world.scansSettled() && Layout.laidOut(testCase, sidebar) }, 5000,
                      "the column settles")
            verify(list.contentHeight <= list.height, "every row fits at 820 px")
            compare(bar.policy, ScrollBar.AlwaysOff)
            verify(whole())
            // The height that shows everything with the whole strip.
            var fits = Math.floor(sidebar.height + sidebar.shortfall)
            sidebar.height = fits
            tryCompare(strip, "height", 40)
            compare(bar.policy, ScrollBar.AlwaysOff)
            verify(whole())
            sidebar.height = fits - 20
            tryCompare(strip, "height", 20)
            compare(bar.policy, ScrollBar.AlwaysOff)
            verify(whole())
            sidebar.height = fits - 60
            tryCompare(strip, "height", 12)
            compare(bar.policy, ScrollBar.AlwaysOn)
            verify(bar.visible)
            verify(!whole())
            list.contentY = list.contentHeight - list.height
            verify(whole(), "the Settings row scrolls into view whole")
            list.contentY = 0
            sidebar.height = 820
            tryCompare(bar, "policy", ScrollBar.AlwaysOff)
        }

        function test_versionLine() {
            var note = find(versionLine, "versionNote")
            compare(find(versionLine, "versionText").text, "Velmora " + UpdateTexts.version)
            // Without updates: disabled, no note even when pointed at.
            updates.available = false
            verify(!versionLine.button.enabled)
            mouseMove(versionLine, 10, 5)
            tryVerify(function() { return versionLine.hovering })
            compare(versionLine.note, null)
            compare(versionLine.help, "Version " + UpdateTexts.version)
            mouseClick(versionLine, 10, 5)
            compare(updates.calls, [])

            updates.available = true
            verify(versionLine.button.enabled)
            compare(versionLine.help, "Check for updates")
            compare(versionLine.note.text, "Check for updates")
            compare(note.color, Theme.colors.accentText)
            mouseClick(versionLine, 10, 5)
            compare(updates.calls, ["check"])
            verify(versionLine.asked)
            // The silent check is under way at once.
            compare(versionLine.note.text, "Checking")
            updates.setPhase("upToDate")
            compare(versionLine.note.text, "Up to date")
            compare(note.text, "Up to date")
            compare(note.color, Theme.colors.okText)
            updates.setPhase("failed", "", "Offline.")
            compare(versionLine.note.text, "Could not check")
            // Leaving clears the outcome; an outcome that arrives later is not shown.
            mouseMove(top, 1270, 810)
            tryVerify(function() { return !versionLine.hovering })
            verify(!versionLine.asked)
            compare(versionLine.note, null)
            updates.setPhase("checking")
            compare(versionLine.note.text, "Checking")
            updates.setPhase("upToDate")
            compare(versionLine.note, null)
        }

        function test_wordmark() {
            var vel = find(wordmark, "wordmarkVel")
            var mora = find(wordmark, "wordmarkMora")
            compare(vel.text, "vel")
            compare(mora.text, "mora")
            fuzzyCompare(wordmark.tracking, -0.525, 1e-9)
            compare(vel.font.letterSpacing, mora.font.letterSpacing)
            compare(wordmark.spacing, 0)
            compare(mora.x, vel.width)
            compare(wordmark.Accessible.name, "Velmora")
            verify(vel.font.weight > mora.font.weight)
            // On light only the colours change.
            var lightVel = find(lightWordmark, "wordmarkVel")
            compare(lightVel.font.pixelSize, vel.font.pixelSize)
            compare(lightVel.font.weight, vel.font.weight)
            verify(lightVel.color !== vel.color)
            compare(lightWordmark.width, wordmark.width)
        }

        function test_rootRoutesEachSection() {
            var root = createTemporaryObject(rootComponent, top, { reduceMotion: true })
            verify(root)
            compare(root.pages.currentItem.objectName, "page0")
            for (var tab = 0; tab < 15; ++tab) {
                world.selectTab(tab)
                compare(root.pages.currentItem.objectName, "page" + tab)
                compare(root.pages.depth, 1)
                // Reduce motion: the new page is in place at once.
                compare(root.pages.currentItem.opacity, 1)
                compare(root.pages.currentItem.y, 0)
                verify(!root.pages.busy)
            }
            compare(find(root, "sidebar").width, 236)
            compare(find(root, "sidebarRule").width, 1)
            compare(find(root, "toolbar").height, 52)
        }

        // The Overview's disk watch card and the Dev Caches bells ask their page for
        // Settings; the shell opens the Settings window for either.
        function test_rootOpensSettingsForThePagesThatAsk() {
            var root = createTemporaryObject(rootComponent, top, { reduceMotion: true })
            var asked = 0
            root.openSettings.connect(function() { asked += 1 })
            var tabs = [0, 10]
            for (var i = 0; i < tabs.length; ++i) {
                world.selectTab(tabs[i])
                root.pages.currentItem.settingsRequested()
                compare(asked, i + 1, "tab " + tabs[i])
            }
        }

        function test_rootRebuildsOnlyStorageMap() {
            var root = createTemporaryObject(rootComponent, top, { reduceMotion: true })
            var rows = [[0, false], [1, true], [2, false], [3, false], [8, false]]
            for (var i = 0; i < rows.length; ++i) {
                world.selectTab(rows[i][0])
                var before = root.pages.currentItem
                shellWorld.bumpRevision()
                compare(root.pages.currentItem !== before, rows[i][1], "tab " + rows[i][0])
            }
        }

        function test_rootTransitions() {
            var root = createTemporaryObject(rootComponent, top, { reduceMotion: false })
            world.selectTab(2)
            // The new page rises 6 pt while it fades in; the old one fades out fast.
            verify(root.pages.busy)
            var page = root.pages.currentItem
            compare(page.objectName, "page2")
            verify(page.opacity < 1)
            verify(page.y > 0 && page.y <= 6)
            tryCompare(root.pages, "busy", false, 1000)
            compare(page.opacity, 1)
            compare(page.y, 0)
            compare(root.pages.depth, 1)
        }

        function test_rootSheets() {
            var root = createTemporaryObject(rootComponent, top, { reduceMotion: true })
            shellWorld.openCategory("Media")
            tryCompare(root.sheetPopup, "opened", true)
            verify(root.sheetPopup.width >= 760)
            verify(root.sheetPopup.height >= 560)
            compare(find(root.sheetPopup.contentItem, "sheetTitle").text, "Media")
            mouseClick(find(root.sheetPopup.contentItem, "sheetDone"))
            tryCompare(root.sheetPopup, "visible", false)
            compare(shellWorld.closes, 1)
            compare(world.activeSheetId(), "")

            shellWorld.openDrives()
            tryCompare(root.sheetPopup, "opened", true)
            verify(root.sheetPopup.width < 760)
            compare(find(root.sheetPopup.contentItem, "sheetTitle").text, "Scan a drive")
            // A sheet cleared by the state closes without another write.
            shellWorld.clearSheet()
            tryCompare(root.sheetPopup, "visible", false)
            compare(shellWorld.closes, 1)
        }
    }
}
