// One of the empty overview's two large choices: an icon tile (the accent
// gradient on the primary card), an optional badge, the title with an
// optional key hint and one line, 236 wide. Under the pointer it fills with
// the hover colour, its border and shadow deepen and it lifts 2 points (no
// lift under reduce motion, where the look changes at once); pressed it
// shrinks to 0.98. The hint is only a hint: the card binds no key.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Overview

AbstractButton {
    id: choice
    property bool primary: false
    property string systemImage: ""
    property string title
    property string line
    property string badge: ""
    property string shortcut: ""
    property bool reduceMotion: Motion.reduceMotion
    readonly property bool hovering: hover.hovered
    // 0 at rest, 1 under the pointer; fill, border, lift and shadow follow it.
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        objectName: "hoverBehavior"
        enabled: !choice.reduceMotion
        NumberAnimation { duration: OverviewMotion.hoverMs; easing: OverviewMotion.hover }
    }
    readonly property real lift: reduceMotion ? 0 : 2 * hoverLevel
    readonly property color shadowTint: primary ? Theme.colors.accentB : "black"
    readonly property real shadowOpacity: 0.12 + (0.28 - 0.12) * hoverLevel
    readonly property real shadowBlur: 8 + (14 - 8) * hoverLevel
    readonly property real shadowOffset: 4 + (8 - 4) * hoverLevel
    readonly property real borderOpacity: 0.35 + (0.6 - 0.35) * hoverLevel

    width: 236
    implicitWidth: 236
    // The column of the content, 16 in from each edge.
    implicitHeight: implicitContentHeight + 32
    hoverEnabled: true
    padding: 0
    scale: pressed ? 0.98 : 1
    Behavior on scale {
        NumberAnimation { duration: 120; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }
    transform: Translate { objectName: "lift"; y: -choice.lift }
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + line

    HoverHandler { id: hover }

    background: Item {
        DropShadow {
            objectName: "shadow"
            anchors.fill: parent
            anchors.margins: -margin
            margin: 28
            radius: 14
            blur: choice.shadowBlur
            offsetY: choice.shadowOffset
            color: Qt.rgba(choice.shadowTint.r, choice.shadowTint.g, choice.shadowTint.b, choice.shadowOpacity)
        }
        Rectangle {
            objectName: "cardFill"
            anchors.fill: parent
            radius: 14
            color: Qt.tint(Theme.colors.card, Qt.rgba(Theme.colors.elevatedHover.r, Theme.colors.elevatedHover.g,
                                                      Theme.colors.elevatedHover.b, choice.hoverLevel))
        }
        RadialGlow {
            visible: choice.primary
            anchors.fill: parent
            color: Theme.colors.accentB
            strength: 0.16
            reach: 200
            centre: Qt.point(width, 0)
            cornerRadius: 14
        }
        Rectangle {
            objectName: "cardBorder"
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: 1
            border.color: choice.primary
                ? Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, choice.borderOpacity)
                : Qt.tint(Theme.colors.line, Qt.rgba(Theme.colors.lineStrong.r, Theme.colors.lineStrong.g,
                                                     Theme.colors.lineStrong.b, choice.hoverLevel))
        }
    }

    contentItem: Item {
        implicitHeight: childrenRect.height
        Column {
            x: 16
            y: 16
            width: choice.width - 32
            spacing: 14
            Item {
                width: parent.width
                height: 32
                Item {
                    width: 32
                    height: 32
                    GradientFill {
                        visible: choice.primary
                        anchors.fill: parent
                        radius: 9
                        colors: [Theme.colors.accentA, Theme.colors.accentB]
                    }
                    Rectangle {
                        visible: !choice.primary
                        anchors.fill: parent
                        radius: 9
                        color: Theme.colors.accentSoft
                    }
                    Image {
                        objectName: "choiceSymbol"
                        anchors.centerIn: parent
                        source: choice.systemImage === "" ? "" : SymbolImage.source(choice.systemImage,
                                choice.primary ? Qt.color("white") : Theme.colors.accentText)
                        sourceSize.width: 14
                        sourceSize.height: 14
                    }
                }
                Pill {
                    objectName: "choiceBadge"
                    visible: choice.badge !== ""
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.badge
                    tone: "blue"
                }
            }
            Column {
                width: parent.width
                spacing: 3
                Row {
                    spacing: 6
                    Text {
                        objectName: "choiceTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.title
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "choiceShortcut"
                        visible: choice.shortcut !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.shortcut
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 11
                    }
                }
                Text {
                    objectName: "choiceLine"
                    width: parent.width
                    text: choice.line
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
    }
}
