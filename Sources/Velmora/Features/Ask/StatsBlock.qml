// A stats block: one tile per figure, in a row.
import QtQuick
import Velmora.Design

Row {
    property var block: ({})  // untyped: a JavaScript object
    spacing: 8
    Repeater {
        model: parent.block.tiles || []
        StatTile {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "statTile"
            label: modelData.label
            value: modelData.value
        }
    }
}
