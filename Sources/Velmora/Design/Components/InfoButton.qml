// The "i" button after a heading or a figure: it opens a popover below it
// that explains the figure; a second press or a press outside closes it.
import QtQuick
import QtQuick.Controls.Basic

IconButton {
    id: button
    property string help: ""
    property string title: ""
    property var paragraphs: []  // untyped: a JavaScript array
    // Where the popover's arrow stands: "top" opens it below, "bottom" above.
    property string arrowEdge: "top"
    property alias shown: popover.visible
    // An item the popover keeps inside (a sheet the button sits at the edge
    // of); without it the popover stands centred under the button.
    property Item bounds: null
    readonly property alias popover: popover

    symbol: "info.circle"
    Accessible.name: help
    ToolTip.visible: hovering && help !== "" && !popover.visible
    ToolTip.text: help
    ToolTip.delay: 600

    onClicked: popover.visible ? popover.close() : popover.open()

    InfoPopover {
        id: popover
        title: button.title
        paragraphs: button.paragraphs
        arrowEdge: button.arrowEdge
        y: arrowEdge === "bottom" ? -height - 6 : button.height + 6
        x: {
            const centred = (button.width - width) / 2
            if (!button.bounds || !visible) return centred
            const left = button.mapToItem(button.bounds, 0, 0).x
            return Math.max(-left, Math.min(button.bounds.width - left - width, centred))
        }
    }
}
