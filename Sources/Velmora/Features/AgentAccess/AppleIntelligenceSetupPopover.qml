// The on-device model's setup popover, opened from its rung while the model
// is still being prepared or switched off: a heading from the model's state,
// what the system needs (guidance, the same neutral mark on every line, the
// free space measured once per opening), the settings link and "Check
// again". While open it reads the model's state every 10 s until it is
// available. It never changes the ladder: the ladder follows on its own.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.AgentAccess

Popup {
    id: popover
    objectName: "setupPopover"
    // The model's state when opened (a FoundationModelState raw value).
    property string state: "modelNotReady"
    // A test's environment (see AppleIntelligenceSetupModel); the system's when empty.
    property QtObject environmentSource: null
    readonly property alias setup: setup

    width: 340
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    margins: 8

    AppleIntelligenceSetupModel {
        id: setup
        environmentSource: popover.environmentSource
    }
    onOpened: { setup.state = popover.state; setup.start() }
    onClosed: setup.stop()

    background: Rectangle {
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: setupContent
    // Made here rather than under contentItem, so that its ids are set at once.
    readonly property Item body: ColumnLayout {
        id: setupContent
        spacing: 10
        RowLayout {
            spacing: 8
            Image {
                objectName: "setupHeadingSymbol"
                readonly property string symbol: setup.headingSymbol
                sourceSize.width: 16
                sourceSize.height: 16
                source: SymbolImage.source(symbol,
                        setup.available ? Theme.colors.okText : Theme.colors.accentText)
            }
            Text {
                objectName: "setupHeading"
                Layout.fillWidth: true
                text: setup.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Text {
            Layout.fillWidth: true
            text: setup.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        // The lines in a positioner: a Layout keeps a Repeater's removed rows.
        Column {
            Layout.fillWidth: true
            spacing: setupContent.spacing
            Repeater {
                model: setup.checklist
                RowLayout {
                    id: rowLayoutDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "setupLine"
                    readonly property string line: modelData
                    width: parent ? parent.width : implicitWidth
                    spacing: 7
                    Image {
                        Layout.alignment: Qt.AlignTop
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("circle.dashed", Theme.colors.fg3)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: rowLayoutDelegate.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
            }
        }
        // The two buttons wrap onto two lines where the long title needs it.
        Flow {
            Layout.fillWidth: true
            spacing: 8
            PrimaryButton {
                objectName: "openSettings"
                text: qsTr("Open Apple Intelligence Settings")
                onClicked: setup.openSettings()
            }
            SecondaryButton {
                objectName: "checkAgain"
                text: qsTr("Check again")
                onClicked: setup.checkAgain()
            }
        }
    }
}
