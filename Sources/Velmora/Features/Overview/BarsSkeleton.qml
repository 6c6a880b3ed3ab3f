// The bar cards' placeholder while the scan's results load: five rows of a
// label block, a bar block at most 260 - 40 × i wide and a value block.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Column {
    spacing: 12
    Repeater {
        model: 5
        RowLayout {
            id: rowLayoutDelegate
            required property int index
            width: parent.width
            spacing: 10
            ShimmerBlock { Layout.preferredWidth: 90; Layout.preferredHeight: 11; cornerRadius: 5 }
            ShimmerBlock {
                Layout.fillWidth: true
                Layout.maximumWidth: 260 - 40 * rowLayoutDelegate.index
                Layout.preferredHeight: 14
                cornerRadius: 5
            }
            Item { Layout.fillWidth: true }
            ShimmerBlock { Layout.preferredWidth: 50; Layout.preferredHeight: 11; cornerRadius: 5 }
        }
    }
}
