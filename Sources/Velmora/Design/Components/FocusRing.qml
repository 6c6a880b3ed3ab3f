// The keyboard's focus ring around a control: a 2-px line in the accent at
// 60 % just outside the control's edge, following its corners. `shown` is
// the control's focus from the keyboard (a control's `visualFocus`: Tab,
// Backtab or a shortcut put it there), never the focus a click gives. A row
// that fills its list takes it inside its edge (`inset`). It lies over the
// control without taking input or moving anything.
import QtQuick
import Velmora.Design

Rectangle {
    id: ring
    property bool shown: false
    // The corner radius of the control it rings.
    property real controlRadius: 0
    property bool inset: false
    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: inset ? 0 : -3
    radius: inset ? controlRadius : controlRadius > 0 ? controlRadius + 3 : 0
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
    z: 1
    Accessible.ignored: true
}
