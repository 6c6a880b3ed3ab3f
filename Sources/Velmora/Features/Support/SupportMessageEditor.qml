// The message field of the problem-report form: a wrapping editor of a
// given height with no scroll bars, the placeholder laid over its top while
// it is empty, and the same frame as the one-line fields.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

ScrollView {
    id: editor
    property alias text: area.text
    property string placeholder: ""
    property bool invalid: false
    readonly property alias area: area
    readonly property SupportFieldBorder frame: background as SupportFieldBorder
    signal edited(string text)

    ScrollBar.vertical.policy: ScrollBar.AlwaysOff
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    background: SupportFieldBorder {
        objectName: "fieldFrame"
        invalid: editor.invalid
        focused: area.activeFocus
    }

    TextArea {
        id: area
        objectName: "messageArea"
        textFormat: TextEdit.PlainText
        leftPadding: 10
        rightPadding: 10
        topPadding: 7
        bottomPadding: 7
        color: Theme.colors.fg
        font: Theme.fonts.body
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        background: null
        onTextChanged: editor.edited(text)

        Text {
            objectName: "messagePlaceholder"
            x: 10
            y: 7
            width: area.width - 20
            visible: area.text.length === 0
            text: editor.placeholder
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg3
            font: Theme.fonts.body
        }
    }
}
