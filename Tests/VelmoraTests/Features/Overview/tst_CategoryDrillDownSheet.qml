// The category sheet in the main content's popup over a real application
// state and index: an application row opens the application's sheet over
// this one and closing it returns here unchanged; Close and Escape dismiss
// the sheet (the shell clears the state's sheet); a bucket opens on its
// largest files; Developer Caches lists 100 paths, the last without a rule;
// no current scan reads "Nothing here in this scan."; with reduce motion the
// lists move rows without the spring.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 1200
    height: 900

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: drillComponent; DrillDownWorld {} }
    Component { id: shellComponent; ShellWorld {} }
    Component {
        id: contentComponent
        MainContentView { width: 1100; height: 800; reduceMotion: true }
    }

    TestCase {
        name: "CategoryDrillDownSheet"
        when: windowShown

        property var toolbar: null
        property var world: null
        property var shell: null

        function init() { Motion.reduceMotion = false }
        function cleanup() { Motion.reduceMotion = false }

        function open(raw, scene) {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.fill(scene === undefined ? "full" : scene)
            shell = createTemporaryObject(shellComponent, root, { "appState": toolbar.state })
            const view = createTemporaryObject(contentComponent, root, { "appState": toolbar.state,
                                                                          "shell": shell.shell })
            shell.openCategory(raw)
            tryVerify(() => view.sheetPopup.opened)
            return view.sheetPopup.contentItem.item
        }

        function test_anAppRowOpensTheAppSheetOverThisOne() {
            const sheet = open("Apps")
            tryVerify(() => findChild(sheet, "appsCard").visible)
            const rows = []
            const collect = (item) => {
                if (item.objectName === "appRow") rows.push(item)
                for (let i = 0; i < item.children.length; ++i) collect(item.children[i])
            }
            collect(findChild(sheet, "appsCard"))
            compare(rows.length, 2)
            compare(findChild(rows[0], "appName").text, "Blender")
            verify(findChild(rows[0], "appHairline").visible)
            verify(!findChild(rows[1], "appHairline").visible)
            const scrollBefore = findChild(sheet, "sheetScroll").contentItem.contentY
            mouseClick(rows[1])
            tryVerify(() => sheet.appPopup.opened)
            const appSheet = sheet.appPopup.sheetItem
            compare(findChild(appSheet, "sheetTitle").text, "GIMP")
            tryVerify(() => !appSheet.model.fetching)
            compare(findChild(appSheet, "appPaths").count, 50)
            // Closing it returns to the category sheet, still open and as it was.
            mouseClick(findChild(appSheet, "sheetDone"))
            tryVerify(() => !sheet.appPopup.visible)
            compare(sheet.model.selectedApp.bundleId, undefined)
            verify(sheet.visible)
            compare(shell.closes, 0)
            compare(findChild(sheet, "sheetScroll").contentItem.contentY, scrollBefore)
            // Escape closes the app sheet first, then the category sheet.
            mouseClick(rows[0])
            tryVerify(() => sheet.appPopup.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.appPopup.visible)
            compare(shell.closes, 0)
        }

        function test_closeAndEscapeDismissTheSheet() {
            let sheet = open("Media")
            mouseClick(findChild(sheet, "sheetDone"))
            tryCompare(shell, "closes", 1)
            compare(toolbar.activeSheetId(), "")
            compare(shell.shell.sheet.kind, undefined)
            shell.openCategory("Media")
            const popup = findChild(root, "sheetPopup")
            tryVerify(() => popup.opened)
            keyClick(Qt.Key_Escape)
            tryCompare(shell, "closes", 2)
        }

        function test_systemDataBucketsOpenOnTheirFiles() {
            const sheet = open("SystemData")
            tryVerify(() => !sheet.model.fetching)
            const list = findChild(sheet, "bucketList")
            tryCompare(list, "count", 3)
            // Equal totals: the local snapshots before the Trash.
            compare(sheet.model.buckets[0].bucket, "OtherSystem")
            compare(sheet.model.buckets[1].bucket, "TimeMachineLocal")
            compare(sheet.model.buckets[2].bucket, "Trash")
            sheet.model.toggle("Trash")
            tryVerify(() => sheet.model.bucket("Trash").rows.length === 50)
            compare(sheet.model.bucket("Trash").itemsText, "60 items")
        }

        function test_developerCachesListAHundredPaths() {
            const sheet = open("DevCache")
            tryVerify(() => !sheet.model.fetching)
            const list = findChild(sheet, "pathList")
            tryCompare(list, "count", 100)
            verify(!findChild(sheet, "sectionFetch").visible)
            compare(findChild(sheet, "shareTile").value.endsWith("%"), true)
            const first = list.itemAtIndex(0)
            compare(findChild(first, "pathSymbol").symbol, "folder.fill")
            verify(findChild(first, "pathHairline").visible)
            const last = list.itemAtIndex(99)
            verify(!findChild(last, "pathHairline").visible)
            compare(findChild(last, "pathText").elide, Text.ElideMiddle)
        }

        function test_noScanReadsNothingHere() {
            const sheet = open("Documents", "noscan")
            compare(findChild(sheet, "emptyText").text, "Nothing here in this scan.")
            verify(findChild(sheet, "emptyCard").visible)
            verify(!findChild(sheet, "statTiles").visible)
            verify(!findChild(sheet, "sectionTitle").visible)
        }

        function test_reduceMotionMovesRowsWithoutTheSpring() {
            const sheet = open("DevCache")
            tryVerify(() => !sheet.model.fetching)
            const list = findChild(sheet, "pathList")
            verify(list.animated)
            verify(list.move.enabled)
            Motion.reduceMotion = true
            verify(!list.animated)
            verify(!list.move.enabled)
            verify(!list.displaced.enabled)
            verify(!findChild(sheet, "bucketList").move.enabled)
        }
    }
}
