// A wrapping row of pills, one per chip text in order, 6 pt apart; equal
// texts are separate chips. No chips draw nothing.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

WrapLayout {
    id: flow
    property var chips: []  // untyped: a JavaScript array
    property string tone: "grey"

    spacing: 6
    lineSpacing: 6
    visible: (chips || []).length > 0
    height: visible ? implicitHeight : 0

    Repeater {
        model: flow.chips
        Pill {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "chip"
            text: modelData
            tone: flow.tone
        }
    }
}
