// The filled call to action in an accent or a danger tone: a gradient plate
// with a top highlight, a lift under the pointer, 1 pt down while pressed and
// dimmed when disabled. Hover changes ease out unless motion is reduced.
import QtQuick
import Velmora
import QtQuick.Controls.Basic

AbstractButton {
    id: control
    property string tone: "accent"          // "accent" or "danger"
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
    implicitWidth: label.implicitWidth + 24
    hoverEnabled: true
    opacity: enabled ? 1 : 0.55
    transform: Translate { objectName: "pressOffset"; y: control.pressed && control.enabled ? 1 : 0 }

    HoverHandler { id: hover }

    background: Rectangle {
        objectName: "plate"
        radius: 9
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: control.tone === "danger" ? "#E5484D" : Theme.colors.accentA }
            GradientStop { position: 1; color: control.tone === "danger" ? Theme.colors.danger : Theme.colors.accentB }
        }
        // The brightness lift under the pointer.
        Rectangle {
            objectName: "lift"
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: control.enabled ? 0.06 * control.hoverLevel : 0
        }
        // The top highlight, fading out by the vertical centre.
        Rectangle {
            objectName: "highlight"
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.25 + 0.07 * control.hoverLevel)
            layer.enabled: false
            Rectangle {
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: parent.height / 2
                anchors.leftMargin: 1; anchors.rightMargin: 1; anchors.bottomMargin: 1
                color: "transparent"
            }
        }
    }

    contentItem: Text {
        id: label
        text: control.text
        textFormat: Text.PlainText
        color: "white"
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
}
