// Keeps a section page's lazy list at its top. A list keeps its first row
// where it is when its header changes height, so a header that grows once
// the page's figures arrive would push the page's title out of sight: a list
// at its top stays there until it is moved away from it (by the user or by
// the page), and follows its header again once back at its top.
import QtQuick

QtObject {
    id: keeper
    required property ListView list
    // The list shows its top.
    property bool atTop: true
    // Where the list was when it last moved: a list that moves and changes
    // its origin in one step (positionViewAtEnd) is moving away, not kept.
    property real movedTo: 0

    Component.onCompleted: movedTo = list.contentY

    readonly property Connections follows: Connections {
        target: keeper.list
        function onContentYChanged() {
            keeper.movedTo = keeper.list.contentY
            keeper.atTop = keeper.list.contentY <= keeper.list.originY - keeper.list.topMargin + 0.5
        }
        function onOriginYChanged() {
            if (keeper.atTop && keeper.list.contentY === keeper.movedTo)
                keeper.list.contentY = keeper.list.originY - keeper.list.topMargin
        }
    }
}
