// The framed box of an expanded row's details: its children in one column,
// 5 apart, padded 9 and 11, on the surface tone with a 1-pt line. A press
// anywhere inside it, between lines too, is taken here and never reaches the
// row around it.
import QtQuick
import Velmora.Design

Rectangle {
    id: box
    objectName: "unusedDetailsBox"
    default property alias content: column.data
    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 18
    height: implicitHeight
    radius: 8
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.line

    MouseArea {
        objectName: "detailsShield"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Column {
        id: column
        x: 11
        y: 9
        width: box.width - 22
        spacing: 5
    }
}
