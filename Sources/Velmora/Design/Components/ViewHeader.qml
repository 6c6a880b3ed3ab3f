// The title block at the top of a page: a large title with optional info
// button and fetch line, a subtitle that wraps at 560 pt, trailing controls
// aligned to the bottom of the text.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Item {
    id: header
    property string title
    property string subtitle: ""
    property string info: ""
    property var fetch: null  // untyped: a JavaScript object {fraction, label}, or null
    default property alias trailing: trailingBox.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        width: parent.width
        spacing: 12
        Column {
            id: textColumn
            Layout.alignment: Qt.AlignBottom
            Layout.fillWidth: true
            Layout.preferredWidth: Math.max(titleRow.implicitWidth, Math.min(560, subtitleText.implicitWidth))
            spacing: 4
            Row {
                id: titleRow
                objectName: "titleRow"
                spacing: 6
                Text {
                    objectName: "headerTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.title
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.title.family
                    font.pixelSize: Theme.fonts.title.pixelSize
                    font.weight: Theme.fonts.title.weight
                    font.letterSpacing: -0.4
                }
                InfoButton {
                    objectName: "headerInfo"
                    visible: header.info !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    paragraphs: [header.info]
                    title: header.title
                    help: qsTr("About this section")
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
                width: Math.min(560, textColumn.width)
                text: header.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }
        Item {
            id: trailingBox
            objectName: "headerTrailing"
            Layout.alignment: Qt.AlignBottom
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
