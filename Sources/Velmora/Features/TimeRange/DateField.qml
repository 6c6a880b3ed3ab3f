// One labelled date field of the controls over its C++ model: the day in the
// locale's medium date; Return or leaving the field commits what was typed,
// Up and Down step one day; disabled (showing today) without a range.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.TimeRange

Row {
    id: field
    property DateFieldModel model
    readonly property alias input: input
    spacing: 6

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: field.model ? field.model.label : ""
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
    TextField {
        id: input
        objectName: "dateInput"
        anchors.verticalCenter: parent.verticalCenter
        enabled: field.model !== null && field.model.enabled
        opacity: enabled ? 1 : 0.5
        text: field.model ? field.model.text : ""
        implicitWidth: 108
        implicitHeight: 26
        leftPadding: 8
        rightPadding: 8
        color: Theme.colors.fg
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
        Accessible.name: field.model ? field.model.label : ""
        background: Rectangle {
            radius: 6
            color: Theme.colors.elevated
            border.width: 1
            border.color: input.activeFocus ? Theme.colors.accent : Theme.colors.line
        }
        function commit() {
            if (field.model && !field.model.commit(text)) text = field.model.text
        }
        onEditingFinished: commit()
        Keys.onUpPressed: field.model.step(1)
        Keys.onDownPressed: field.model.step(-1)
        Connections {
            target: field.model
            function onChanged() { input.text = field.model.text }
        }
    }
}
