// The size column of answer rows: the size in the 12-pt semibold monospaced
// face, right-aligned in a box at least 70 pt wide, so sizes line up across
// the rows of a list.
import QtQuick
import Velmora.Design

Text {
    property bool column: true
    width: column ? Math.max(70, implicitWidth) : implicitWidth
    horizontalAlignment: Text.AlignRight
    textFormat: Text.PlainText
    color: Theme.colors.fg
    font.family: Theme.fonts.mono.family
    font.pixelSize: 12
    font.weight: Font.DemiBold
}
