// A section title of the folder investigation: semibold 12, the primary colour.
import QtQuick
import Velmora.Design

Text {
    textFormat: Text.PlainText
    color: Theme.colors.fg
    font.family: Theme.fonts.body.family
    font.pixelSize: 12
    font.weight: Font.DemiBold
}
