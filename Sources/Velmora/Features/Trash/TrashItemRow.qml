// One of the largest entries of the Trash: its file icon, its name with the
// "Velmora" pill and another disk's pill, when it was trashed, its size as a
// bar against the largest entry, and explain, put back and reveal.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Platform
import Velmora.Design
import Velmora.Features.Explain

HoverTint {
    id: row
    // {path, name, isDirectory, trashedLine, diskPill, fromVelmora, canPutBack, putBackTooltip, revealTooltip, sizeText, bytes, velmoraIndex}
    property var entry: ({})  // untyped: a JavaScript object
    property real peak: 1
    signal restoreRequested(int velmoraIndex)

    implicitHeight: layout.implicitHeight + 18
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        x: 4
        width: row.width - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Image {
            objectName: "fileIcon"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            sourceSize.width: 22
            sourceSize.height: 22
            // A folder shows the folder symbol in the page's ink (the model
            // knows it for a folder even where the file system is not asked);
            // a file shows the icon of its type.
            source: row.entry.isDirectory ? SymbolImage.source("folder", Theme.colors.accentText)
                                          : "image://fileicon/" + encodeURIComponent(row.entry.path || "")
            smooth: true
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Row {
                id: nameRow
                width: parent.width
                spacing: 6
                Text {
                    objectName: "itemName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, nameRow.width - pillsWidth)
                    readonly property real pillsWidth: (velmoraPill.visible ? velmoraPill.width + 6 : 0) + (diskPill.visible ? diskPill.width + 6 : 0)
                    text: row.entry.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Pill {
                    id: velmoraPill
                    objectName: "velmoraPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.entry.fromVelmora === true
                    text: qsTr("Velmora")
                    tone: "purple"
                }
                Pill {
                    id: diskPill
                    objectName: "diskPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (row.entry.diskPill || "") !== ""
                    text: row.entry.diskPill || ""
                    tone: "grey"
                    systemImage: "externaldrive"
                }
            }
            Text {
                objectName: "trashedLine"
                visible: text !== ""
                text: row.entry.trashedLine || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        StackedTrack {
            objectName: "sizeBar"
            Layout.preferredWidth: 120
            Layout.preferredHeight: 6
            segments: [{ "id": row.entry.path || "", "value": row.entry.bytes || 0, "color": Theme.colors.accent, "opacity": 1 }]
            scale: row.peak
            cornerRadius: 3
            gap: 0
            trackColor: Theme.colors.fill
            brighten: false
        }
        Text {
            objectName: "itemSize"
            Layout.minimumWidth: 74
            horizontalAlignment: Text.AlignRight
            text: row.entry.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Row {
            Layout.preferredWidth: 80
            layoutDirection: Qt.RightToLeft
            spacing: 4
            IconButton {
                objectName: "revealButton"
                symbol: "folder"
                ToolTip.text: row.entry.revealTooltip || ""
                ToolTip.visible: hovering && ToolTip.text !== ""
                onClicked: FileManagerReveal.reveal(row.entry.path)
            }
            IconButton {
                objectName: "putBackButton"
                visible: row.entry.canPutBack === true
                symbol: "arrow.uturn.backward"
                ToolTip.text: row.entry.putBackTooltip || ""
                ToolTip.visible: hovering && ToolTip.text !== ""
                onClicked: row.restoreRequested(row.entry.velmoraIndex)
            }
            Item {
                objectName: "putBackPlaceholder"
                visible: row.entry.canPutBack !== true
                width: 24
                height: 24
            }
            ExplainButton {
                style: "icon"
                path: row.entry.path || ""
                allocSize: row.entry.bytes
            }
        }
    }
}
