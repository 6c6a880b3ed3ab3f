// A section page's lazy list with its top keeper: a list at its top keeps
// showing its top when its header grows or shrinks after the list was made,
// with or without a top margin; a list moved away from its top stays where it
// was moved, and follows the header again once back at its top; a move the
// list makes itself right after its origin changed keeps its top.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 600
    height: 400

    Component {
        id: listComponent
        ListView {
            id: list
            readonly property ListTopKeeper keeper: ListTopKeeper { list: list }
            property real headerHeight: 40
            // What a list does itself right after its origin changed when
            // its header grows while rows are laid out: it moves its content
            // by part of the change.
            property real ownMove: 0
            readonly property Connections ownMoves: Connections {
                target: list
                function onOriginYChanged() { if (list.ownMove !== 0) list.contentY += list.ownMove }
            }
            anchors.fill: parent
            model: 30
            header: Rectangle {
                objectName: "listHeader"
                width: 600
                height: list.headerHeight
            }
            delegate: Rectangle {
                required property int index
                width: 600
                height: 50
            }
        }
    }

    TestCase {
        name: "ListTopKeeper"
        when: windowShown

        function headerTop(list) {
            return findChild(list, "listHeader").mapToItem(list, 0, 0).y
        }

        function test_atItsTopItStaysThere_data() {
            return [
                { tag: "grows", margin: 0, height: 460 },
                { tag: "grows with a top margin", margin: 22, height: 460 },
                { tag: "grows past the view", margin: 22, height: 1900 },
                { tag: "shrinks", margin: 22, height: 10 },
            ]
        }
        function test_atItsTopItStaysThere(data) {
            const list = createTemporaryObject(listComponent, root, { topMargin: data.margin })
            waitForRendering(list)
            compare(headerTop(list), data.margin)
            list.headerHeight = data.height
            waitForRendering(list)
            compare(headerTop(list), data.margin)
            verify(list.keeper.atTop)
        }

        // The list's own move after the origin changed does not take it
        // away from its top; a move of the user's afterwards does.
        function test_theListsOwnMoveAfterAnOriginChangeKeepsTheTop() {
            const list = createTemporaryObject(listComponent, root, { topMargin: 22, ownMove: 68 })
            waitForRendering(list)
            list.headerHeight = 160
            waitForRendering(list)
            compare(headerTop(list), 22)
            verify(list.keeper.atTop)
            tryVerify(() => !list.keeper.following)
            list.ownMove = 0
            list.contentY = list.contentY + 300
            verify(!list.keeper.atTop)
            list.headerHeight = 40
            waitForRendering(list)
            verify(!list.keeper.atTop)
        }

        function test_movedAwayItStaysWhereItWas() {
            const list = createTemporaryObject(listComponent, root, { topMargin: 22 })
            waitForRendering(list)
            list.contentY = list.contentY + 300
            verify(!list.keeper.atTop)
            const before = headerTop(list)
            list.headerHeight = 140
            waitForRendering(list)
            compare(headerTop(list), before - 100)
            // Back at the top, it follows the header again.
            list.contentY = list.originY - list.topMargin
            verify(list.keeper.atTop)
            list.headerHeight = 40
            waitForRendering(list)
            compare(headerTop(list), 22)
        }
    }
}
