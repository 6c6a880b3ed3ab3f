// One run of words that no filter used: a dashed, unfilled capsule with a
// question mark, the words cut in the middle on one line.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: unparsed
    property string text: ""
    property real maximumWidth: 10000
    readonly property string help: qsTr("Not used as a filter")

    implicitHeight: 26
    // The words' own width decides, up to `maximumWidth`.
    implicitWidth: Math.min(maximumWidth, 18 + mark.width + row.spacing + words.implicitWidth)
    height: implicitHeight
    width: implicitWidth

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Not used: %1").arg(text)

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: help
    ToolTip.delay: 600

    // The capsule's border, 3 on and 3 off, drawn inside the item.
    Canvas {
        objectName: "dashedBorder"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var r = (height - 1) / 2
            ctx.strokeStyle = Theme.colors.lineStrong
            ctx.lineWidth = 1
            ctx.setLineDash([3, 3])
            ctx.beginPath()
            ctx.moveTo(0.5 + r, 0.5)
            ctx.lineTo(width - 0.5 - r, 0.5)
            ctx.arc(width - 0.5 - r, height / 2, r, -Math.PI / 2, Math.PI / 2, false)
            ctx.lineTo(0.5 + r, height - 0.5)
            ctx.arc(0.5 + r, height / 2, r, Math.PI / 2, 3 * Math.PI / 2, false)
            ctx.closePath()
            ctx.stroke()
        }
    }
    Row {
        id: row
        x: 9
        width: parent.width - 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Image {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 9
            sourceSize.height: 9
            source: SymbolImage.source("questionmark", Theme.colors.fg2)
        }
        Text {
            id: words
            objectName: "unparsedText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - mark.width - row.spacing)
            text: unparsed.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideMiddle
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}
