// The look and place of every tooltip. The controls share one tooltip per
// engine, made by the runtime style in its own light colours (it does not
// follow the application's palette); this gives it the raised plate with a
// hairline border and the theme's text instead, and a label that shows its
// text as plain text: a tooltip often names a file, and the stock label would
// draw a name that looks like markup ("<b>…", "&amp;", "<img …>") as rich
// text. It stands centred above its item, kept inside the sheet (or the
// window) the item stands in; a menu entry's stands beside the menu, never
// over the entries. Made once per engine by DesignRuntime.
import QtQuick
import QtQuick.Controls
import Velmora.Design

// An item, for the tooltip attaches only to items; it is never shown.
Item {
    id: style
    visible: false
    readonly property Component plate: Component {
        Rectangle {
            radius: 6
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
    }

    // (A Text's own `style` would hide this item's id inside it, so the label
    // reaches the tooltip it shows through the attached property.)
    readonly property Component label: Component {
        Text {
            objectName: "toolTipLabel"
            text: ToolTip.toolTip.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: ToolTip.toolTip.font
            color: Theme.colors.fg
        }
    }

    readonly property real margin: 6

    // The sheet the item stands in (the item right under the window's
    // overlay), or the window's content.
    function boundsOf(item) {
        const overlay = item.Overlay.overlay
        let bounds = item
        while (bounds.parent && bounds.parent !== overlay) bounds = bounds.parent
        return bounds
    }
    // A menu's entry: a menu item (it alone has a submenu) in a menu. Buttons
    // that own a menu have a `menu` too, and keep their tooltip above them.
    function inMenu(item) { return item.subMenu !== undefined && item.menu !== undefined && item.menu !== null }
    function placeX(item, width) {
        if (!item) return 0
        if (inMenu(item)) {
            // Right of the menu, or left of it where the window has no room.
            const window = item.Window.window
            const right = item.mapToItem(null, item.width, 0).x
            return window && right + 4 + width > window.width - style.margin ? -width - 4 : item.width + 4
        }
        const bounds = style.boundsOf(item)
        const left = item.mapToItem(bounds, 0, 0).x
        const centred = (item.width - width) / 2
        return Math.max(style.margin - left, Math.min(bounds.width - style.margin - left - width, centred))
    }
    function placeY(item, height) {
        if (!item) return 0
        return style.inMenu(item) ? (item.height - height) / 2 : -height - 3
    }

    Component.onCompleted: {
        const tip = ToolTip.toolTip
        if (!tip) return
        tip.x = Qt.binding(function() { return style.placeX(tip.parent, tip.implicitWidth) })
        tip.y = Qt.binding(function() { return style.placeY(tip.parent, tip.implicitHeight) })
        tip.background = style.plate.createObject(style)
        tip.palette.toolTipText = Theme.colors.fg
        tip.font = Qt.font({ family: Theme.fonts.body.family, pixelSize: 12 })
        // The stock label stays alive beside the new one: its text is cut
        // loose, so that it never reads a name as markup (nor loads the
        // image a name like "<img src=…>" asks for).
        const stock = tip.contentItem
        // Owned by the tooltip, and with no item for a parent, so that the
        // tooltip puts it on its own plate.
        tip.contentItem = style.label.createObject(tip)
        if (stock) {
            stock.textFormat = Text.PlainText
            stock.text = ""
        }
    }
}
