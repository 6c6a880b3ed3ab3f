// The files an interrupted clone swap left at hidden names, each with what
// was found and the one action that resolves it through a reviewed plan.
// `rows` are the page controller's swap rows; a button emits resolve(index).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Card {
    id: card
    objectName: "unfinishedSwapsCard"
    property var rows: []  // untyped: a JavaScript array
    property string paragraph: ""
    signal resolve(int index)
    padding: 0

    Column {
        width: parent.width
        Item {
            width: parent.width
            height: header.implicitHeight + 20
            RowLayout {
                id: header
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Image {
                    sourceSize.width: 14
                    sourceSize.height: 14
                    source: SymbolImage.source("exclamationmark.arrow.triangle.2.circlepath",
                            Theme.colors.warnText)
                }
                Text {
                    objectName: "swapsTitle"
                    text: qsTr("Unfinished swaps")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.cardTitle.family
                    font.pixelSize: Theme.fonts.cardTitle.pixelSize
                    font.weight: Theme.fonts.cardTitle.weight
                }
                InfoButton {
                    objectName: "swapsInfo"
                    help: qsTr("About unfinished swaps")
                    title: qsTr("Unfinished swaps")
                    paragraphs: [card.paragraph]
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
            }
        }
        Repeater {
            model: card.rows
            delegate: Item {
                id: swap
                objectName: "swapRow"
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                width: card.width - 2
                height: line.implicitHeight + 18
                Hairline { width: parent.width }
                RowLayout {
                    id: line
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "swapName"
                            width: parent.width
                            text: swap.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        Text {
                            objectName: "swapFolder"
                            width: parent.width
                            text: swap.modelData.folder
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 10
                            readonly property string help: swap.modelData.hiddenPath
                            HoverHandler { id: folderHover }
                            ToolTip.visible: folderHover.hovered
                            ToolTip.text: help
                            ToolTip.delay: 600
                        }
                    }
                    Pill {
                        objectName: "swapLabel"
                        text: swap.modelData.label
                        tone: "grey"
                    }
                    SecondaryButton {
                        objectName: "swapButton"
                        text: swap.modelData.button
                        buttonHeight: 30
                        sidePadding: 12
                        readonly property string help: swap.modelData.help
                        ToolTip.visible: hovering
                        ToolTip.text: help
                        ToolTip.delay: 600
                        onClicked: card.resolve(swap.index)
                    }
                }
            }
        }
    }
}
