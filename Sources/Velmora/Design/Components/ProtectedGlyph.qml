// The lock on a row that cannot be picked because of protection, or on a
// place that is never reclaimed: "lock.fill" at 10 pt in the faint text
// colour, centred in 16 × 16, with the tooltip "Not selectable: <reason>"
// (a caller may give its own text, or none when the row says it already).
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: glyph
    property string reason: ""
    property string help: qsTr("Not selectable: %1").arg(reason)

    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Protected")

    Image {
        anchors.centerIn: parent
        sourceSize.width: 10; sourceSize.height: 10
        source: SymbolImage.source("lock.fill", Theme.colors.fg3)
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && help !== ""
    ToolTip.text: glyph.help
    ToolTip.delay: 600
}
