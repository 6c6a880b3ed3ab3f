// The Ask page's answer views for the gallery: every answer block kind in
// cards, and tool call cards with chips and with a failure. The clock is
// frozen; the reveal only records.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.AgentAccess
import Velmora.Features.Ask
import VelmoraFakes

Window {
    id: window
    property string scene: "blocks-figures"
    width: 1280
    height: 820
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AnswerWorld { id: world }

    component BlockCard: Card {
        property string sample
        width: 590
        Column {
            width: parent.width
            spacing: 8
            Text {
                text: sample
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            AnswerBlockView { width: parent.width; block: world.block(sample); appState: world.state }
        }
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 24
        sourceComponent: ({
            "blocks-figures": figures, "blocks-apps": apps, "blocks-places": places, "blocks-verdicts": verdicts,
            "cards": cards, "chips": chips
        })[window.scene]
    }

    Component {
        id: figures
        Flow {
            spacing: 16
            flow: Flow.TopToBottom
            BlockCard { sample: "stats" }
            BlockCard { objectName: "hoveredRows"; sample: "files" }
            BlockCard { sample: "filesNotApplied" }
            BlockCard { sample: "categories" }
        }
    }
    Component {
        id: apps
        Flow {
            spacing: 16
            flow: Flow.TopToBottom
            BlockCard { sample: "apps" }
            BlockCard { sample: "app" }
            BlockCard { sample: "appCandidates" }
            BlockCard { sample: "appWithoutBreakdown" }
        }
    }
    Component {
        id: places
        Flow {
            spacing: 16
            flow: Flow.TopToBottom
            BlockCard { sample: "folders" }
            BlockCard { sample: "foldersWithoutRoot" }
            BlockCard { sample: "devCaches" }
            BlockCard { sample: "range" }
        }
    }
    Component {
        id: verdicts
        Flow {
            spacing: 16
            flow: Flow.TopToBottom
            BlockCard { sample: "unused" }
            BlockCard { sample: "verdict" }
            BlockCard { sample: "verdictUnindexed" }
            BlockCard { sample: "noticeUnused" }
            BlockCard { sample: "noticeRescan" }
            BlockCard { sample: "noticeEmpty" }
            BlockCard { sample: "noticeNotIndexed" }
        }
    }
    Component {
        id: cards
        Flow {
            spacing: 16
            flow: Flow.TopToBottom
            ToolCallCard { width: 590; call: world.card("files"); appState: world.state }
            ToolCallCard { width: 590; call: world.card("failure"); appState: world.state }
            ToolCallCard { width: 590; call: world.card("range"); appState: world.state }
            ToolCallCard { width: 590; call: world.card("appNothing"); appState: world.state }
        }
    }
    component Caption: Text {
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }
    Component {
        id: chips
        Column {
            spacing: 14
            Caption { text: "chips by origin and clause, with remove buttons" }
            Flow {
                width: 1200
                spacing: 6
                Repeater {
                    model: ["parsed", "implicit", "model", "opened", "modified", "emptyPhrase"]
                    AskFilterChipView { chip: world.chip(modelData); removable: true }
                }
            }
            Caption { text: "preview: mixed, every word used, only words, a long word" }
            AskFilterPreview { width: 700; preview: world.preview("mixed") }
            AskFilterPreview { width: 700; preview: world.preview("allUsed") }
            AskFilterPreview { width: 700; preview: world.preview("onlyWords") }
            AskFilterPreview { width: 400; preview: world.preview("longWord") }
            Caption { text: "marks of model-written text" }
            Row {
                spacing: 10
                AIBadge {}
                AILabel { width: 520; text: "Answer generated on this computer by an on-device model from the tool results shown. Check before deleting." }
            }
            Caption { text: "ladder strip on Linux, compact, and with every rung ready" }
            LadderSteps { steps: world.ladderSteps("linux") }
            LadderSteps { steps: world.ladderSteps("linux"); compact: true; highlight: 1 }
            LadderSteps { steps: world.ladderSteps("ready"); highlight: 4 }
            LeavesMacBanner { text: "This question and the tool results leave your computer" }
        }
    }
}
