// A growth strip over a plain row: "Details" opened at once, by a later
// true and left open by a later false; "Rescan" off while a scan runs; a
// row's folder buttons and menu hand on the row's full path; the file and
// folder menus' items in their order (the add item and its divider only
// with an add action).
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.TimeRange

Item {
    id: root
    width: 1000
    height: 900

    readonly property var row: ({
        id: 7, key: "7", title: "Grew 2 GB", headline: "Mostly ~/Downloads", days: "Mar 5, 2026",
        stateText: "complete", stateTone: "ok", stateSymbol: "", ofText: "1.50 GB of 2.00 GB", versusScan: "",
        earlier: false, earlierTip: "", emptyText: "No folders attributed.", subject: "Growth event 7",
        rows: [{ path: "/home/u/Downloads/iso", short: "~/Downloads/iso", fraction: 1, growth: "+1.00 GB" },
               { path: "/home/u/Movies", short: "~/Movies", fraction: 0.5, growth: "+500 MB" }]
    })

    Component {
        id: stripComponent
        GrowthEventStrip { width: 900; strip: root.row }
    }
    Component {
        id: fileMenuComponent
        FileRowMenu {}
    }

    TestCase {
        name: "GrowthEventStrip"
        when: windowShown

        function test_expansion() {
            const open = createTemporaryObject(stripComponent, root, { initiallyExpanded: true })
            verify(findChild(open, "stripDetails").open)

            const strip = createTemporaryObject(stripComponent, root, { initiallyExpanded: false })
            const details = findChild(strip, "stripDetails")
            verify(!details.open)
            strip.initiallyExpanded = true
            verify(details.open)
            strip.initiallyExpanded = false
            verify(details.open)
        }

        function test_rescanFollowsTheScan() {
            const strip = createTemporaryObject(stripComponent, root, { initiallyExpanded: true })
            const rescan = findChild(strip, "stripRescan")
            strip.scanning = true
            verify(!rescan.enabled)
            strip.scanning = false
            verify(rescan.enabled)
            let asked = 0
            strip.rescan.connect(() => ++asked)
            waitForRendering(strip)
            mouseClick(rescan)
            compare(asked, 1)
        }

        function test_rowsHandOnTheFullPath() {
            const strip = createTemporaryObject(stripComponent, root, { initiallyExpanded: true })
            waitForRendering(strip)
            const paths = []
            strip.investigate.connect(path => paths.push(path))
            const rows = []
            const table = findChild(strip, "attributionTable")
            function collect(item) {
                if (item.objectName === "attributionRow") rows.push(item)
                for (let i = 0; i < item.children.length; ++i) collect(item.children[i])
            }
            collect(table)
            compare(rows.length, 2)
            mouseClick(findChild(rows[1], "showInStorageMap"))
            compare(paths, ["/home/u/Movies"])
            // The folder menu's first item investigates, the second reveals.
            mouseClick(rows[0], 20, rows[0].height / 2, Qt.RightButton)
            const menu = findChild(strip, "folderRowMenu")
            tryVerify(() => menu.opened)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Investigate in Storage Map")
            compare(menu.itemAt(1).text, RowActionTexts.reveal)
            menu.itemAt(0).triggered()
            compare(paths, ["/home/u/Movies", "/home/u/Downloads/iso"])
            menu.close()
        }

        function test_fileMenuItems() {
            const plain = createTemporaryObject(fileMenuComponent, root, { withAdd: false })
            compare(plain.count, 3)
            compare(plain.itemAt(0).text, RowActionTexts.reveal)
            compare(plain.itemAt(1).text, "Preview")
            compare(plain.itemAt(2).text, "Investigate Folder")
            for (const [opensPlan, title] of [[true, "Review & reclaim"], [false, "Add to Plan"]]) {
                const menu = createTemporaryObject(fileMenuComponent, root, { withAdd: true, opensPlan: opensPlan })
                compare(menu.count, 5)
                compare(menu.itemAt(3).objectName, "addDivider")
                compare(menu.itemAt(4).text, title)
                const added = []
                menu.addToPlan.connect(path => added.push(path))
                menu.path = "/d/a.mov"
                menu.itemAt(4).triggered()
                compare(added, ["/d/a.mov"])
            }
        }
    }
}
