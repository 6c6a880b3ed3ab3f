// Unused items: each with its last sign of use, its signal count (its kind on
// hover) and its size.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import QtQuick.Controls.Basic

RowList {
    id: unusedBlock
    property var block: ({})  // untyped: a JavaScript object
    // Handed to the explain buttons of the rows.
    required property VelmoraAppState appState
    model: block.rows || []
    delegate: ListRow {
        id: listRowDelegate
        required property var modelData  // untyped: a row of a JavaScript array model
        required property int index
        first: index === 0
        RowLayout {
            width: parent.width
            spacing: 10
            PathRow { appState: unusedBlock.appState; Layout.fillWidth: true; row: listRowDelegate.modelData.row }
            Pill {
                objectName: "signalsPill"
                text: listRowDelegate.modelData.signals
                tone: "purple"
                HoverHandler { id: signalsHover }
                ToolTip.visible: signalsHover.hovered
                ToolTip.text: listRowDelegate.modelData.help
                ToolTip.delay: 600
            }
            SizeColumn { text: listRowDelegate.modelData.sizeText }
        }
    }
}
