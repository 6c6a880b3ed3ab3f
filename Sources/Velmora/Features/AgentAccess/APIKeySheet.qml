// The sheet of the user's own Anthropic API key: whether answers use it (a
// switch that needs a stored key), where the stored key is with a Remove
// button, or a masked entry with Save; the notice for a stored subscription
// token; the last failure, kept until the sheet closes; the model that
// answers; Done. The stored key is never shown: only the draft goes in.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.AgentAccess

Rectangle {
    id: sheet
    objectName: "apiKeySheet"
    // The key's settings; the shared ones when left empty.
    property QtObject settings: null
    readonly property alias model: keyModel
    readonly property alias draft: entry.text
    signal dismiss()

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 40
    color: Theme.colors.surface
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    APIKeySheetModel {
        id: keyModel
        settings: sheet.settings
    }

    // Every opening starts from an empty entry and no error.
    onVisibleChanged: if (!visible) { entry.text = ""; keyModel.reset() }

    function save() {
        if (keyModel.save(entry.text)) entry.text = ""
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Image {
                sourceSize.width: 16
                sourceSize.height: 16
                source: SymbolImage.source("key", Theme.colors.accentText)
            }
            Text {
                objectName: "sheetTitle"
                text: qsTr("Your API key")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font: Theme.fonts.cardTitle
            }
            Pill { text: qsTr("Anthropic"); tone: "grey" }
            Item { Layout.fillWidth: true }
            Pill {
                objectName: "onPill"
                text: keyModel.isOn ? qsTr("On") : qsTr("Off")
                tone: keyModel.isOn ? "blue" : "grey"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AccentSwitch {
                id: toggle
                objectName: "keySwitch"
                label: switchLabel.text
                enabled: keyModel.hasKey
                checked: keyModel.enabled
                onToggled: {
                    keyModel.setSwitch(checked)
                    checked = Qt.binding(() => keyModel.enabled)
                }
            }
            Text {
                id: switchLabel
                text: qsTr("Answer open questions with my key")
                textFormat: Text.PlainText
                color: keyModel.hasKey ? Theme.colors.fg : Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                Layout.fillWidth: true
            }
        }

        RowLayout {
            objectName: "storedRow"
            visible: keyModel.hasKey
            Layout.fillWidth: true
            Pill {
                objectName: "placePill"
                text: keyModel.placeName
                tone: "ok"
                systemImage: "lock.fill"
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                objectName: "removeKey"
                text: qsTr("Remove key")
                onClicked: keyModel.removeKey()
            }
        }

        RowLayout {
            objectName: "entryRow"
            visible: !keyModel.hasKey
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: entry
                objectName: "keyEntry"
                Layout.fillWidth: true
                implicitHeight: 30
                leftPadding: 10
                rightPadding: 10
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                echoMode: TextInput.Password
                placeholderText: keyModel.placeholder
                placeholderTextColor: Theme.colors.fg3
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                background: Rectangle {
                    radius: 6
                    color: Theme.colors.elevated
                    border.width: 1
                    border.color: Theme.colors.lineStrong
                }
                onAccepted: if (saveButton.enabled) sheet.save()
            }
            PrimaryButton {
                id: saveButton
                objectName: "saveKey"
                text: qsTr("Save")
                enabled: keyModel.canSave(entry.text)
                onClicked: sheet.save()
            }
        }

        Text {
            objectName: "tokenNotice"
            visible: keyModel.showsTokenNotice
            Layout.fillWidth: true
            text: keyModel.tokenNotice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.warnText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }

        Text {
            objectName: "errorText"
            visible: keyModel.errorText !== ""
            Layout.fillWidth: true
            text: keyModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.dangerText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: qsTr("Model")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                objectName: "modelName"
                text: keyModel.modelName
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            SecondaryButton {
                objectName: "sheetDone"
                text: qsTr("Done")
                onClicked: sheet.dismiss()
            }
        }
    }

    // Return is the Done button's key, unless the entry takes it for Save.
    Keys.onReturnPressed: sheet.dismiss()
}
