// The unused-items drawing at time `t` on the 520 x 240 stage
// (UnusedArtScene's frames): the "Unused" panel with its legend and three
// rows, each with its icon (a tile, or the worktree glyph), name, age, the
// "not opened" and "not changed" check pills and its size, highlighted once
// both checks are in.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "unusedArt"
    property real t: 0
    readonly property var frame: ArtFrames.unused(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    component Legend: Row {
        property string symbol
        property string text
        spacing: 4
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 9
            sourceSize.height: 9
            source: SymbolImage.source(parent.symbol, Theme.colors.fg3)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.text
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }

    component SignalPill: Item {
        id: pill
        property string symbol
        property var check: ({ k: 0, scale: 1, markScale: 0.4 })  // untyped: a JavaScript object
        readonly property real k: check.k
        width: 30
        height: 20
        scale: check.scale
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.05 * (1 - pill.k))
        }
        Rectangle {
            objectName: "pillFill"
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.2 * pill.k)
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.line
            opacity: 1 - pill.k
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.65)
            opacity: pill.k
        }
        Image {
            anchors.centerIn: parent
            sourceSize.width: 9
            sourceSize.height: 9
            opacity: 1 - pill.k
            source: SymbolImage.source(pill.symbol, Theme.colors.fg3)
        }
        Image {
            objectName: "pillMark"
            anchors.centerIn: parent
            sourceSize.width: 10
            sourceSize.height: 10
            scale: pill.check.markScale
            opacity: pill.k
            source: SymbolImage.source("checkmark", Theme.colors.okText)
        }
    }

    Item {
        objectName: "unusedPanel"
        x: 260 - width / 2
        y: 121 - height / 2
        width: 364
        height: 190
        opacity: art.frame.panelOpacity
        scale: art.frame.panelScale

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.035)
            border.width: 1
            border.color: Theme.colors.line
        }

        Item {
            id: header
            x: 14
            width: parent.width - 28
            height: 36
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Unused")
                color: Theme.colors.fg
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 + 6  // the second entry's own 6 points of leading padding
                Legend { symbol: "eye.slash"; text: "Not opened" }
                Legend { symbol: "pencil"; text: "Not changed" }
            }
        }
        Rectangle {
            y: 36
            width: parent.width
            height: 1
            color: Theme.colors.line
        }

        Column {
            x: 8
            y: 36 + 1 + 8
            width: parent.width - 16
            spacing: 6
            Repeater {
                model: art.frame.rows
                delegate: Item {
                    id: row
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    objectName: "unusedRow" + index
                    width: parent.width
                    height: 42
                    opacity: modelData.opacity
                    transform: Translate { x: row.modelData.offsetX }

                    Rectangle {
                        objectName: "rowHighlight"
                        anchors.fill: parent
                        radius: 10
                        color: Qt.rgba(Theme.colors.accentSoft.r, Theme.colors.accentSoft.g, Theme.colors.accentSoft.b,
                                       Theme.colors.accentSoft.a * 0.55 * row.modelData.flag)
                        border.width: 1
                        border.color: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g,
                                              Theme.colors.accentText.b, 0.25 * row.modelData.flag)
                    }
                    WorktreeGlyph {
                        objectName: "worktreeGlyph"
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        visible: row.modelData.worktree
                    }
                    ArtIconTile {
                        objectName: "rowTile"
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: row.modelData.symbol
                        color: row.modelData.color
                        side: 26
                        visible: !row.modelData.worktree
                    }
                    Column {
                        x: 10 + 26 + 10
                        width: pills.x - 10 - x
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "rowName"
                            width: parent.width
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.colors.fg
                            font.family: row.modelData.mono ? Theme.fonts.mono.family : Theme.fonts.body.family
                            font.pixelSize: row.modelData.mono ? 11 : 12  // 11 or 11.5 points
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: row.modelData.age
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.colors.fg3
                            font.pixelSize: 10  // 9.5 points
                        }
                    }
                    Row {
                        id: pills
                        x: sizeText.x - 10 - width
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        SignalPill { objectName: "notOpened"; symbol: "eye.slash"; check: row.modelData.pills[0] }
                        SignalPill { objectName: "notChanged"; symbol: "pencil"; check: row.modelData.pills[1] }
                    }
                    Text {
                        id: sizeText
                        objectName: "rowSize"
                        x: parent.width - 10 - width
                        width: 58
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: row.modelData.size
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        opacity: 0.45 + 0.55 * row.modelData.flag
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
