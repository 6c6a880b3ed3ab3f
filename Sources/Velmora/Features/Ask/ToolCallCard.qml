// The card of one tool call of a model's answer: its title and tool, its
// arguments as chips, then the result as an answer block, or the failure.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State

Card {
    id: card
    // {title, tool, chips, block (or null), failure} of AnswerBlockRules.toolCard.
    property var call: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    readonly property bool hasBlock: call.block !== undefined && call.block !== null
    readonly property bool hasFailure: (call.failure || "") !== ""

    Column {
        width: card.body.width
        spacing: 10
        RowLayout {
            width: parent.width
            spacing: 8
            Text {
                objectName: "toolTitle"
                text: card.call.title || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font: Theme.fonts.cardTitle
            }
            Text {
                objectName: "toolName"
                text: card.call.tool || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        }
        FlowChips {
            objectName: "toolChips"
            width: parent.width
            chips: card.call.chips || []
            tone: "blue"
        }
        AnswerBlockView {
            objectName: "toolBlock"
            visible: card.hasBlock
            active: card.hasBlock
            width: parent.width
            block: card.hasBlock ? card.call.block : ({})
            appState: card.appState
        }
        Text {
            objectName: "toolFailure"
            visible: card.hasFailure
            width: parent.width
            text: card.call.failure || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.dangerText
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }
}
