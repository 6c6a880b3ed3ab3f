// The day list card over plain rows: the selected row's look and the missing
// narrow button, the selected week's menu with "Show Only This Week" disabled, ten rows then "Show all 11" and "Show fewer" with the bars'
// scale unchanged, the rows opened at first applied once, and open rows kept
// by their bucket start when the rows change and come back.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.TimeRange

Item {
    id: root
    width: 1000
    height: 1200

    function rows(count, selectedIndex) {
        const out = []
        for (let i = 0; i < count; ++i)
            out.push({ start: 1000 - i, label: "Row " + i, bytes: (i + 1) + " MB", allocSize: (i + 1) * 1e6,
                       selected: i === selectedIndex, segments: [{ id: "media", value: (i + 1) * 1e6, color: "red" }],
                       categories: [], folders: [{ path: "/h/a", short: "~/a", bytes: "1 MB" }],
                       topFolder: "a", files: "3 files" })
        return out
    }
    Component {
        id: cardComponent
        DayListCard {
            width: 900
            texts: ({ title: "By week", info: "", count: "3 weeks", scale: 11e6, showOnly: "Show only this week",
                      showOnlyMenu: "Show Only This Week", narrowHelp: "Narrow the range to this week" })
        }
    }

    TestCase {
        name: "DayListCard"
        when: windowShown

        function rowItems(card) {
            const out = []
            for (let i = 0; i < card.children.length; ++i)
                if (card.children[i].objectName === "dayRow") out.push(card.children[i])
            return out
        }

        function test_selectedRow() {
            const card = createTemporaryObject(cardComponent, root, { rows: rows(3, 1) })
            const items = rowItems(card)
            compare(items.length, 3)
            const label = findChild(items[1], "dayLabel")
            compare(label.color, Theme.colors.accentText)
            compare(findChild(items[0], "dayLabel").color, Theme.colors.fg)
            verify(items[1].selected)
            // Opened, the selected row offers no narrowing; another row does.
            card.toggle(items[1].row.start)
            card.toggle(items[0].row.start)
            verify(!findChild(items[1], "showOnlyButton").visible)
            verify(findChild(items[0], "showOnlyButton").visible)
            // Its narrow button hands the bucket's start to the page.
            const picked = []
            card.select.connect(start => picked.push(start))
            const narrow = findChild(items[0], "showOnlyButton")
            waitForRendering(card)
            mouseClick(narrow, narrow.width / 2, narrow.height / 2)
            tryCompare(picked, "length", 1)
            compare(picked[0], 1000)
        }

        // The selected week: highlighted, its label in the accent, the
        // selected trait, no narrow button, and in its menu "Show Only This
        // Week" disabled (another row's enabled).
        function test_theSelectedWeeksMenu() {
            const card = createTemporaryObject(cardComponent, root, { rows: rows(3, 1) })
            const items = rowItems(card)
            const button = findChild(items[1], "dayRowButton")
            verify(button.Accessible.selected)
            verify(!findChild(items[0], "dayRowButton").Accessible.selected)
            verify(findChild(items[1], "daySelection").color.a > 0)
            compare(findChild(items[0], "daySelection").color.a, 0)
            compare(findChild(items[1], "dayLabel").color, Theme.colors.accentText)
            card.toggle(items[1].row.start)
            verify(!findChild(items[1], "showOnlyButton").visible)

            const picked = []
            card.select.connect(start => picked.push(start))
            for (const at of [1, 0]) {
                const menu = findChild(items[at], "dayRowMenu")
                const rowButton = findChild(items[at], "dayRowButton")
                waitForRendering(card)
                mouseClick(rowButton, rowButton.width / 2, rowButton.height / 2, Qt.RightButton)
                tryCompare(menu, "opened", true)
                const item = menu.itemAt(1)
                compare(item.text, "Show Only This Week")
                compare(item.enabled, at !== 1)
                menu.close()
                tryCompare(menu, "opened", false)
            }
            compare(picked.length, 0)
        }

        // An opened row's two headings in the tertiary colour (never the
        // text's default black); a bucket without top folders keeps its heading.
        function test_anOpenedRowsHeadings() {
            const made = rows(2, -1)
            made[1].folders = []
            const card = createTemporaryObject(cardComponent, root, { rows: made })
            const items = rowItems(card)
            for (const item of items) card.toggle(item.row.start)
            waitForRendering(card)
            for (const item of items) {
                for (const name of ["foldersHeading", "categoriesHeading"]) {
                    const heading = findChild(item, name)
                    verify(heading.visible)
                    compare(heading.color, Theme.colors.fg3)
                }
            }
            compare(findChild(items[0], "foldersHeading").text, "TOP FOLDERS")
            const folderLines = item => {
                const found = []
                const walk = node => {
                    for (let i = 0; i < node.children.length; ++i) {
                        if (node.children[i].objectName === "dayFolder") found.push(node.children[i])
                        walk(node.children[i])
                    }
                }
                walk(item)
                return found.length
            }
            compare(items.map(folderLines), [1, 0])
        }

        // No rows: no count pill, "Nothing arrived in this range." in its place.
        function test_noRows() {
            const card = createTemporaryObject(cardComponent, root, {
                rows: [], texts: ({ title: "By day", info: "", count: "", scale: 1, showOnly: "", showOnlyMenu: "",
                                    narrowHelp: "" }) })
            waitForRendering(card)
            compare(rowItems(card).length, 0)
            verify(!findChild(card, "dayListCount").visible)
            const empty = findChild(card, "dayListEmpty")
            verify(empty.visible)
            compare(empty.text, "Nothing arrived in this range.")
        }

        function test_showAllAndFewer() {
            const ten = createTemporaryObject(cardComponent, root, { rows: rows(10, -1) })
            compare(rowItems(ten).length, 10)
            verify(!findChild(ten, "showAllButton").parent.visible)
            const card = createTemporaryObject(cardComponent, root, { rows: rows(11, -1) })
            compare(rowItems(card).length, 10)
            const button = findChild(card, "showAllButton")
            compare(button.text, "Show all 11")
            const track = findChild(rowItems(card)[0], "dayTrack")
            const scale = track.scale
            mouseClick(button)
            compare(rowItems(card).length, 11)
            compare(button.text, "Show fewer")
            compare(findChild(rowItems(card)[0], "dayTrack").scale, scale)
        }

        function test_openRowsByStart() {
            const card = createTemporaryObject(cardComponent, root, { rows: rows(3, -1), initiallyExpanded: [999] })
            verify(card.isExpanded(999))
            verify(!card.isExpanded(1000))
            // Narrowed to one row and widened again: the open row stays open.
            card.rows = rows(3, -1).slice(1, 2)
            verify(findChild(rowItems(card)[0], "dayDetails").visible)
            card.toggle(1000)
            card.rows = rows(3, -1)
            verify(card.isExpanded(999) && card.isExpanded(1000))
            verify(findChild(rowItems(card)[0], "dayDetails").visible)
            // The first opening is not applied again.
            card.initiallyExpanded = [998]
            verify(!card.isExpanded(998))
        }
    }
}
