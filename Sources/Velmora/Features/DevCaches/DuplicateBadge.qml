// The mark on a model whose weights other tools store too: a warning pill
// "Also in …" that opens the "Keep one" menu, one "Keep in <tool>" per tool
// of the group (the row's own included); choosing one unticks the group and
// ticks the copies that can go while that tool's copy stays.
import QtQuick
import QtQuick.Controls.Basic
import QtQml
import Velmora.Design
import Velmora.Features.DevCaches

AbstractButton {
    id: badge
    property var entry: ({})  // untyped: a JavaScript object
    property DevCachesModel pageModel
    readonly property alias menu: menu
    objectName: "duplicateBadge"
    hoverEnabled: true
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: badge.entry.badgeLabel || ""
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: qsTr("The same weights are stored by more than one tool. Pick which copy to keep.")
    ToolTip.delay: 600

    contentItem: Pill {
        objectName: "duplicateLabel"
        tone: "warn"
        systemImage: "doc.on.doc"
        text: badge.entry.badgeLabel || ""
    }
    background: null

    onClicked: menu.visible ? menu.close() : menu.popupAt(badge, Qt.point(0, badge.height + 4))

    PointerMenu {
        id: menu
        objectName: "keepOneMenu"
        ClosureMenuItem {
            objectName: "keepOneTitle"
            text: qsTr("Keep one")
            enabled: false
        }
        Instantiator {
            model: badge.entry.keepOptions || []
            delegate: ClosureMenuItem {
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "keepIn"
                text: modelData.title
                handler: function() { Qt.callLater(badge.pageModel.keepIn, badge.entry.path, modelData.detectorName) }
            }
            onObjectAdded: (index, object) => menu.insertItem(index + 1, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
