// The expand button at a row's end: a chevron that turns down while the
// details are open (0.15 s ease-out, none with reduce motion), in a 32 × 32
// square that fills on hover. `label` names what it shows ("Details", the
// accessible name and the help while closed), `hideLabel` the help while open.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: arrow
    objectName: "detailsArrow"
    property bool isExpanded: false
    property string label: qsTr("Details")
    property string hideLabel: qsTr("Hide details")
    readonly property string help: isExpanded ? hideLabel : label
    readonly property alias chevron: chevron
    implicitWidth: 32
    implicitHeight: 32
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: arrow.hovered ? Theme.colors.fill : "transparent"
    }
    contentItem: holder
    // Declared outside contentItem, so that chevron can alias the symbol.
    Item {
        id: holder
        Image {
            id: chevron
            objectName: "chevron"
            anchors.centerIn: parent
            sourceSize.width: 11; sourceSize.height: 11
            source: SymbolImage.source("chevron.right", arrow.hovered ? Theme.colors.fg : Theme.colors.fg2)
            rotation: arrow.isExpanded ? 90 : 0
            Behavior on rotation {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }
    }
    ToolTip.visible: hovered
    ToolTip.text: help
    ToolTip.delay: 600
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: isExpanded ? qsTr("expanded") : qsTr("collapsed")
}
