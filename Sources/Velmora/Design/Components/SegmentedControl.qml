// Chooses one of a few values: options [{value, label}], the selected value
// (written on every press, the selected segment too) and the values whose
// segments are shown but cannot be pressed.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Rectangle {
    id: control
    property var options: []  // untyped: a JavaScript array
    property var selection  // untyped: any value of the options
    property var disabled: []  // untyped: a JavaScript array
    signal activated(var value)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: segments.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: 9
    color: Theme.colors.elevated
    border.width: 1
    border.color: Theme.colors.line

    Row {
        id: segments
        x: 2
        y: 2
        spacing: 0
        Repeater {
            model: control.options
            Item {
                id: segment
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "segment"
                readonly property bool isSelected: modelData.value === control.selection
                readonly property bool isDisabled: control.disabled.indexOf(modelData.value) >= 0
                readonly property bool hovering: hover.hovered && !isDisabled
                implicitWidth: label.implicitWidth + 20
                implicitHeight: label.implicitHeight + 8
                width: implicitWidth
                height: implicitHeight
                opacity: isDisabled ? 0.45 : 1
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.selected: isSelected
                Accessible.onPressAction: press()

                function press() {
                    if (isDisabled) return
                    control.selection = modelData.value
                    control.activated(modelData.value)
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 7
                    color: segment.isSelected ? Theme.colors.fill : "transparent"
                }
                GradientStroke {
                    anchors.fill: parent
                    radius: 7
                    lineWidth: 1
                    positions: [0, 0.5]
                    colors: [Qt.rgba(1, 1, 1, segment.isSelected ? 0.06 : 0), Qt.rgba(1, 1, 1, 0)]
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    color: segment.isSelected || segment.hovering ? Theme.colors.fg : Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    font.weight: segment.isSelected ? Font.Medium : Font.Normal
                }
                HoverHandler { id: hover }
                TapHandler { onTapped: segment.press() }
            }
        }
    }
}
