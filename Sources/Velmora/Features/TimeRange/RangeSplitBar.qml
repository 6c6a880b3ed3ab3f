// The dated bytes split into inside and outside the committed range: the
// inside part in the accent gradient, the outside part in the outside
// colour, 2 points apart when both hold bytes; under it the legend of both
// parts with their shares and the total. `texts` is the page model's split.
import QtQuick
import Velmora.Design

Column {
    id: split
    objectName: "rangeSplitBar"
    property real inside: 0
    property real outside: 0
    property var texts: ({})  // untyped: a JavaScript object
    property color outsideColor: "transparent"
    readonly property real gap: inside >= 1 && outside >= 1 ? 2 : 0
    readonly property real share: inside / Math.max(Math.max(0, inside) + Math.max(0, outside), 1)
    readonly property real insideWidth: Math.max(0, (width - gap) * share)
    spacing: 6

    Item {
        objectName: "splitTrack"
        width: parent.width
        height: 12
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: Theme.colors.fill
        }
        Rectangle {
            objectName: "outsidePart"
            visible: split.outside >= 1
            anchors.fill: parent
            radius: 6
            color: split.outsideColor
        }
        GradientFill {
            objectName: "insidePart"
            visible: split.insideWidth > 0
            width: split.insideWidth
            height: parent.height
            radius: 6
            start: Qt.point(0, 0)
            end: Qt.point(1, 1)
            colors: [Theme.colors.accentA, Theme.colors.accentB]
        }
        Rectangle {
            objectName: "splitGap"
            visible: split.gap > 0
            x: split.insideWidth
            width: split.gap
            height: parent.height
            color: Theme.colors.card
        }
    }

    Item {
        width: parent.width
        height: insideEntry.height
        component Entry: Row {
            property string label
            property string bytes
            property string share
            spacing: 5
            Text {
                text: parent.label
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
            Text {
                text: parent.bytes
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
            Text {
                visible: parent.share !== ""
                text: parent.share
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        Entry {
            id: insideEntry
            objectName: "insideEntry"
            label: qsTr("Inside")
            bytes: split.texts.inside || ""
            share: split.texts.insideShare || ""
        }
        Entry {
            objectName: "totalEntry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTr("Total")
            bytes: split.texts.total || ""
            share: ""
        }
        Entry {
            objectName: "outsideEntry"
            anchors.right: parent.right
            label: qsTr("Outside")
            bytes: split.texts.outside || ""
            share: split.texts.outsideShare || ""
        }
    }
}
