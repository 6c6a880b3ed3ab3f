// The investigation's summary: the source pill, the loader while a summary
// runs, the ladder buttons ("Claude" with the key, one per connected client),
// then the two shimmer bars of a first run or the text, and the error line.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import QtQuick.Controls.Basic

ColumnLayout {
    id: section
    property var summary: ({})  // untyped: a JavaScript object
    readonly property var pill: summary.pill || ({})  // untyped: a JavaScript object
    readonly property var claudeButton: summary.claude || ({})  // untyped: a JavaScript object
    signal claudeRequested()
    signal handOff(string client)

    objectName: "summarySection"
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Pill {
            objectName: "summarySource"
            text: section.pill.text || ""
            systemImage: section.pill.symbol || ""
            tone: section.pill.tone || "grey"
        }
        LedgerLoader {
            objectName: "summarizing"
            visible: section.summary.busy === true
            label: qsTr("Summarizing")
        }
        Item { Layout.fillWidth: true }
        SecondaryButton {
            objectName: "summaryClaude"
            visible: section.claudeButton.shown === true
            enabled: section.claudeButton.enabled === true
            text: qsTr("Claude")
            symbol: "icloud.and.arrow.up"
            buttonHeight: 24
            sidePadding: 8
            ToolTip.visible: hovering
            ToolTip.text: section.claudeButton.help || ""
            ToolTip.delay: 600
            onClicked: section.claudeRequested()
        }
        // The clients' buttons in a positioner: a Layout keeps a Repeater's removed buttons.
        Row {
            visible: clientButtons.count > 0
            spacing: 8
            Repeater {
                id: clientButtons
                model: section.summary.clients || []
                SecondaryButton {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "handOff-" + modelData.id
                    symbol: modelData.symbol
                    buttonHeight: 24
                    sidePadding: 8
                    Accessible.name: modelData.help
                    ToolTip.visible: hovering
                    ToolTip.text: modelData.help
                    ToolTip.delay: 600
                    onClicked: section.handOff(modelData.id)
                }
            }
        }
    }
    ColumnLayout {
        objectName: "summaryShimmer"
        visible: section.summary.shimmer === true
        Layout.fillWidth: true
        spacing: 6
        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 10; cornerRadius: 5 }
        ShimmerBlock { Layout.preferredWidth: 240; Layout.preferredHeight: 10; cornerRadius: 5 }
    }
    TextEdit {
        objectName: "summaryText"
        visible: section.summary.shimmer !== true
        Layout.fillWidth: true
        text: section.summary.text || ""
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    Text {
        objectName: "summaryError"
        visible: text !== ""
        Layout.fillWidth: true
        text: section.summary.error || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.colors.warnText
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
}
