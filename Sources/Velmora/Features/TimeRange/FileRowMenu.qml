// The menu of a listed file, opened at the pointer: reveal it, preview it,
// investigate its folder and, when the card offers it, add it to the plan
// ("Add to Plan") or open a plan of it at once ("Review & reclaim") after a
// divider; a file that is never reclaimed (`offersPlan` false) gets neither.
// One menu serves a card; `openFor` names the row's file.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Platform
import Velmora.Design
import Velmora.Features.QuickLook

PointerMenu {
    id: menu
    objectName: "fileRowMenu"
    property string path: ""
    property bool withAdd: false
    property bool opensPlan: false
    // False for the row of a file that is never reclaimed.
    property bool offersPlan: true
    signal investigate(string path)
    signal addToPlan(string path)

    function openFor(file, item, point) {
        menu.path = file
        menu.popupAt(item, point)
    }

    ClosureMenuItem {
        objectName: "revealItem"
        text: RowActionTexts.reveal
        handler: () => FileManagerReveal.reveal(menu.path)
    }
    ClosureMenuItem {
        objectName: "quickLookItem"
        text: qsTr("Preview")
        handler: () => QuickLookController.show(menu.path)
    }
    ClosureMenuItem {
        objectName: "investigateItem"
        text: qsTr("Investigate Folder")
        handler: () => menu.investigate(menu.path)
    }
    MenuSeparator {
        id: divider
        objectName: "addDivider"
        visible: menu.offersPlan
        height: visible ? implicitHeight : 0
    }
    ClosureMenuItem {
        id: addItem
        objectName: "addItem"
        visible: menu.offersPlan
        height: visible ? implicitHeight : 0
        text: menu.opensPlan ? qsTr("Review & reclaim") : qsTr("Add to Plan")
        handler: () => menu.addToPlan(menu.path)
    }
    Component.onCompleted: {
        if (menu.withAdd) return
        menu.removeItem(addItem)
        menu.removeItem(divider)
    }
}
