// Developer-cache locations: each with its detector, its safety tier and its
// size (the totals are not drawn).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import QtQuick.Controls.Basic

RowList {
    id: devCachesBlock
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
            PathRow { appState: devCachesBlock.appState; Layout.fillWidth: true; row: listRowDelegate.modelData.row }
            Pill {
                objectName: "tierPill"
                text: listRowDelegate.modelData.tier
                tone: listRowDelegate.modelData.tone
                HoverHandler { id: tierHover }
                ToolTip.visible: tierHover.hovered
                ToolTip.text: listRowDelegate.modelData.help
                ToolTip.delay: 600
            }
            SizeColumn { text: listRowDelegate.modelData.sizeText }
        }
    }
}
