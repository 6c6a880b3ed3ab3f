// One key and value line of a details box: the key in the tertiary tone in a
// column at least 52 wide, the value in its tone (monospaced at 11 when mono),
// at most two lines broken between words, shortened in the middle when
// longer; selectable, and a copied selection over the ellipsis gives the
// part it stands for.
import QtQuick
import Velmora.Design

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
        // {text, head, cut}: the value as it fits in two lines
        readonly property var shortened: ShortenedText.shorten(line.value, font, width, 2)  // untyped: a JavaScript object
        x: keyText.width + 8
        width: line.width - x
        height: Math.min(contentHeight, 2 * fontMetrics.lineSpacing)
        clip: true
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap  // as ShortenedText counts lines
        textFormat: TextEdit.PlainText
        text: shortened.text
        color: Theme.colors[line.tone] || Theme.colors.fg2
        font.family: line.mono ? Theme.fonts.mono.family : Theme.fonts.body.family
        font.pixelSize: line.mono ? 11 : 12
        FontMetrics { id: fontMetrics; font: valueText.font }

        // The part of the whole value the selection shows.
        function selectedValue() {
            return ShortenedText.selected(line.value, shortened.head, shortened.cut, selectionStart, selectionEnd)
        }
        Keys.onPressed: (event) => {
            if (event.matches(StandardKey.Copy) && selectionStart !== selectionEnd) {
                ShortenedText.copy(selectedValue())
                event.accepted = true
            }
        }
    }
}
