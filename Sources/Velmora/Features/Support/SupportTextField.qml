// A one-line field of the problem-report form, 30 high, with no
// autocorrection; its frame turns red while `invalid`.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

TextField {
    id: field
    property bool invalid: false
    readonly property SupportFieldBorder frame: background as SupportFieldBorder

    implicitHeight: 30
    leftPadding: 10
    rightPadding: 10
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.colors.fg
    placeholderTextColor: Theme.colors.fg3
    font: Theme.fonts.body
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    background: SupportFieldBorder {
        objectName: "fieldFrame"
        invalid: field.invalid
        focused: field.activeFocus
    }
}
