// The chevron at a duplicate group row's end that shows or hides its copies:
// turned down while open (0.15 s ease-out), in a 32 × 32 square that fills
// on hover; "Hide copies" or "Copies" as help.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

AbstractButton {
    id: arrow
    objectName: "duplicateDetailsArrow"
    property bool isExpanded: false
    readonly property string help: isExpanded ? qsTr("Hide copies") : qsTr("Copies")
    readonly property alias chevron: chevron
    implicitWidth: 32
    implicitHeight: 32
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: arrow.hovered ? Theme.colors.fill : "transparent"
    }
    contentItem: Item {
        Image {
            id: chevron
            objectName: "chevron"
            anchors.centerIn: parent
            sourceSize: Qt.size(11, 11)
            source: "image://symbol/chevron.right?color="
                    + encodeURIComponent((arrow.hovered ? Theme.colors.fg : Theme.colors.fg2).toString())
            rotation: arrow.isExpanded ? 90 : 0
            Behavior on rotation { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }
    ToolTip.visible: hovered
    ToolTip.text: help
    ToolTip.delay: 600
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Copies")
    Accessible.description: isExpanded ? qsTr("expanded") : qsTr("collapsed")
}
