// The menu of a listed folder, opened at the pointer: open it in the Storage
// Map, then reveal it. One menu serves a card; `openFor` names the row's folder.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Platform
import Velmora.Design

PointerMenu {
    id: menu
    objectName: "folderRowMenu"
    property string path: ""
    signal investigate(string path)

    function openFor(folder, item, point) {
        menu.path = folder
        menu.popupAt(item, point)
    }

    ClosureMenuItem {
        objectName: "investigateItem"
        text: qsTr("Investigate in Storage Map")
        handler: () => menu.investigate(menu.path)
    }
    ClosureMenuItem {
        objectName: "revealItem"
        text: RowActionTexts.reveal
        handler: () => FileManagerReveal.reveal(menu.path)
    }
}
