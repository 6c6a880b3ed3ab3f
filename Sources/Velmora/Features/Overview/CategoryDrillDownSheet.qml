// The sheet for one storage category, so far its title: the category's name.
import QtQuick
import Velmora

SheetPanel {
    property var appState: null
    // {kind, id, title, bytes} of the open sheet.
    property var sheet: ({})
    title: sheet.title !== undefined ? sheet.title : ""
}
