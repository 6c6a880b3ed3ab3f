// A disclosure: a header row whose chevron turns while open, and its content
// below the header only while open.
import QtQuick
import Velmora.Design

Column {
    id: disclosure
    property string title: ""
    property bool open: false
    // A grey pill after the title (a count), none when empty.
    property string badge: ""
    // A symbol before the title, none when empty; more header items after the badge.
    property string symbol: ""
    property alias accessories: accessoryRow.data
    default property alias content: body.data
    spacing: 6

    Item {
        objectName: "disclosureHeader"
        width: header.implicitWidth
        height: header.implicitHeight
        Row {
            id: header
            spacing: 4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                sourceSize.width: 10; sourceSize.height: 10
                rotation: disclosure.open ? 90 : 0
                Behavior on rotation { enabled: !Motion.reduceMotion; NumberAnimation { duration: 120 } }
            }
            Image {
                objectName: "disclosureSymbol"
                visible: disclosure.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                source: visible ? SymbolImage.source(disclosure.symbol, Theme.colors.fg3) : ""
                sourceSize.width: 11; sourceSize.height: 11
            }
            Text {
                text: disclosure.title
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Pill {
                objectName: "disclosureBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: disclosure.badge !== ""
                text: disclosure.badge
                tone: "grey"
            }
            Row {
                id: accessoryRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: disclosure.open = !disclosure.open
        }
    }
    // A column sizes itself from its content, so a change of width while it
    // opens (a scroll bar coming) does not feed back into its height.
    Column {
        id: body
        objectName: "disclosureContent"
        visible: disclosure.open
        width: disclosure.width
    }
}
