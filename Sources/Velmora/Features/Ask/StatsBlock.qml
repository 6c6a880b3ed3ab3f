// A stats block: one tile per figure, in a row.
import QtQuick
import Velmora

Row {
    property var block: ({})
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
