// The disk meter's legend: one dot and short name per segment, wrapping,
// each with the category's full name and size as its tooltip.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Shell

WrapLayout {
    id: legend
    property var segments: []  // untyped: a JavaScript array
    spacing: 10
    lineSpacing: 4

    Repeater {
        model: legend.segments
        Row {
            id: legendItem
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "legendItem"
            readonly property string name: MenuBarPanelRules.shortNameText(modelData.category)
            readonly property string tip: MenuBarPanelRules.segmentLabelText(modelData.category, modelData.bytes)
            spacing: 4
            HoverHandler { id: itemHover }
            ToolTip.visible: itemHover.hovered && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 400
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: legendItem.modelData.category === ""
                       ? Qt.rgba(Theme.colors.fg3.r, Theme.colors.fg3.g, Theme.colors.fg3.b, 0.6 * Theme.colors.fg3.a)
                       : Theme.categoryColor(legendItem.modelData.category)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.name
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
    }
}
