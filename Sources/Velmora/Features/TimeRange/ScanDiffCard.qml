// The change since the previous scan of the same folders: the total against
// the earlier scan, then the folders that grew and those that shrank (six
// each), each with its signed change, "new" or "gone", and a bar on one scale
// for both columns; its folder buttons (off for a gone one) and its folder menu.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

Card {
    id: card
    // The page model's scanDiff.
    property var diff: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    signal investigate(string path)

    CardHeader {
        title: qsTr("Since previous scan")
        subtitle: card.diff.subtitle || ""
        info: card.diff.info || ""
    }
    // Bytes Velmora's own reclaim moved into the Trash, named apart.
    Text {
        objectName: "reclaimNote"
        visible: text.length > 0
        width: card.body.width
        wrapMode: Text.WordWrap
        bottomPadding: 4
        text: card.diff.reclaimNote || ""
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
    Row {
        width: parent.width
        spacing: 22
        Repeater {
            // A column without rows names what of the total no row lists.
            model: [{ grew: true, title: qsTr("Grew"), empty: card.diff.grewEmpty || qsTr("Nothing grew.") },
                    { grew: false, title: qsTr("Shrank"), empty: card.diff.shrankEmpty || qsTr("Nothing shrank.") }]
            Column {
                id: column
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: modelData.grew ? "grewColumn" : "shrankColumn"
                readonly property bool grew: modelData.grew
                readonly property var rows: (grew ? card.diff.grew : card.diff.shrank) || []  // untyped: a JavaScript array
                width: (card.body.width - 22) / 2
                Row {
                    spacing: 5
                    bottomPadding: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: SymbolImage.source(column.grew ? "arrow.up.right" : "arrow.down.right",
                                column.grew ? Theme.colors.warnText : Theme.colors.okText)
                        sourceSize.width: 9
                        sourceSize.height: 9
                    }
                    Eyebrow {
                        objectName: "columnTitle"
                        caption: column.modelData.title
                        color: Theme.colors.fg3
                    }
                }
                Text {
                    objectName: "diffEmpty"
                    visible: column.rows.length === 0
                    topPadding: 6
                    bottomPadding: 6
                    text: column.modelData.empty
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                Repeater {
                    model: column.rows
                    Column {
                        id: columnDelegate
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        objectName: "diffRow"
                        width: column.width
                        topPadding: 7
                        bottomPadding: 7
                        spacing: 5
                        Hairline { visible: columnDelegate.index > 0; width: parent.width }
                        Item {
                            objectName: "diffLine"
                            width: parent.width
                            height: 18
                            Row {
                                spacing: 8
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    objectName: "diffName"
                                    text: columnDelegate.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    ToolTip.visible: nameHover.hovered
                                    ToolTip.text: Format.name(columnDelegate.modelData.path)
                                    HoverHandler { id: nameHover }
                                }
                                Pill {
                                    objectName: "newPill"
                                    visible: columnDelegate.modelData.isNew
                                    tone: "blue"
                                    text: qsTr("new")
                                }
                                Pill {
                                    objectName: "gonePill"
                                    visible: columnDelegate.modelData.isGone
                                    tone: "grey"
                                    text: qsTr("gone")
                                }
                            }
                            Text {
                                anchors.right: diffButtons.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: columnDelegate.modelData.change
                                textFormat: Text.PlainText
                                color: column.grew ? Theme.colors.warnText : Theme.colors.okText
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                ToolTip.visible: changeHover.hovered
                                ToolTip.text: columnDelegate.modelData.thenNow
                                HoverHandler { id: changeHover }
                            }
                            FolderRowButtons {
                                id: diffButtons
                                objectName: "diffButtons"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                enabled: !columnDelegate.modelData.isGone
                                opacity: enabled ? 1 : 0.4
                                path: columnDelegate.modelData.path
                                appState: card.appState
                                onInvestigate: card.investigate(columnDelegate.modelData.path)
                            }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: (point) => folderMenu.openFor(modelData.path, parent, point.position)
                            }
                        }
                        StackedTrack {
                            width: parent.width - 60
                            height: 4
                            segments: [{ id: "delta", value: columnDelegate.modelData.magnitude,
                                         color: Qt.rgba((column.grew ? Theme.colors.warn : Theme.colors.ok).r,
                                                        (column.grew ? Theme.colors.warn : Theme.colors.ok).g,
                                                        (column.grew ? Theme.colors.warn : Theme.colors.ok).b, 0.75) }]
                            scale: card.diff.scale || 1
                            cornerRadius: 2
                            gap: 0
                            trackColor: Qt.rgba(1, 1, 1, 0.03)
                        }
                    }
                }
            }
        }
    }

    FolderRowMenu {
        id: folderMenu
        onInvestigate: (path) => card.investigate(path)
    }
}
