// An upper-case, tracked small caption in a given colour.
import QtQuick
import Velmora.Design

Text {
    property string caption
    text: caption.toUpperCase()
    textFormat: Text.PlainText
    font.family: Theme.fonts.body.family
    font.pixelSize: 11
    font.weight: Font.DemiBold
    font.letterSpacing: 0.85
}
