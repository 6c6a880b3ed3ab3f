// Keeps a section page's lazy list at its top. A list keeps its first row
// where it is when its header changes height, so a header that grows once
// the page's figures arrive would push the page's title out of sight: a list
// at its top stays there until it is moved away from it (by the user or by
// the page), and follows its header again once back at its top. A list also
// moves its content itself when its header grows while its rows are laid
// out, in the same step as its origin changes: that move is the list's own,
// not a move away, and the top is put back once the list is done.
import QtQuick

QtObject {
    id: keeper
    required property ListView list
    // The list shows its top.
    property bool atTop: true
    // The list's origin as last seen: a move is judged against the top the
    // list had before an origin change it has not yet announced.
    property real origin: 0
    // Where the list was when it last moved: a list that has moved down by
    // the time its origin changes (positionViewAtEnd) is moving away, not kept.
    property real movedTo: 0
    // The origin changed while the list was kept at its top: until the list
    // is done, its own moves do not take it away from its top.
    property bool following: false

    Component.onCompleted: {
        origin = list.originY
        movedTo = list.contentY
    }

    function top() {
        return keeper.list.originY - keeper.list.topMargin
    }
    // Back at the top once the list's own moves of the same step are over,
    // unless the user took hold of it meanwhile.
    function settle() {
        if (!keeper.following) return
        keeper.following = false
        if (keeper.list.moving) return
        if (keeper.list.contentY !== keeper.top()) keeper.list.contentY = keeper.top()
        keeper.movedTo = keeper.list.contentY
        keeper.atTop = true
    }

    readonly property Connections follows: Connections {
        target: keeper.list
        function onContentYChanged() {
            if (keeper.following && !keeper.list.moving) return
            keeper.following = false
            keeper.movedTo = keeper.list.contentY
            keeper.atTop = keeper.list.contentY <= keeper.origin - keeper.list.topMargin + 0.5
        }
        function onOriginYChanged() {
            keeper.origin = keeper.list.originY
            if (keeper.list.moving) return
            if (!keeper.following && !(keeper.atTop && keeper.list.contentY <= keeper.movedTo + 0.5)) return
            keeper.following = true
            keeper.list.contentY = keeper.top()
            keeper.movedTo = keeper.list.contentY
            Qt.callLater(keeper.settle)  // qmllint disable type
        }
    }
}
