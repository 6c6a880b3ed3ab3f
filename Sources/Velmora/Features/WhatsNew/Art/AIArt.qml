// The AI drawing at time `t` on the 520 x 240 stage (AIArtScene's frames):
// the agent's question typed into its bubble, the dashed wire through the MCP
// chip with its running dot, and Velmora's answer card with three bars.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "aiArt"
    property real t: 0
    readonly property var frame: ArtFrames.ai(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    ArtShape {
        objectName: "aiWire"
        anchors.fill: parent
        shape: "aiWire"
        stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.5)
        lineWidth: 1.3
        dashes: [2, 4]
        trim: art.frame.wire
    }

    Item {
        objectName: "aiPulse"
        visible: art.frame.dot
        x: art.frame.dotX - 3.5
        y: art.frame.dotY - 3.5
        width: 7
        height: 7
        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 12
            radius: 3.5
            blur: 6
            color: Theme.colors.accentB
        }
        Rectangle { anchors.fill: parent; radius: 3.5; color: "white" }
    }

    Item {
        id: chip
        objectName: "mcpChip"
        readonly property real glow: art.frame.glow
        width: chipRow.implicitWidth + 16
        height: 22
        x: 192 - width / 2
        y: 150 - height / 2
        opacity: art.frame.wire
        scale: 1 + 0.08 * glow
        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 16
            radius: 11
            blur: 8
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.8 * chip.glow)
            visible: chip.glow > 0
        }
        Rectangle {
            anchors.fill: parent
            radius: 11
            color: Theme.colors.elevated
            border.width: 1
            border.color: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b,
                                  0.4 + 0.5 * chip.glow)
        }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 9
                sourceSize.height: 9
                source: SymbolImage.source("link", Theme.colors.accentText)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("MCP")
                color: Theme.colors.accentText
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10  // 9.5 points, rounded as the theme rounds them
                font.weight: Font.DemiBold
            }
        }
    }

    Rectangle {
        objectName: "agentAvatar"
        x: 62 - 14
        y: 58 - 14
        width: 28
        height: 28
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
        border.color: Theme.colors.lineStrong
        scale: art.frame.avatarScale
        opacity: art.frame.avatarOpacity
        Image {
            anchors.centerIn: parent
            sourceSize.width: 11
            sourceSize.height: 11
            source: SymbolImage.source("sparkles", Theme.colors.fg2)
        }
    }

    Item {
        objectName: "questionBubble"
        x: 84
        y: 38
        width: 214
        height: 40
        transformOrigin: Item.Left
        scale: art.frame.bubbleScale
        opacity: art.frame.bubbleOpacity
        ArtShape {
            anchors.fill: parent
            shape: "bubble"
            fill: Qt.rgba(1, 1, 1, 0.08)
            stroke: Theme.colors.line
            inside: true
        }
        Row {
            x: 13
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "questionText"
                anchors.verticalCenter: parent.verticalCenter
                text: art.frame.text
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Rectangle {
                objectName: "questionCaret"
                anchors.verticalCenter: parent.verticalCenter
                width: 1.5
                height: 13
                color: Theme.colors.accentText
                opacity: art.frame.caret ? 1 : 0
            }
        }
    }

    Item {
        objectName: "answerCard"
        x: 262
        y: 100
        width: 222
        height: 116
        transformOrigin: Item.TopLeft
        scale: art.frame.cardScale
        opacity: art.frame.cardOpacity
        ArtCard { anchors.fill: parent; radius: 12; shadow: 0.5 }
        Column {
            x: 13
            y: 13
            width: parent.width - 26
            spacing: 9
            Item {
                width: parent.width
                height: 14
                LedgerMark {
                    width: 14
                    height: 14
                    preset: "final"
                    ink: "brand"
                    Accessible.ignored: true
                }
                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Velmora")
                    color: Theme.colors.fg
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Text {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("412 GB used")
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 10  // 9.5 points
                }
            }
            Repeater {
                model: art.frame.bars
                delegate: Row {
                    id: rowDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    objectName: "answerBar" + index
                    spacing: 8
                    height: 14
                    Text {
                        width: 62
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowDelegate.modelData.name
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Item {
                        width: 80
                        height: 7
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            objectName: "barFill"
                            width: rowDelegate.modelData.width
                            height: 7
                            radius: 3.5
                            color: rowDelegate.modelData.color
                        }
                    }
                    Text {
                        objectName: "barValue"
                        width: 38
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: qsTr("%1 GB").arg(rowDelegate.modelData.value)
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 10  // 9.5 points, tabular digits
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
