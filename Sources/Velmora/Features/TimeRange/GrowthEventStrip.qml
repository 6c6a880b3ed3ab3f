// One growth event of the committed range as a warning strip: for now how
// much the disk grew and over which days, with a "Rescan" button under
// "Details".
import QtQuick
import Velmora

Rectangle {
    id: strip
    property real eventId: 0
    property string title: ""
    property string days: ""
    property bool initiallyExpanded: false
    property bool expanded: initiallyExpanded
    signal rescan()
    onInitiallyExpandedChanged: if (initiallyExpanded) expanded = true

    implicitHeight: column.implicitHeight + 20
    height: implicitHeight
    radius: 12
    color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.3)

    Column {
        id: column
        x: 14
        y: 10
        width: parent.width - 28
        spacing: 8
        Row {
            spacing: 10
            Text {
                text: strip.title
                textFormat: Text.PlainText
                color: Theme.colors.warnText
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                text: strip.days
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        Disclosure {
            objectName: "stripDetails"
            width: parent.width
            title: qsTr("Details")
            open: strip.expanded
            onOpenChanged: strip.expanded = open
            SecondaryButton {
                objectName: "stripRescan"
                text: qsTr("Rescan")
                symbol: "arrow.clockwise"
                onClicked: strip.rescan()
            }
        }
    }
}
