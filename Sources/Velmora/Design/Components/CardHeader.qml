// The title line at the top of a card: title, optional info button and fetch
// line, optional subtitle, trailing controls at the right; 12 pt below.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Item {
    id: header
    property string title
    property string subtitle: ""
    property string info: ""
    property var fetch: null  // untyped: a JavaScript object {fraction, label}, or null
    default property alias trailing: trailingRow.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        width: parent.width
        spacing: 10
        Column {
            id: textColumn
            objectName: "headerText"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: Math.max(titleRow.implicitWidth, subtitleText.implicitWidth)
            spacing: 2
            Row {
                id: titleRow
                objectName: "titleRow"
                spacing: 4
                Text {
                    id: titleText
                    objectName: "headerTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.title
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font: Theme.fonts.cardTitle
                }
                // 8 pt shorter than the button: it overlaps 4 pt above and
                // below, so it never makes the row taller than the title.
                Item {
                    visible: header.info !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: infoButton.width
                    height: infoButton.height - 8
                    InfoButton {
                        id: infoButton
                        objectName: "headerInfo"
                        y: -4
                        paragraphs: [header.info]
                        title: header.title
                        help: qsTr("About this section")
                    }
                }
                // The fetch line comes and goes with a spring, whatever the
                // reduce-motion setting; the title stays where it is.
                Item {
                    objectName: "headerFetchSlot"
                    readonly property bool shown: header.fetch !== null && header.fetch !== undefined
                    visible: shown || width > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: shown ? fetchLine.width + 4 : 0
                    opacity: shown ? 1 : 0
                    clip: true
                    height: fetchLine.height
                    Behavior on width { NumberAnimation { duration: Spring.headerMs; easing: Spring.header } }
                    Behavior on opacity { NumberAnimation { duration: Spring.headerMs; easing: Spring.header } }
                    FetchStatus {
                        id: fetchLine
                        objectName: "headerFetch"
                        x: 4
                        fraction: header.fetch ? header.fetch.fraction : undefined
                        label: header.fetch ? header.fetch.label : ""
                    }
                }
            }
            Text {
                id: subtitleText
                objectName: "headerSubtitle"
                visible: header.subtitle !== ""
                width: textColumn.width
                // Wrapped, a figure keeps its unit on its line.
                text: Format.figuresHeldToUnits(header.subtitle)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg2
                font: Theme.fonts.cardSubtitle
            }
        }
        Row {
            id: trailingRow
            objectName: "headerTrailing"
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 8 - row.spacing > 0 ? 8 - row.spacing : 0
            spacing: 8
        }
    }
}
