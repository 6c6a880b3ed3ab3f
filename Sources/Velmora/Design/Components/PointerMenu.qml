// A menu of ClosureMenuItems in the theme's colours (the raised plate with a
// hairline border), popped up where the pointer pressed: at a point of an
// item, or at the pointer when no point is given.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Menu {
    id: menu
    padding: 5
    // The widest entry decides the width; at least 200. The list inside lays
    // its entries out at its own width, so each entry is asked for its own.
    implicitWidth: Math.max(200, widestEntry(menu) + leftPadding + rightPadding)

    // The widest implicit width among the entries; one being inserted may not
    // be there yet.
    function widestEntry(entries) {
        var widest = 0
        for (var i = 0; i < entries.count; ++i) {
            var each = entries.itemAt(i)
            if (each) widest = Math.max(widest, each.implicitWidth)
        }
        return widest
    }

    // At `point` of `item`; without them, at the pointer.
    function popupAt(item, point) {
        if (item && point) menu.popup(item, point.x, point.y)
        else menu.popup()
    }

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
}
