// The Trash page's lazy list. It holds the page's model, figures and column,
// which its header and rows read through their ListView.view, and hands the
// header's Empty Trash back.
import QtQuick
import Velmora.Design
import Velmora.Features.Trash

ListView {
    id: list
    property TrashPageModel pageModel
    property var figures: ({})  // untyped: a JavaScript object
    property real columnX: 0
    property real columnWidth: 0
    signal emptyRequested()

    ListTopKeeper { list: list }
}
