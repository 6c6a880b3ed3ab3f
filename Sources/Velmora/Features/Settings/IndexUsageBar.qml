// The Index tab's two-part bar: the in-use capsule in the brand colour and,
// above half a percent of free pages, the free capsule taking the rest, 2
// points apart, 6 points high. Read by accessibility as one element.
import QtQuick
import Velmora.Design
import Velmora.State

Item {
    id: bar
    // The phase's content (share, showsFreePart, barLabel) and the model
    // whose geometry rule sizes the in-use part.
    property var content: ({})  // untyped: a JavaScript object
    property IndexMaintenanceModel model: null
    readonly property real share: content.share !== undefined ? content.share : 0
    readonly property real inUseWidth: model ? model.usageInUseWidth(share, width) : width

    implicitHeight: 6
    width: parent ? parent.width : 0
    Accessible.role: Accessible.Indicator
    Accessible.name: content.barLabel !== undefined ? content.barLabel : ""

    Rectangle {
        objectName: "inUsePart"
        width: bar.inUseWidth
        height: 6
        radius: 3
        color: Theme.colors.brand
    }
    Rectangle {
        objectName: "freePart"
        visible: bar.content.showsFreePart === true
        x: bar.inUseWidth + 2
        width: Math.max(bar.width - x, 0)
        height: 6
        radius: 3
        color: Theme.colors.fill
    }
}
