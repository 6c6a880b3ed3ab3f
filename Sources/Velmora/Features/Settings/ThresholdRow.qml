// A threshold of the disk watch settings: the label (wrapping), a flexible
// space of at least 12 pt, a 58-pt number field with trailing-aligned tabular
// digits and its help as hover help, and the unit in a 96-pt box. The field
// shows `shownText` whenever it is not being edited; on Return or leaving it,
// the typed text goes to `committed`, whose owner parses and stores it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Item {
    id: row
    property string label
    property string unit
    property string help: ""
    // The stored number as the locale writes it.
    property string shownText: ""
    readonly property alias field: field
    signal committed(string text)

    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight

    RowLayout {
        id: line
        width: parent.width
        spacing: 8
        Text {
            objectName: "thresholdLabel"
            Layout.fillWidth: true
            Layout.minimumWidth: 60
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
        Item { Layout.preferredWidth: 12 - line.spacing }
        TextField {
            id: field
            objectName: "thresholdField"
            Layout.preferredWidth: 58
            horizontalAlignment: TextInput.AlignRight
            selectByMouse: true
            color: Theme.colors.fg
            font.family: "Velmora Tabular"
            font.pixelSize: 13
            leftPadding: 6
            rightPadding: 6
            topPadding: 3
            bottomPadding: 3
            text: row.shownText
            Accessible.name: row.label
            ToolTip.visible: hovered && row.help !== ""
            ToolTip.text: row.help
            ToolTip.delay: 600
            background: Rectangle {
                radius: 5
                color: Theme.colors.elevated
                border.width: 1
                border.color: field.activeFocus ? Theme.colors.accent : Theme.colors.line
            }
            function commitTyped() {
                row.committed(field.text)
                // The stored number again, also when nothing changed.
                field.text = Qt.binding(() => row.shownText)
            }
            onAccepted: commitTyped()
            onActiveFocusChanged: if (!activeFocus) commitTyped()
        }
        Text {
            objectName: "thresholdUnit"
            Layout.preferredWidth: 96
            text: row.unit
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            color: Theme.colors.fg2
            font: Theme.fonts.body
        }
    }
}
