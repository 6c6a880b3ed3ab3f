// The tooltip of the tile under the pointer: a category swatch, the name and
// the size on one line, and what a click would do below. As wide as its
// content, at most 260 points; the name is cut at its end, the hint wraps.
import QtQuick
import Velmora.Design

Item {
    id: tip
    property var tile: null  // untyped: a TreemapTileValue, or null
    property string hint: ""

    readonly property real maxWidth: 260
    readonly property real padX: 9
    readonly property real padY: 6
    readonly property real rowWidth: 8 + 6 + nameMetrics.advanceWidth + 6 + sizeText.implicitWidth
    readonly property real innerWidth: Math.min(maxWidth - 2 * padX, Math.max(rowWidth, hintMetrics.advanceWidth))

    width: Math.ceil(innerWidth + 2 * padX)
    height: Math.ceil(content.implicitHeight + 2 * padY)

    TextMetrics { id: nameMetrics; font: nameText.font; text: nameText.text }
    TextMetrics { id: hintMetrics; font: hintText.font; text: hintText.text }

    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 24
        radius: 8
        blur: 12
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Qt.rgba(Theme.colors.elevated.r, Theme.colors.elevated.g, Theme.colors.elevated.b, 0.96)
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    Column {
        id: content
        x: tip.padX
        y: tip.padY
        width: tip.innerWidth
        spacing: 3

        Row {
            spacing: 6
            Swatch {
                objectName: "tooltipSwatch"
                anchors.verticalCenter: parent.verticalCenter
                size: 8
                color: tip.tile ? tip.tile.color : Theme.colors.catOther
            }
            Text {
                id: nameText
                objectName: "tooltipName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(nameMetrics.advanceWidth, content.width - 8 - 12 - sizeText.implicitWidth)
                text: tip.tile ? tip.tile.displayName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                id: sizeText
                objectName: "tooltipSize"
                anchors.verticalCenter: parent.verticalCenter
                text: tip.tile ? tip.tile.sizeText : ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }

        Text {
            id: hintText
            objectName: "tooltipHint"
            width: content.width
            text: tip.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
}
