// A command line shown as it would be typed: small monospaced text in the
// code colour on the code background (radius 6, 8 by 5 points of padding),
// wrapping anywhere, read-only and selectable with the mouse so it can be
// copied. Hidden while the command is empty.
import QtQuick
import Velmora.Design

TextEdit {
    id: box
    // The command box of a panel that names no command takes no space.
    visible: text !== ""
    readOnly: true
    selectByMouse: true
    persistentSelection: true
    wrapMode: TextEdit.WrapAnywhere
    textFormat: TextEdit.PlainText
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    color: Theme.colors.code
    selectionColor: Theme.colors.accentSoft
    font.family: Theme.fonts.mono.family
    font.pixelSize: 10

    Rectangle {
        z: -1
        anchors.fill: parent
        radius: 6
        color: Theme.colors.codeBackground
    }
}
