// A small rounded colour square, the colour key of charts and category rows.
import QtQuick

Rectangle {
    property real size: 10
    width: size
    height: size
    radius: size >= 10 ? 3 : 2.5
}
