// One kind group on the Unused home: a check-box tile that selects or
// deselects the group's selectable entries, and a wide tile that opens the
// group's page with its icon, name, selected pill, line, count and size.
// The figures come from UnusedHomeModel.kindRows.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: row
    property var figures: ({})  // untyped: a JavaScript object
    signal toggle(string group)
    signal open(string group)

    width: parent ? parent.width : 600
    height: openTile.implicitHeight

    UnusedTileButton {
        id: box
        objectName: "kindBox"
        width: 40
        height: row.height
        enabled: row.figures.boxEnabled
        opacity: (pressed ? 0.85 : 1) * row.figures.boxOpacity
        Accessible.name: row.figures.boxLabel
        Accessible.description: row.figures.boxValue
        ToolTip.visible: hovering && enabled
        ToolTip.text: row.figures.boxHelp
        ToolTip.delay: 600
        onClicked: row.toggle(row.figures.group)
        contentItem: Item {
            CheckboxGlyph {
                objectName: "kindCheckbox"
                anchors.centerIn: parent
                isOn: row.figures.state === "all"
                mixed: row.figures.state === "some"
            }
        }
    }

    UnusedTileButton {
        id: openTile
        objectName: "kindOpen"
        x: box.width + 6
        width: row.width - x
        Accessible.name: row.figures.openLabel
        onClicked: row.open(row.figures.group)
        implicitHeight: content.implicitHeight + 24
        contentItem: openContent
        // Declared outside contentItem, so that its parts keep their ids.
        Item {
            id: openContent
            Row {
                id: content
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                UnusedKindIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 34
                    symbol: row.figures.symbol
                    tint: row.figures.color
                }
                Column {
                    width: content.width - 34 - count.width - size.width - 18 - 4 * content.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        spacing: 8
                        Text {
                            objectName: "kindName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.figures.name
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Pill {
                            objectName: "kindSelectedPill"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.figures.selectedPill !== ""
                            text: row.figures.selectedPill
                            tone: "blue"
                        }
                    }
                    Text {
                        objectName: "kindLine"
                        width: parent.width
                        text: row.figures.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
                Text {
                    id: count
                    objectName: "kindCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.figures.count
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 12
                }
                Text {
                    id: size
                    objectName: "kindSize"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(74, implicitWidth)
                    horizontalAlignment: Text.AlignRight
                    text: row.figures.size
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Item {
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    Image {
                        anchors.centerIn: parent
                        source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                        sourceSize.width: 11
                        sourceSize.height: 11
                    }
                }
            }
        }
    }
}
