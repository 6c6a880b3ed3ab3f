// A small check badge: a circle in `ok` at 20 % with the check stroked in
// `okText` over it, drawn from its start up to `progress` (0 draws no check).
import QtQuick
import Velmora.Design

Item {
    id: glyph
    property real progress: 1
    implicitWidth: 13
    implicitHeight: 13

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.2)
    }
    CheckGlyphMark {
        objectName: "checkMark"
        anchors.fill: parent
        progress: glyph.progress
        color: Theme.colors.okText
    }
}
