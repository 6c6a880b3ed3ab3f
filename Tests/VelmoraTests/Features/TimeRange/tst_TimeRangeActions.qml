// The row actions in a window: the folder explain button's drill closes its
// popover before the Storage Map opens the folder; the period button opens
// only when its caller's flag turns true (by the button's request or by the
// caller) and a press outside asks for false; the folder menu reveals the
// path as given; the day list opens one explanation at a time; each explain
// popover's arrow points at its button.
import QtQuick
import QtTest
import Velmora.Features.Explain
import Velmora.Features.TimeRange
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 900

    AnswerWorld { id: world }
    Component { id: spyComponent; SignalSpy {} }

    // The folders the state was asked to investigate, and whether the button's
    // popover was still open at the call.
    QtObject {
        id: investigations
        property var investigated: []
        property bool popoverOpenWhenInvestigated: true
        property var button: null
    }
    Connections {
        target: world.state
        function onInvestigating(folder) {
            investigations.popoverOpenWhenInvestigated = investigations.button ? investigations.button.presented : true
            investigations.investigated = investigations.investigated.concat([folder])
        }
    }

    Component {
        id: folderButtonComponent
        ExplainFolderButton { x: 20; y: 20; path: "/home/u/Movies" }
    }
    Component {
        id: periodButtonComponent
        ExplainPeriodButton { x: 20; y: 20; title: "Tue, Mar 5" }
    }
    Component {
        id: folderMenuComponent
        FolderRowMenu {}
    }
    Component {
        id: dayListComponent
        DayListCard {
            width: 900
            texts: ({ title: "By day", info: "", count: "2 days", scale: 2e6, showOnly: "Show only this day",
                      showOnlyMenu: "Show Only This Day", narrowHelp: "" })
            rows: [0, 1].map(i => ({ start: 1000 - i, label: "Row " + i, bytes: "1 MB", allocSize: 1e6,
                                     selected: false, segments: [], categories: [], folders: [],
                                     topFolder: "", files: "1 files", subject: "Row " + i }))
        }
    }

    TestCase {
        name: "TimeRangeActions"
        when: windowShown

        function test_folderDrillClosesThenInvestigates() {
            const button = createTemporaryObject(folderButtonComponent, root, { appState: world.state })
            investigations.button = button
            investigations.investigated = []
            compare(button.Accessible.name, "Explain Movies with AI")
            mouseClick(button)
            tryVerify(() => button.presented)
            button.popover.panel.drillRequested("/home/u/Movies/2024")
            compare(investigations.investigated, ["/home/u/Movies/2024"])
            compare(investigations.popoverOpenWhenInvestigated, false)
            verify(!button.presented)
        }

        function test_periodButtonFollowsItsCaller() {
            const button = createTemporaryObject(periodButtonComponent, root, { presented: false })
            const popover = findChild(button, "explainPeriodPopover")
            let asked = 0, dismissed = 0
            button.presentRequested.connect(() => ++asked)
            button.dismissed.connect(() => { ++dismissed; button.presented = false })
            // Pressing asks; nothing opens until the caller says so: the press
            // is handled at once, and the popover was never asked to show.
            const shows = createTemporaryObject(spyComponent, root, { target: popover, signalName: "aboutToShow" })
            mouseClick(button)
            compare(asked, 1)
            compare(shows.count, 0)
            verify(!popover.visible)
            verify(!popover.opened)
            button.presented = true
            tryVerify(() => popover.visible)
            // A press outside closes it and asks the caller for false.
            mouseClick(root, root.width - 10, root.height - 10)
            tryVerify(() => !popover.visible)
            compare(dismissed, 1)
            verify(!button.presented)
            // The caller alone opens it again.
            button.presented = true
            tryVerify(() => popover.visible)
            button.presented = false
            tryVerify(() => !popover.visible)
            compare(dismissed, 1)
        }

        // Each explain popover's arrow stands under the middle of its button,
        // also when the period's popover opens leftwards at the window's edge;
        // the panel starts below the arrow.
        function test_thePopoversPointAtTheirButtons_data() {
            return [
                {tag: "a folder", period: false, x: 20},
                {tag: "a period with room on the right", period: true, x: 20},
                {tag: "a period at the right edge", period: true, x: 960},
            ]
        }
        function test_thePopoversPointAtTheirButtons(data) {
            const button = data.period
                ? createTemporaryObject(periodButtonComponent, root, { x: data.x, presented: true })
                : createTemporaryObject(folderButtonComponent, root, { x: data.x, appState: world.state })
            if (!data.period) mouseClick(button)
            const popover = data.period ? findChild(button, "explainPeriodPopover") : button.popover
            tryVerify(() => popover.opened)
            const arrow = findChild(popover.background, "popoverArrow")
            verify(arrow.visible)
            const middle = button.mapToItem(root, button.width / 2, 0).x
            const tip = arrow.mapToItem(root, arrow.width / 2, arrow.height / 2).x
            verify(Math.abs(tip - middle) < 1, tip + " under " + middle)
            compare(data.x > 500, popover.x < 0)
            compare(popover.topPadding, 6)
            popover.close()
            tryVerify(() => !popover.visible)
        }

        function test_folderMenuRevealsThePathAsGiven() {
            const menu = createTemporaryObject(folderMenuComponent, root)
            const investigated = []
            menu.investigate.connect(p => investigated.push(p))
            menu.path = "/home/u/My Movies"
            menu.itemAt(1).triggered()
            compare(world.revealed[world.revealed.length - 1], "file:///home/u/My Movies")
            menu.itemAt(0).triggered()
            compare(investigated, ["/home/u/My Movies"])
        }

        function test_dayListExplainsOneBucketAtATime() {
            const card = createTemporaryObject(dayListComponent, root)
            const buttons = []
            function collect(item) {
                if (item.objectName === "dayExplain") buttons.push(item)
                for (let i = 0; i < item.children.length; ++i) collect(item.children[i])
            }
            collect(card)
            compare(buttons.length, 2)
            buttons[0].presentRequested()
            compare(card.explaining, 1000)
            verify(buttons[0].presented)
            buttons[1].presentRequested()
            compare(card.explaining, 999)
            verify(!buttons[0].presented)
            verify(buttons[1].presented)
        }
    }
}
