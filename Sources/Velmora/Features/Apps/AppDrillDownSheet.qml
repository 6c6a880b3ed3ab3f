// The sheet for one application, so far its name and the space it takes.
import QtQuick
import Velmora

SheetPanel {
    property var appState: null
    // {kind, id, title, bytes} of the open sheet.
    property var sheet: ({})
    title: sheet.title !== undefined ? sheet.title : ""
    line: sheet.bytes !== undefined ? Format.bytes(sheet.bytes) : ""
}
