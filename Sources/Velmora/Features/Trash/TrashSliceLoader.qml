// The loader of one slice of the Trash page's cards. It holds the slice's row
// and the page's model and figures; the slice reaches it as its parent.
import QtQuick
import Velmora.Features.Trash

Loader {
    property var row: ({})  // untyped: a JavaScript object
    property TrashPageModel pageModel
    property var figures: ({})  // untyped: a JavaScript object
}
