// The coding-agent plugin card drawn from plain values: its header and one
// row per agent tool; the actions go out by the tool's raw id.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Card {
    id: card
    objectName: "agentPluginCard"
    property var rows: []  // untyped: a JavaScript array
    signal install(string tool)
    signal remove(string tool)
    signal dismiss(string tool)

    CardHeader {
        title: qsTr("Coding agent plugin")
        subtitle: qsTr("A quiet low-space note and /velmora:disk")
        info: qsTr("Installs the Velmora plugin in the agent. At session start it prints one line only when free space is below your Disk watch floor or agent leftovers from the last scan are large. It reads one small status file and never deletes anything. Remove takes it out again.")
    }
    Column {
        width: parent.width
        spacing: 8
        // Over the count, so that a state change keeps each row's item (and its hover).
        Repeater {
            model: card.rows.length
            AgentPluginRow {
                required property int index
                row: card.rows[index]
                onInstall: (tool) => card.install(tool)
                onRemove: (tool) => card.remove(tool)
                onDismiss: (tool) => card.dismiss(tool)
            }
        }
    }
}
