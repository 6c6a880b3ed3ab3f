// A threshold handle of the disk watch chart in one of three forms: a value
// label in a capsule, a round dot, or the grip (a capsule with three bars).
// Its border turns accent while focused or dragged, and it casts a shadow
// while dragged.
import QtQuick
import Velmora.Design

Item {
    id: handle
    property string text: ""
    property bool focused: false
    property bool dragging: false
    property bool round: false
    readonly property color borderColor: focused || dragging ? Theme.colors.accent : Theme.colors.lineStrong
    readonly property string form: text !== "" ? "label" : round ? "dot" : "grip"

    implicitWidth: form === "label" ? label.implicitWidth + 14 : form === "dot" ? 9 + 12 : 24
    implicitHeight: form === "label" ? 18 : form === "dot" ? 9 + 12 : 12
    width: implicitWidth
    height: implicitHeight

    DropShadow {
        objectName: "handleShadow"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 8
        visible: handle.dragging
        radius: handle.height / 2
        blur: 4
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    Rectangle {
        id: face
        objectName: "handleFace"
        visible: handle.form !== "dot"
        anchors.fill: parent
        radius: height / 2
        color: Theme.colors.elevated
        border.width: 1
        border.color: handle.borderColor
    }
    Text {
        id: label
        objectName: "handleText"
        visible: handle.form === "label"
        anchors.centerIn: parent
        text: handle.text
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.kpi.family
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
    Row {
        visible: handle.form === "grip"
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: 3
            delegate: Rectangle { width: 1; height: 5; radius: 0.5; color: Theme.colors.fg2 }
        }
    }
    Rectangle {
        objectName: "handleDot"
        visible: handle.form === "dot"
        anchors.centerIn: parent
        width: 9
        height: 9
        radius: 4.5
        color: Theme.colors.fg
        border.width: 1.5
        border.color: Theme.colors.card
    }
}
