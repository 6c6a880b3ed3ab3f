// One key figure of the Trash page: its label, its value as plain text (the
// hero tile larger), and an optional pill with its tooltip.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

Rectangle {
    id: tile
    property string label
    property string value
    property bool hero: false
    property string pillText: ""
    property string pillTone: "grey"
    property string pillSymbol: ""
    property string pillTooltip: ""

    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.line

    Column {
        id: column
        x: 14
        y: 14
        width: tile.width - 28
        spacing: 6
        Text {
            text: tile.label.toUpperCase()
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
        Row {
            spacing: 8
            Text {
                objectName: "tileValue"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.value
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font: tile.hero ? Theme.fonts.hero : Theme.fonts.kpi
            }
            Pill {
                objectName: "tilePill"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.pillText !== ""
                text: tile.pillText
                tone: tile.pillTone
                systemImage: tile.pillSymbol
                HoverHandler { id: pillHover }
                ToolTip.visible: pillHover.hovered && tile.pillTooltip !== ""
                ToolTip.text: tile.pillTooltip
            }
        }
    }
}
