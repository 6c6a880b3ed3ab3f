// The watch drawing at time `t` on the 520 x 240 stage (WatchArtScene's
// frames): the "Free space" chart card with its grid, dashed floor and
// handle; the line, its area, the warning ring and the head dot; the
// miniature menu bar with the mark's tiles filling; and the panel that
// drops down from it warning "Near the floor".
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "watchArt"
    property real t: 0
    readonly property var frame: ArtFrames.watch(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    Item {
        objectName: "chartCard"
        anchors.fill: parent
        opacity: art.frame.intro

        Rectangle {
            x: 38
            y: 30
            width: 280
            height: 180
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.035)
            border.width: 1
            border.color: Theme.colors.line
            Text {
                id: chartTitle
                x: 16
                y: 13
                text: qsTr("Free space")
                color: Theme.colors.fg2
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: chartTitle.verticalCenter
                text: qsTr("7 days")
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 10  // 9.5 points
            }
        }
        WatchChartGrid { anchors.fill: parent }
        Text {
            objectName: "floorLabel"
            x: 104 - width / 2
            y: 177.8 - height / 2
            text: qsTr("Floor 20 GB")
            color: Theme.colors.warnText
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 9
            font.weight: Font.DemiBold
        }
        Rectangle {
            objectName: "floorHandle"
            x: 58 - width / 2
            y: 166.8 - height / 2
            width: 16
            height: 11
            radius: 5.5
            color: Theme.colors.elevated
            border.width: 1.4
            border.color: Theme.colors.warn
            Column {
                anchors.centerIn: parent
                spacing: 1.5
                Repeater {
                    model: 2
                    Rectangle { width: 6; height: 1; color: Theme.colors.warnText }
                }
            }
        }
    }

    Item {
        objectName: "chartLine"
        anchors.fill: parent
        opacity: art.frame.lineOpacity
        visible: opacity > 0

        WatchChartLine {
            anchors.fill: parent
            maskWidth: art.frame.maskWidth
            areaOpacity: art.frame.areaOpacity
        }
        Rectangle {
            objectName: "warningRing"
            visible: art.frame.ring
            x: art.frame.headX - width / 2
            y: art.frame.headY - height / 2
            width: art.frame.ringDiameter
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: Theme.colors.warn
            opacity: art.frame.ringOpacity
        }
        Item {
            objectName: "headDot"
            x: art.frame.headX - 5
            y: art.frame.headY - 5
            width: 10
            height: 10
            opacity: art.frame.headOpacity
            visible: opacity > 0
            DropShadow {
                anchors.fill: parent
                anchors.margins: -margin
                margin: 12
                radius: 5
                blur: 5
                color: art.frame.warnGlow ? Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.8)
                                          : Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g,
                                                    Theme.colors.accentB.b, 0.8)
            }
            Rectangle { anchors.fill: parent; radius: 5; color: "white" }
            Rectangle {
                anchors.fill: parent
                radius: 5
                color: "transparent"
                border.width: 2.2
                border.color: Theme.colors.accentB
                opacity: 1 - art.frame.warnIn
            }
            Rectangle {
                objectName: "headWarning"
                anchors.fill: parent
                radius: 5
                color: "transparent"
                border.width: 2.2
                border.color: Theme.colors.warn
                opacity: art.frame.warnIn
            }
        }
    }

    Item {
        objectName: "menuBar"
        anchors.fill: parent
        opacity: art.frame.intro

        Rectangle {
            x: 334
            y: 30
            width: 162
            height: 26
            radius: 8
            color: Qt.rgba(1, 1, 1, 0.07)
            border.width: 1
            border.color: Theme.colors.line
        }
        Row {
            x: 364 - width / 2
            y: 43 - height / 2
            spacing: 7
            Repeater {
                model: [12, 10, 14]
                Rectangle {
                    required property real modelData
                    width: modelData
                    height: 3.5
                    radius: 1.75
                    color: Qt.rgba(Theme.colors.fg3.r, Theme.colors.fg3.g, Theme.colors.fg3.b, 0.5)
                }
            }
        }
        Rectangle {
            objectName: "glyphHighlight"
            x: 400 - 13
            y: 43 - 10
            width: 26
            height: 20
            radius: 5
            color: Qt.rgba(1, 1, 1, art.frame.highlight)
        }
        MenuGlyph {
            objectName: "menuGlyph"
            x: 400 - 7.5
            y: 43 - 7.5
            width: 15
            height: 15
            fills: art.frame.fills
        }
        Image {
            x: 426 - width / 2
            y: 43 - height / 2
            sourceSize.width: 10
            sourceSize.height: 10
            source: SymbolImage.source("wifi", Theme.colors.fg2)
        }
        Image {
            x: 450 - width / 2
            y: 43 - height / 2
            sourceSize.width: 11
            sourceSize.height: 11
            source: SymbolImage.source("battery.75percent", Theme.colors.fg2)
        }
        Text {
            x: 477 - width / 2
            y: 43 - height / 2
            text: qsTr("9:41")
            color: Theme.colors.fg2
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 10  // 9.5 points
            font.weight: Font.DemiBold
        }
    }

    Item {
        objectName: "menuPanel"
        x: 415 - width / 2
        y: 116 - height / 2
        width: 162
        height: panelContent.height + 24
        transformOrigin: Item.Top
        scale: art.frame.panelScale
        opacity: art.frame.panelOpacity
        visible: opacity > 0

        ArtCard { anchors.fill: parent; radius: 11; shadow: 0.5 }
        Column {
            id: panelContent
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 7
            Text {
                text: qsTr("Free")
                color: Theme.colors.fg2
                font.pixelSize: 10
                font.weight: Font.Medium
            }
            Text {
                objectName: "freeValue"
                text: qsTr("21.4 GB")
                color: Theme.colors.fg
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            ArtSegmentBar {
                objectName: "panelUsage"
                width: parent.width
                height: 6
                segments: [{ x: 0, width: 0.86 * width, color: Qt.rgba(1, 1, 1, 0.22) },
                           { x: 0.86 * width + 1.5, width: 0.14 * width - 1.5, color: Theme.colors.warn }]
            }
            Row {
                spacing: 4
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 9; sourceSize.height: 9  // 8.5 points
                    source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.warnText)
                }
                Text {
                    objectName: "panelWarning"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Near the floor")
                    color: Theme.colors.warnText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
