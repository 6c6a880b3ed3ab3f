// A stats block: one tile per figure, in a row.
import QtQuick
import Velmora.Design

Row {
    property var block: ({})  // untyped: a JavaScript object
    spacing: 8
    Repeater {
        model: parent.block.tiles || []
        StatTile {
            required property var modelData
            objectName: "statTile"
            label: modelData.label
            value: modelData.value
        }
    }
}
