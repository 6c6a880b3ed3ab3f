// A toggle drawn as the checkbox glyph beside its label; a press anywhere on
// it flips `checked`.
import QtQuick
import Velmora.Design

Item {
    id: box
    property bool checked: false
    property string text
    signal toggled()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    Accessible.selected: checked
    Accessible.onToggleAction: flip()
    Accessible.onPressAction: flip()

    function flip() {
        checked = !checked
        toggled()
    }

    Row {
        id: row
        spacing: 10
        CheckboxGlyph {
            anchors.verticalCenter: parent.verticalCenter
            isOn: box.checked
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: box.text
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
    }
    TapHandler { onTapped: box.flip() }
}
