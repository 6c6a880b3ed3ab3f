// The range summary: one monospaced line in `fg2`, elided at its width. A
// changed range shows its new text at once, in place: the desktop build draws
// no rolling digits, so the figures neither count nor roll toward the new
// ones. Assistive tools read the text shown.
import QtQuick
import Velmora.Design

Text {
    id: summary
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.colors.fg2
    font.family: Theme.fonts.mono.family
    font.pixelSize: 11
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
