// The access drawing (600 x 196, centred on its stage): a small settings
// window titled "Full Disk Access" with Velmora's row between two others; a
// cursor presses its toggle, connectors fill towards Mail, Messages and
// Backups and the folders unlock in turn. Until `granted` the story loops
// every 6.4 s, rewinding itself; granted, it plays once (3 s) and rests.
// The folder names describe the macOS page and stay as written; the
// spoken description comes from the page that shows the drawing.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: illustration
    objectName: "fullDiskAccessIllustration"
    property bool granted: false
    // What the drawing shows, for assistive technology (empty: none).
    property string description: ""
    readonly property alias time: clock.time
    readonly property var frame: FullDiskAccessFrames.frameAt(clock.time, granted)  // untyped: a JavaScript object from the frames
    anchors.fill: parent

    Accessible.role: Accessible.Graphic
    Accessible.name: description

    IllustrationClock {
        id: clock
        duration: illustration.granted ? 3.0 : 6.4
        loop: !illustration.granted
        replay: illustration.granted
    }

    Item {
        anchors.centerIn: parent
        width: 600
        height: 196

        AccessConnectors {
            objectName: "accessConnectors"
            anchors.fill: parent
            flow: illustration.frame.flow
            on: illustration.frame.on
        }

        // The settings window.
        Item {
            x: 40
            y: 27
            width: 280
            height: 142
            DropShadow {
                anchors.fill: parent
                anchors.margins: -margin
                margin: 40
                radius: 11
                blur: 18
                offsetY: 10
                color: Qt.rgba(0, 0, 0, 0.45)
            }
            Rectangle {
                anchors.fill: parent
                radius: 11
                color: Theme.colors.card
                border.width: 1
                border.color: Theme.colors.lineStrong
            }
            Item {
                width: parent.width
                height: 26
                Row {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Repeater {
                        model: 3
                        Rectangle { width: 7; height: 7; radius: 3.5; color: Theme.colors.fill }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: "Full Disk Access"
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11  // 10.5 points, rounded as the theme rounds them
                    font.weight: Font.DemiBold
                }
            }
            Column {
                y: 26 + 6
                width: parent.width
                // Another application, allowed.
                Item {
                    width: parent.width
                    height: 34
                    Rectangle { x: 12; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; radius: 4.5; color: Theme.colors.fill }
                    Rectangle { x: 39; anchors.verticalCenter: parent.verticalCenter; width: 74; height: 6; radius: 3; color: Theme.colors.fill }
                    MiniToggle { x: parent.width - 12 - width; anchors.verticalCenter: parent.verticalCenter; on: 1; muted: true }
                }
                // Velmora's row.
                Item {
                    width: parent.width
                    height: 34
                    Rectangle {
                        objectName: "rowHighlight"
                        x: 5
                        width: parent.width - 10
                        height: parent.height
                        radius: 7
                        color: Theme.colors.accentSoft
                        opacity: illustration.frame.highlight * 0.55
                    }
                    AppIconView { x: 12; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18 }
                    Text {
                        x: 39
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Velmora"
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                        font.weight: Font.DemiBold
                    }
                    MiniToggle {
                        objectName: "productToggle"
                        x: parent.width - 12 - width
                        anchors.verticalCenter: parent.verticalCenter
                        on: illustration.frame.on
                        scale: 1 - 0.06 * illustration.frame.press
                    }
                }
                // Another application, not allowed.
                Item {
                    width: parent.width
                    height: 34
                    Rectangle { x: 12; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; radius: 4.5; color: Theme.colors.fill }
                    Rectangle { x: 39; anchors.verticalCenter: parent.verticalCenter; width: 52; height: 6; radius: 3; color: Theme.colors.fill }
                    MiniToggle { x: parent.width - 12 - width; anchors.verticalCenter: parent.verticalCenter; on: 0; muted: true }
                }
            }
        }

        // The three protected folders.
        Repeater {
            model: 3
            Item {
                id: folder
                required property int index
                objectName: "folder" + index
                readonly property real unlock: illustration.frame.unlock[index]
                readonly property var look: FullDiskAccessFrames.folderAt(index, unlock)  // untyped: a JavaScript object from the frames
                // The row is 128 wide, centred on the folder's point.
                x: look.x - 64
                y: look.y - 19
                width: 128
                height: 38
                opacity: look.opacity

                Item {
                    id: icon
                    width: 48
                    height: 38
                    FolderGlyph { anchors.fill: parent; color: folder.look.fill }
                    Image {
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: 3
                        sourceSize.width: 14
                        sourceSize.height: 14
                        opacity: folder.look.symbolOpacity
                        source: SymbolImage.source(folder.look.symbol, "#ffffff")
                    }
                    // The lock badge on the icon's top right corner.
                    Item {
                        objectName: "lockBadge"
                        x: icon.width - width + 7
                        y: -6
                        width: 18
                        height: 18
                        scale: folder.look.badgeScale
                        Rectangle {
                            anchors.fill: parent
                            radius: 9
                            color: Theme.colors.elevated
                            border.width: 1
                            border.color: folder.look.open
                                ? Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.5)
                                : Theme.colors.lineStrong
                        }
                        Image {
                            anchors.centerIn: parent
                            sourceSize.width: 9
                            sourceSize.height: 9
                            source: SymbolImage.source(folder.look.open ? "lock.open.fill" : "lock.fill",
                                    folder.look.open ? Theme.colors.okText : Theme.colors.fg2)
                        }
                    }
                }
                Text {
                    x: 48 + 10
                    width: 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: folder.look.label
                    textFormat: Text.PlainText
                    color: folder.look.open ? Theme.colors.fg2 : Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }
        }

        // The cursor: an arrow gliding to the toggle.
        Canvas {
            id: cursor
            objectName: "accessCursor"
            width: 14
            height: 20
            // The pointer's tip at its top left; centred on the frame's point.
            x: illustration.frame.cursorX - width / 2
            y: illustration.frame.cursorY - height / 2
            opacity: illustration.frame.cursorOpacity
            transformOrigin: Item.TopLeft
            scale: 1 - 0.12 * illustration.frame.press
            onPaint: {
                const g = getContext("2d")
                g.reset()
                const arrow = function (dy) {
                    g.beginPath()
                    g.moveTo(1, 1 + dy); g.lineTo(1, 16 + dy); g.lineTo(5, 12.5 + dy); g.lineTo(8, 18.5 + dy)
                    g.lineTo(10.5, 17.5 + dy); g.lineTo(7.5, 11.5 + dy); g.lineTo(12.5, 11.5 + dy); g.closePath()
                }
                arrow(1)
                g.fillStyle = Qt.rgba(0, 0, 0, 0.7)
                g.fill()
                arrow(0)
                g.fillStyle = "white"
                g.fill()
            }
        }
    }
}
