// The scan card's disclosure button: a chevron that turns a quarter while
// open, the title and an optional count, in the caller's tone; the whole
// row takes clicks.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: label
    property string title
    // A number after the title; none when undefined.
    property var count: undefined  // untyped: a number, or undefined for none
    property bool expanded: false
    property color tone: Theme.colors.fg2
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    Accessible.name: expanded ? qsTr("Hide details") : qsTr("Show details")
    background: null

    contentItem: Row {
        spacing: 6
        Image {
            objectName: "chevron"
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            fillMode: Image.Pad
            source: SymbolImage.source("chevron.right", label.tone)
            sourceSize.width: 9
            sourceSize.height: 9
            rotation: label.expanded ? 90 : 0
            Behavior on rotation {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }
        Text {
            objectName: "disclosureTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: label.title
            textFormat: Text.PlainText
            color: label.tone
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Text {
            objectName: "disclosureCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: label.count !== undefined && label.count !== null
            text: visible ? Format.count(label.count) : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 11
        }
    }
}
