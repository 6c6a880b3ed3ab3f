// The look of every tooltip. The controls share one tooltip per engine, made
// by the runtime style in its own light colours (it does not follow the
// application's palette); this gives it the raised plate with a hairline
// border and the theme's text instead. Made once per engine by QmlRuntime.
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

    Component.onCompleted: {
        const tip = ToolTip.toolTip
        if (!tip) return
        tip.background = style.plate.createObject(style)
        tip.palette.toolTipText = Theme.colors.fg
        tip.font = Qt.font({ family: Theme.fonts.body.family, pixelSize: 12 })
    }
}
