// One piece of evidence as a pill: the signal's detail with its kind's
// symbol, blue when it says unused, grey otherwise and dimmed to 80 % for
// context; its source and date as help. The descriptor comes from C++.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Pill {
    id: pill
    // {text, tone, symbol, opacity, help}
    property var signal: ({})  // untyped: a JavaScript object
    text: signal.text || ""
    tone: signal.tone || "grey"
    systemImage: signal.symbol || ""
    opacity: signal.opacity === undefined ? 1 : signal.opacity
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && (signal.help || "") !== ""
    ToolTip.text: signal.help || ""
    ToolTip.delay: 600
}
