// The filled call to action in an accent or a danger tone: a gradient plate
// with a top highlight, a lift under the pointer, 1 pt down while pressed and
// dimmed when disabled. Hover changes ease out unless motion is reduced. The
// label is the text with an optional symbol beside it, both white.
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic

AbstractButton {
    id: control
    property string tone: "accent"          // "accent" or "danger"
    // A symbol beside the text; trailing for a label that points on.
    property string symbol: ""
    property bool symbolTrailing: false
    // The inline loading mark before the text while a step it started runs.
    property bool loading: false
    property string loadingLabel: qsTr("Loading")
    property real buttonHeight: 30
    readonly property bool hovering: hover.hovered
    // 0 at rest, 1 under the pointer; the look blends between them.
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        objectName: "hoverBehavior"
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    implicitHeight: buttonHeight
    implicitWidth: contentItem.implicitWidth + 24
    hoverEnabled: true
    opacity: enabled ? 1 : 0.55
    transform: Translate { objectName: "pressOffset"; y: control.pressed && control.enabled ? 1 : 0 }

    HoverHandler { id: hover }
    FocusRing { shown: control.visualFocus; controlRadius: 9 }

    readonly property color shadowColor: tone === "danger" ? Theme.colors.danger : Theme.colors.accentB

    background: Item {
        // The glow under the plate: gone when disabled, stronger and wider under the pointer.
        DropShadow {
            objectName: "shadow"
            anchors.fill: parent
            anchors.margins: -margin
            margin: 24
            radius: 9
            offsetY: 5
            blur: 8 + 2 * control.hoverLevel
            color: Qt.rgba(control.shadowColor.r, control.shadowColor.g, control.shadowColor.b,
                           control.enabled ? 0.4 + 0.15 * control.hoverLevel : 0)
        }
        // The tone's diagonal gradient, with the brightness lift under the pointer.
        GradientFill {
            objectName: "plate"
            anchors.fill: parent
            radius: 9
            colors: control.tone === "danger" ? ["#E5484D", Theme.colors.danger]
                                               : [Theme.colors.accentA, Theme.colors.accentB]
            brightness: control.enabled ? 0.06 * control.hoverLevel : 0
        }
        // The top highlight, fading out by the vertical centre; it follows
        // the pointer even when the button is disabled.
        GradientStroke {
            objectName: "highlight"
            anchors.fill: parent
            radius: 9
            lineWidth: 1
            colors: [Qt.rgba(1, 1, 1, 0.25 + 0.07 * control.hoverLevel), Qt.rgba(1, 1, 1, 0)]
            positions: [0, 0.5]
        }
    }

    contentItem: ButtonLabel {
        text: control.text
        symbol: control.symbol
        symbolTrailing: control.symbolTrailing
        loading: control.loading
        loadingLabel: control.loadingLabel
        color: "white"
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
}
