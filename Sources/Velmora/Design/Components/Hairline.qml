// The one-point rule between rows and sections.
import QtQuick
import Velmora.Design

Rectangle {
    implicitHeight: 1
    height: 1
    color: Theme.colors.line
}
