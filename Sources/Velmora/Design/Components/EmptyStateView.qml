// The general empty state: an icon badge, a title, an optional message and
// the page's optional action under them, centred, 36 pt above and below.
import QtQuick
import Velmora.Design

Item {
    id: empty
    property string systemImage: ""
    property string title
    property string message: ""
    default property alias action: actionBox.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: stack.implicitWidth
    implicitHeight: stack.implicitHeight + 72

    Column {
        id: stack
        y: 36
        width: parent.width
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44; height: 44; radius: 12
            color: Theme.colors.accentSoft
            Image {
                anchors.centerIn: parent
                source: empty.systemImage !== "" ? SymbolImage.source(empty.systemImage,
                        Theme.colors.accentText) : ""
                sourceSize.width: 20; sourceSize.height: 20
            }
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: empty.title
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: empty.message !== ""
                width: Math.min(420, implicitWidth, stack.width)
                text: empty.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }
        Item {
            id: actionBox
            anchors.horizontalCenter: parent.horizontalCenter
            visible: children.length > 0
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
