// The sources the last unused run could not read fully: a warning card with
// one row per note (its status pill and its message, cut at its end with the
// whole message as help). Without notes it takes no space. Linux has no
// privacy settings to open, so the card offers no button.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Card {
    id: card
    objectName: "unusedNotesCard"
    // Rows from UnusedHomeModel.noteRows: {pill, tone, message}.
    property var rows: []  // untyped: a JavaScript array
    visible: rows.length > 0
    height: visible ? implicitHeight : 0
    padding: 0
    fill: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.06)
    border: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.28)

    Column {
        width: parent.width
        topPadding: 12
        bottomPadding: 12
        leftPadding: 14
        rightPadding: 14
        spacing: 8
        Row {
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolImage.source("lock.shield", Theme.colors.warn)
                sourceSize.width: 13
                sourceSize.height: 13
            }
            Text {
                objectName: "notesTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Some signals were unavailable")
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Repeater {
            model: card.rows
            delegate: Row {
                id: noteRow
                objectName: "noteRow"
                required property var modelData  // untyped: a row of a JavaScript array model
                width: card.width - 28
                spacing: 8
                Pill {
                    id: pill
                    objectName: "notePill"
                    text: noteRow.modelData.pill
                    tone: noteRow.modelData.tone
                }
                Text {
                    id: message
                    objectName: "noteMessage"
                    width: noteRow.width - pill.width - noteRow.spacing
                    text: noteRow.modelData.message
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    HoverHandler { id: messageHover }
                    ToolTip.visible: messageHover.hovered
                    ToolTip.text: noteRow.modelData.message
                    ToolTip.delay: 600
                }
            }
        }
    }
}
