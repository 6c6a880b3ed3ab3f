// The review sheet of a cleanup plan (and of an application's removal), so
// far the plan's size.
import QtQuick
import Velmora

SheetPanel {
    property var appState: null
    // {kind, id, title, bytes, itemCount} of the open sheet; the title names
    // the application of a removal.
    property var sheet: ({})
    implicitWidth: 560
    title: sheet.kind === "appRemoval" ? sheet.title : qsTr("Review cleanup")
    line: sheet.bytes !== undefined ? Format.bytes(sheet.bytes) : ""
}
