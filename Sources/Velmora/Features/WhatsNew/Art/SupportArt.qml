// The support drawing at time `t` on the 520 x 240 stage (SupportArtScene's
// frames): the dashed trail, the ticket-shaped report with its Send button
// turning into "Sent", the inbox tray with its check badge, and the paper
// plane while it flies.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "supportArt"
    property real t: 0
    readonly property var frame: ArtFrames.support(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    ArtShape {
        objectName: "trail"
        anchors.fill: parent
        shape: "supportTrail"
        stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.45)
        lineWidth: 1.3
        dashes: [2, 4]
        trim: art.frame.trail
        opacity: art.frame.trailOpacity
    }

    Item {
        objectName: "ticketCard"
        x: 86
        y: 50
        width: 220
        height: 140
        scale: art.frame.cardScale
        opacity: art.frame.cardOpacity
        visible: opacity > 0

        ArtShape {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 28
            shape: "ticket"
            fill: Theme.colors.elevated
            stroke: Theme.colors.lineStrong
            shadowColor: Qt.rgba(0, 0, 0, 0.5)
            shadowBlur: 14
            shadowOffsetY: 7
        }
        ArtShape {
            anchors.fill: parent
            shape: "perforation"
            stroke: Theme.colors.lineStrong
            dashes: [3, 3]
            roundCaps: false
        }
        Column {
            x: 15
            y: 15
            spacing: 9
            Row {
                spacing: 6
                height: 17  // 2 points of room below
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 11
                    sourceSize.height: 11
                    source: SymbolImage.source("lifepreserver", Theme.colors.accentText)
                }
                Text {
                    text: qsTr("Report a problem")
                    color: Theme.colors.fg
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            Rectangle {
                objectName: "messageLine1"
                width: 168 * art.frame.line1
                height: 6
                radius: 3
                color: Qt.rgba(1, 1, 1, 0.12)
            }
            Rectangle {
                objectName: "messageLine2"
                width: 120 * art.frame.line2
                height: 6
                radius: 3
                color: Qt.rgba(1, 1, 1, 0.12)
            }
        }
        // The stub below the perforation.
        Item {
            x: 14
            y: 84
            width: 220 - 28
            height: 56
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("eye", Theme.colors.fg3)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Previewed")
                    color: Theme.colors.fg2
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }
            }
            Item {
                objectName: "sendButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 58
                height: 24
                scale: art.frame.buttonScale
                GradientFill {
                    anchors.fill: parent
                    radius: 12
                    colors: [Theme.colors.accentA, Theme.colors.accentB]
                    opacity: 1 - art.frame.sent
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.22)
                    border.width: 1
                    border.color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.6)
                    opacity: art.frame.sent
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTr("Send")
                    color: "white"
                    font.pixelSize: 11  // 10.5 points
                    font.weight: Font.DemiBold
                    opacity: 1 - art.frame.sent
                }
                Row {
                    objectName: "sentLabel"
                    anchors.centerIn: parent
                    spacing: 3
                    opacity: art.frame.sent
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 9
                        sourceSize.height: 9
                        source: SymbolImage.source("checkmark", Theme.colors.okText)
                    }
                    Text {
                        text: qsTr("Sent")
                        color: Theme.colors.okText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    Item {
        objectName: "trayTile"
        x: 426 - 33
        y: 120 - 33
        width: 66
        height: 66
        scale: art.frame.trayScale
        opacity: art.frame.trayOpacity
        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 24
            radius: 18
            blur: 12
            offsetY: 6
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, art.frame.tint)
            }
        }
        Image {
            anchors.centerIn: parent
            sourceSize.width: 22
            sourceSize.height: 22
            source: SymbolImage.source("tray.and.arrow.down", Theme.colors.fg2)
        }
        Item {
            objectName: "checkBadge"
            x: 66 - 24 + 9
            y: -9
            width: 24
            height: 24
            scale: Math.max(art.frame.badge, 0)
            opacity: Math.min(Math.max(art.frame.badge, 0), 1)
            DropShadow {
                anchors.fill: parent
                anchors.margins: -margin
                margin: 12
                radius: 12
                blur: 6
                color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.6)
            }
            Rectangle { anchors.fill: parent; radius: 12; color: Theme.colors.ok }
            Image {
                anchors.centerIn: parent
                sourceSize.width: 10
                sourceSize.height: 10
                source: SymbolImage.source("checkmark", "#ffffff")
            }
        }
    }

    Item {
        objectName: "paperPlane"
        visible: art.frame.plane
        x: art.frame.planeX - 9
        y: art.frame.planeY - 9
        width: 18
        height: 18
        rotation: art.frame.planeRotation
        scale: art.frame.planeScale
        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin + 3
            margin: 12
            radius: 6
            blur: 6
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.8)
        }
        Image {
            anchors.centerIn: parent
            sourceSize.width: 15
            sourceSize.height: 15
            source: SymbolImage.source("paperplane.fill", Theme.colors.accentText)
        }
    }
}
