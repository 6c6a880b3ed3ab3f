// A row's protection mark: a grey pill with the lock and the reason (or
// "<n> protected") and its tooltip, as the row state's content says
// (ProtectionPill::content). A free row draws nothing and takes no space.
import QtQuick
import QtQuick.Controls.Basic

Pill {
    id: mark
    // {shown, text, symbol, help}; null or not shown draws nothing.
    property var rowState: null  // untyped: a JavaScript object, or null
    readonly property bool shown: rowState !== null && rowState !== undefined && rowState.shown === true
    readonly property string help: shown ? rowState.help : ""

    visible: shown
    width: shown ? implicitWidth : 0
    height: shown ? implicitHeight : 0
    tone: "grey"
    text: shown ? rowState.text : ""
    systemImage: shown ? rowState.symbol : ""

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && mark.help !== ""
    ToolTip.text: mark.help
    ToolTip.delay: 600
}
