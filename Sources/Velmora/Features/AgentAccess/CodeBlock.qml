// A block of command or snippet text: monospaced, selectable, the text plain
// and tinted by CodeHighlighter (the command word in the accent, quoted
// strings in the brand's light colour). A snippet is never wrapped (it
// scrolls sideways); a command to review before it runs (`wraps`) wraps
// anywhere, so that the whole line shows inside the block. The trailing inset
// leaves room for a button a caller lays over it. A mouse's wheel, which
// turns only up and down, scrolls a line wider than the block sideways, so
// that its end is in reach without a touchpad.
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.AgentAccess

Rectangle {
    id: block
    objectName: "codeBlock"
    property string text: ""
    property bool wraps: false
    readonly property alias highlighter: highlighter
    readonly property alias edit: edit

    implicitHeight: edit.implicitHeight + 24
    height: implicitHeight
    radius: 10
    color: Theme.colors.codeBackground
    border.width: 1
    border.color: Theme.colors.line

    Flickable {
        id: scroller
        objectName: "codeScroller"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        contentWidth: block.wraps ? width : Math.max(width, edit.implicitWidth + 14 + 90)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        WheelHandler {
            objectName: "codeWheel"
            enabled: scroller.contentWidth > scroller.width
            orientation: Qt.Vertical
            acceptedDevices: PointerDevice.Mouse
            target: null
            onWheel: (event) => {
                const end = scroller.contentWidth - scroller.width
                scroller.contentX = Math.max(0, Math.min(end, scroller.contentX - event.angleDelta.y / 120 * 48))
            }
        }
        TextEdit {
            id: edit
            objectName: "codeText"
            x: 14
            y: 11
            text: block.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            width: block.wraps ? scroller.width - 28 : implicitWidth
            wrapMode: block.wraps ? TextEdit.WrapAnywhere : TextEdit.NoWrap
            color: Theme.colors.code
            selectionColor: Theme.colors.accentSoft
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12  // 11.5 rounded up
        }
    }

    CodeHighlighter {
        id: highlighter
        document: edit.textDocument
        commandColor: Theme.colors.accentText
        quotedColor: Theme.colors.brandLight
    }
}
