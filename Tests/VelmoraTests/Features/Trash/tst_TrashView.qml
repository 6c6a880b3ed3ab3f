// The Trash page over scripted Trash models: placeholders before the first
// load, the key-figure tiles, the empty state, Empty Trash disabled without
// items, dismissing the notice, the unreadable card without a button, names
// of markup shown as written, folders with the folder symbol, and the sheet:
// open it counts as a modal popup, Escape cancels.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Trash
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: worldComponent; TrashWorld {} }
    Component { id: viewComponent; TrashView { anchors.fill: parent } }

    TestCase {
        name: "TrashView"
        when: windowShown

        property var world: null

        function init() { world = createTemporaryObject(worldComponent, root) }

        function page(state) {
            const view = createTemporaryObject(viewComponent, root, { "trash": world.trash(state) })
            waitForRendering(view)
            return view
        }

        function test_beforeTheFirstLoad() {
            const view = page("loading")
            tryVerify(function() { return view.pageModel.isLoading })
            verify(findChild(view, "largestPlaceholders").visible)
            verify(findChild(view, "noVelmoraItems").visible)
            compare(findChild(view, "inTrashValue").text, "-")
            verify(findChild(view, "inTrashTile").hero)
            verify(!findChild(view, "emptyButton").enabled)
            verify(!findChild(view, "refreshButton").enabled)
        }

        function test_theKeyFiguresAreKeyFigureTiles() {
            const view = page("full")
            tryVerify(function() { return view.pageModel.hasLoaded })
            const hero = findChild(view, "inTrashTile")
            verify(hero.hero)
            compare(findChild(hero, "caption").text, "In the Trash")
            verify(!findChild(hero, "tileInfo").visible)
            compare(findChild(view, "inTrashValue").text, "17.00 GB")
            const items = findChild(view, "itemsTile")
            verify(!items.hero)
            compare(findChild(items, "itemsValue").text, "120")
            const disks = findChild(items, "disksPill")
            verify(disks.visible)
            compare(disks.text, "2 disks")
            const velmora = findChild(view, "velmoraTile")
            compare(findChild(velmora, "restorablePill").text, "2 restorable")
            compare(findChild(velmora, "restorablePill").tone, "ok")
            // Plain figures: nothing rolls on this page.
            verify(!findChild(hero, "kpiBytes").visible)
            verify(findChild(hero, "kpiFigure").visible)
        }

        // The figures, the notice and the rows arrive after the page was
        // made; the page still shows its title and its buttons.
        function test_thePageOpensAtItsTop_data() {
            return [{ tag: "full", state: "full" }, { tag: "notice", state: "restored" },
                    { tag: "unreadable", state: "unreadable" }, { tag: "long", state: "long" }]
        }
        function test_thePageOpensAtItsTop(data) {
            const view = page(data.state)
            tryVerify(function() { return view.pageModel.hasLoaded && !view.pageModel.isLoading })
            waitForRendering(view)
            compare(findChild(view, "pageHeader").mapToItem(view, 0, 0).y, 22)
        }

        function test_anEmptyTrash() {
            const view = page("empty")
            tryVerify(function() { return view.pageModel.hasLoaded })
            const empty = findChild(view, "largestEmpty")
            verify(empty.visible)
            compare(empty.title, "The Trash is empty")
            compare(empty.message, "")
            verify(!findChild(view, "largestPlaceholders").visible)
            verify(!findChild(view, "emptyButton").enabled)
            verify(findChild(view, "refreshButton").enabled)
        }

        function test_dismissingTheNotice() {
            const view = page("restored")
            const banner = findChild(view, "noticeBanner")
            tryVerify(function() { return banner.visible })
            compare(findChild(banner, "noticeText").text, "node_modules is back where it was.")
            mouseClick(findChild(banner, "dismissNotice"))
            tryVerify(function() { return !banner.visible })
            compare(view.pageModel.banner.shown, false)
            view.pageModel.dismissNotice()
            compare(view.pageModel.banner.shown, false)
        }

        function test_theUnreadableCardHasNoButton() {
            const view = page("unreadable")
            const card = findChild(view, "unreadableCard")
            tryVerify(function() { return card.visible })
            compare(findChild(card, "unreadableTitle").text, "Your home Trash cannot be read")
            verify(!findChild(card, "fullDiskAccessButton").visible)
        }

        function test_aNameOfMarkupIsShownAsWritten() {
            const view = page("markup")
            tryVerify(function() { return view.pageModel.itemRows.length === 5 })
            let found = null
            for (let i = 0; i < 5; ++i) {
                const name = findChild(view.list.itemAtIndex(i), "itemName")
                if (name.text === "<b>x</b>") found = name
            }
            verify(found !== null)
            compare(found.textFormat, Text.PlainText)
        }

        // A folder shows the folder symbol in the page's ink, known from the
        // Trash model (the scripted entries do not exist on disk); a file
        // shows its type's icon.
        function test_foldersShowTheFolderSymbol() {
            const view = page("full")
            tryVerify(function() { return view.pageModel.itemRows.length === 5 })
            const icons = {}
            for (let i = 0; i < 5; ++i) {
                const row = view.list.itemAtIndex(i)
                icons[findChild(row, "itemName").text] = findChild(row, "fileIcon").source.toString()
            }
            for (const folder of ["node_modules", "target", ".cache-gradle"])
                verify(icons[folder].startsWith("image://symbol/folder?color=%23"), folder + ": " + icons[folder])
            verify(icons["old-backup.tar"].startsWith("image://fileicon/"), icons["old-backup.tar"])
        }

        // Rows are delegates of one list: those out of view are not made
        // until scrolled to, and a change to the Trash keeps the rows that stay.
        function test_aLongListStaysLazy() {
            const view = page("long")
            const list = view.list
            tryVerify(function() { return list.count === 5 + 1 + 302 })
            waitForRendering(view)
            verify(list.itemAtIndex(0) !== null)
            compare(list.itemAtIndex(list.count - 1), null)
            list.positionViewAtEnd()
            tryVerify(function() { return list.itemAtIndex(list.count - 1) !== null })
            const last = findChild(list.itemAtIndex(list.count - 1), "velmoraName")
            compare(last.text, "build-299")
            const kept = list.itemAtIndex(list.count - 2)
            view.pageModel.refresh()
            tryVerify(function() { return !view.pageModel.isLoading })
            compare(list.itemAtIndex(list.count - 2), kept)
        }

        function test_theCardsAroundTheRows() {
            const view = page("full")
            const list = view.list
            tryVerify(function() { return list.count === 5 + 1 + 2 })
            const head = list.itemAtIndex(5)
            verify(findChild(head, "velmoraCard") !== null)
            verify(!findChild(head, "noVelmoraItems").visible)
            verify(findChild(view, "largestCard").first)
        }

        function test_theSheetIsModalAndEscapeCancels() {
            const view = page("full")
            tryVerify(function() { return findChild(view, "emptyButton").enabled })
            mouseClick(findChild(view, "emptyButton"))
            verify(view.confirming)
            const sheet = findChild(view, "emptyTrashSheet")
            verify(sheet !== null)
            tryVerify(function() { return sheet.opened })
            verify(ModalPopups.anyOpen)
            compare(findChild(sheet, "sheetConfirm").text, "Empty Trash, " + findChild(sheet, "deletedForGood").value)
            verify(findChild(sheet, "undoStops").visible)
            keyClick(Qt.Key_Return)
            verify(view.confirming)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !view.confirming })
            tryVerify(function() { return !ModalPopups.anyOpen })
            verify(!view.pageModel.isEmptying)
        }
    }
}
