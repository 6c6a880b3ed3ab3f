// The What's New card's secondary text button ("Skip", "Full notes"): plain
// text that takes `hover` while the pointer is over its padded label and dims
// to 0.7 while pressed. `content` replaces the text with a label of its own.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: control
    property color color: Theme.colors.fg2
    property color hover: Theme.colors.fg
    readonly property bool hovering: hoverHandler.hovered
    readonly property color textColor: hovering ? hover : color
    property Component content: null

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    topPadding: 6
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    opacity: pressed ? 0.7 : 1
    Accessible.name: text

    HoverHandler { id: hoverHandler }

    background: Item {}
    contentItem: ComponentHost {
        sourceComponent: control.content !== null ? control.content : plainLabel
    }

    Component {
        id: plainLabel
        Text {
            objectName: "label"
            text: control.text
            textFormat: Text.PlainText
            color: control.textColor
            font.family: Theme.fonts.body.family
            font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
            font.weight: Font.Medium
        }
    }
}
