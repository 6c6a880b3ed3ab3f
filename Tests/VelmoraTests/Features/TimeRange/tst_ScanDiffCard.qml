// The change since the previous scan as drawn: a new folder's blue "new" and
// a gone folder's grey "gone", the gone folder's buttons off while its menu
// still opens and investigates; a live folder's Storage Map button
// investigates it; empty columns read "Nothing grew." and "Nothing shrank."
// under their titles in the tertiary colour and the header, or what the page
// names of the change no row lists; the note shown without an earlier scan opens its
// popover.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.TimeRange
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    AnswerWorld { id: world }

    function row(name, path, change, isNew, isGone) {
        return { name: name, path: path, change: change, thenNow: "", magnitude: 4e6, isNew: isNew, isGone: isGone }
    }

    Component {
        id: cardComponent
        ScanDiffCard { width: 860 }
    }
    Component {
        id: noteComponent
        ScanDiffUnavailableNote { x: 20; y: 20 }
    }

    TestCase {
        name: "ScanDiffCard"
        when: windowShown

        function rowsOf(card) {
            const out = []
            for (const column of ["grewColumn", "shrankColumn"]) {
                const found = findChild(card, column)
                for (let i = 0; i < found.children.length; ++i)
                    if (found.children[i].objectName === "diffRow") out.push(found.children[i])
            }
            return out
        }

        // The bytes a reclaim moved into the Trash are named under the header,
        // and only when there are some.
        function test_theReclaimNote() {
            const card = createTemporaryObject(cardComponent, root, { diff: {
                subtitle: "+2.10 MB vs May 3", info: "", scale: 4e6, grew: [], shrank: [],
                reclaimNote: "1.07 GB moved to the Trash by a reclaim, not growth" } })
            waitForRendering(card)
            const note = findChild(card, "reclaimNote")
            verify(note.visible)
            compare(note.text, "1.07 GB moved to the Trash by a reclaim, not growth")
            card.diff = { subtitle: "", info: "", scale: 1, grew: [], shrank: [] }
            verify(!findChild(card, "reclaimNote").visible)
        }

        function test_newAndGoneFolders() {
            const card = createTemporaryObject(cardComponent, root, { diff: {
                subtitle: "\u22121.05 MB vs May 3", info: "", scale: 4e6,
                grew: [row("grow", "/h/grow", "+4.19 MB", false, false), row("fresh", "/h/fresh", "+2.10 MB", true, false)],
                shrank: [row("old", "/h/old", "\u22123.15 MB", false, true), row("/", "/", "\u22121.00 MB", false, false)] } })
            const investigated = []
            card.investigate.connect(p => investigated.push(p))
            waitForRendering(card)
            const rows = rowsOf(card)
            compare(rows.map(r => findChild(r, "diffName").text), ["grow", "fresh", "old", "/"])
            compare(rows.map(r => findChild(r, "newPill").visible), [false, true, false, false])
            compare(rows.map(r => findChild(r, "gonePill").visible), [false, false, true, false])
            compare(findChild(rows[1], "newPill").tone, "blue")
            compare(findChild(rows[2], "gonePill").tone, "grey")
            compare(rows.map(r => findChild(r, "diffButtons").enabled), [true, true, false, true])
            compare(["grewColumn", "shrankColumn"].map(c => findChild(findChild(card, c), "diffEmpty").visible),
                    [false, false])

            // A gone folder's buttons do nothing; its menu still investigates it.
            const goneMap = findChild(rows[2], "showInStorageMap")
            mouseClick(goneMap, goneMap.width / 2, goneMap.height / 2)
            compare(investigated, [])
            const line = findChild(rows[2], "diffLine")
            mouseClick(line, 10, line.height / 2, Qt.RightButton)
            const menu = findChild(card, "folderRowMenu")
            tryCompare(menu, "opened", true)
            compare(menu.itemAt(0).text, "Investigate in Storage Map")
            verify(menu.itemAt(0).enabled)
            menu.itemAt(0).triggered()
            compare(investigated, ["/h/old"])
            menu.close()
            tryCompare(menu, "opened", false)

            const liveMap = findChild(rows[0], "showInStorageMap")
            mouseClick(liveMap, liveMap.width / 2, liveMap.height / 2)
            compare(investigated, ["/h/old", "/h/grow"])
        }

        function test_emptyColumns() {
            const card = createTemporaryObject(cardComponent, root, { diff: {
                subtitle: "+0 B vs previous", info: "Folders whose size changed.", scale: 1, grew: [], shrank: [] } })
            waitForRendering(card)
            compare(rowsOf(card).length, 0)
            const texts = ["grewColumn", "shrankColumn"].map(c => findChild(findChild(card, c), "diffEmpty"))
            compare(texts.map(t => t.visible), [true, true])
            compare(texts.map(t => t.text), ["Nothing grew.", "Nothing shrank."])
            compare(texts[0].color, Theme.colors.fg3)
            const titles = ["grewColumn", "shrankColumn"].map(c => findChild(findChild(card, c), "columnTitle"))
            compare(titles.map(t => t.text), ["GREW", "SHRANK"])
            compare(titles.map(t => t.color), [Theme.colors.fg3, Theme.colors.fg3])
            compare(findChild(card, "headerTitle").text, "Since previous scan")
            verify(findChild(card, "headerInfo").visible)
        }

        // A column without rows shows what the page says of the change no
        // row lists, when it says something.
        function test_emptyColumnsNameTheUnlistedChange() {
            const card = createTemporaryObject(cardComponent, root, { diff: {
                subtitle: "+3.15 MB vs May 3", info: "", scale: 1, grew: [], shrank: [],
                grewEmpty: "+3.15 MB is in changes not listed.", shrankEmpty: "Nothing shrank." } })
            waitForRendering(card)
            const texts = ["grewColumn", "shrankColumn"].map(c => findChild(findChild(card, c), "diffEmpty"))
            compare(texts.map(t => t.visible), [true, true])
            compare(texts.map(t => t.text), ["+3.15 MB is in changes not listed.", "Nothing shrank."])
        }

        function test_theUnavailableNote() {
            const note = createTemporaryObject(noteComponent, root)
            const info = findChild(note, "scanDiffInfo")
            mouseClick(info, info.width / 2, info.height / 2)
            tryCompare(info.popover, "opened", true)
            compare(info.popover.shownParagraphs.length, 1)
            verify(info.popover.shownParagraphs[0].startsWith("Rescan the same folders later"))
            keyClick(Qt.Key_Escape)
            tryCompare(info.popover, "visible", false)
        }
    }
}
