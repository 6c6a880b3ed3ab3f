// Unused items: each with its last sign of use, its signal count (its kind on
// hover) and its size.
import QtQuick
import QtQuick.Layouts
import Velmora
import QtQuick.Controls.Basic

RowList {
    id: unusedBlock
    property var block: ({})
    // Handed to the explain buttons of the rows.
    property var appState: null
    model: block.rows || []
    delegate: ListRow {
        id: listRowDelegate
        required property var modelData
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
