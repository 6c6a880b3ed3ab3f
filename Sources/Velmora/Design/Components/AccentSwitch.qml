// A switch drawn in the theme: a 32 × 18 track, accent when on and a raised
// fill when off, with a white knob that slides across (at once under reduce
// motion). It carries no label of its own; the row's title names it.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Switch {
    id: control
    // The accessible name (the row's title).
    property string label: ""
    padding: 0
    spacing: 0
    text: ""
    implicitWidth: 32
    implicitHeight: 18
    Accessible.name: label

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 32
        implicitHeight: 18
        radius: height / 2
        color: control.checked ? Theme.colors.accent : Theme.colors.fill
        border.width: 1
        border.color: control.checked ? Theme.colors.accent : Theme.colors.lineStrong
        opacity: control.enabled ? 1 : 0.5
        FocusRing { shown: control.visualFocus; controlRadius: 9 }
        Rectangle {
            objectName: "switchKnob"
            width: 14
            height: 14
            radius: 7
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
            }
        }
    }
    contentItem: Item {}
}
