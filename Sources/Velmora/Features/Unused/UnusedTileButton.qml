// A selectable tile of the Unused section (the kind rows' two tiles, the
// worktrees page's tabs): a rounded plate whose fill and border follow
// selected, hovered and enabled; selection wins over hover, a disabled tile
// never shows the hover look, and a pressed tile is drawn at 85 %.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: tile
    property bool selected: false
    readonly property bool hovering: hover.hovered
    readonly property bool showsHover: hovering && enabled && !selected
    property real hoverLevel: showsHover ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    hoverEnabled: true
    padding: 0
    opacity: pressed ? 0.85 : 1

    HoverHandler { id: hover }

    background: Rectangle {
        objectName: "tilePlate"
        radius: 12
        color: tile.selected ? Theme.colors.accentSoft
                             : Qt.tint(Theme.colors.card, Qt.rgba(Theme.colors.elevated.r, Theme.colors.elevated.g,
                                                                  Theme.colors.elevated.b, tile.hoverLevel))
        border.width: 1
        border.color: tile.selected ? Theme.colors.accent : (tile.showsHover ? Theme.colors.lineStrong : Theme.colors.line)
    }
}
