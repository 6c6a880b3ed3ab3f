// One key and value line of a details box: the key in the tertiary tone in a
// column at least 52 wide, the value in its tone (monospaced at 11 when mono),
// at most two lines, selectable as a whole.
import QtQuick
import Velmora

Item {
    id: line
    property string key
    property string value
    property bool mono: false
    property string tone: "fg2"
    width: parent ? parent.width : 400
    implicitHeight: Math.max(keyText.implicitHeight, valueText.height)
    height: implicitHeight

    Text {
        id: keyText
        width: Math.max(52, implicitWidth)
        text: line.key
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    TextEdit {
        id: valueText
        objectName: "detailValue"
        x: keyText.width + 8
        width: line.width - x
        height: Math.min(contentHeight, 2 * fontMetrics.lineSpacing)
        clip: true
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        textFormat: TextEdit.PlainText
        text: line.value
        color: Theme.colors[line.tone] || Theme.colors.fg2
        font.family: line.mono ? Theme.fonts.mono.family : Theme.fonts.body.family
        font.pixelSize: line.mono ? 11 : 12
        FontMetrics { id: fontMetrics; font: valueText.font }
    }
}
