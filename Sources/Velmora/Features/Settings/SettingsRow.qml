// One row of a settings card: the title with its info button (the row's title
// as the popover's title, its info as the only paragraph), a flexible space
// of at least 12 pt, and the row's controls at the trailing edge.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Item {
    id: row
    property string title
    property string info: ""
    default property alias controls: controlsRow.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(line.implicitHeight, 24)

    RowLayout {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 8
        Text {
            objectName: "rowTitle"
            text: row.title
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
        InfoButton {
            objectName: "rowInfo"
            title: row.title
            paragraphs: [row.info]
            help: qsTr("About this setting")
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 - line.spacing }
        Row {
            id: controlsRow
            objectName: "rowControls"
            spacing: 8
        }
    }
}
