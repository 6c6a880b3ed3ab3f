// A Pill with an optional help tooltip on hover.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Pill {
    id: pill
    property string help: ""
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && pill.help !== ""
    ToolTip.text: pill.help
    ToolTip.delay: 600
}
