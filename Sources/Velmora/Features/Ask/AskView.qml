// The Ask section: the header, the answer-ladder strip with its status line,
// the banner while the key is on and stored, and with a scan the question
// card (field, Ask or Stop, the examples or the live preview), the asked
// question with the hand-offs, the filter results card, the built-in answer,
// the no-match card, the model's tool calls and its answer; without a scan
// the empty state. `page` is the AskPage and `filterPresenter` the filter
// card's AskFilterCard (tests and the gallery hand in their own).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.AgentAccess
import Velmora.Features.Ask
import QtQuick.Controls.Basic
import QtQuick.Templates as T

SectionPage {
    id: view
    property VelmoraAppState appState
    property AskPage page: ownPage
    property AskFilterCard filterPresenter: ownCard
    readonly property bool hasPreview: "chips" in page.preview
    readonly property bool modelRung: page.source === 2 || page.source === 4
    // A follow-up asked below the built-in answer: its answer card comes into view once shown.
    property bool revealsAnswer: false
    function revealAnswer() {
        if (!answerCard.visible) return
        revealsAnswer = false
        view.reveal(answerCard)
    }
    maxWidth: 900

    AskPage { id: ownPage; appState: view.appState }
    AskFilterCard { id: ownCard; appState: view.appState; canFillGaps: view.page.canFillGaps }

    Component.onCompleted: page.appear()
    Component.onDestruction: page.leave()

    Connections {
        target: view.page
        function onKeySheetRequested() { keySheet.open() }
    }

    component ExampleChip: AbstractButton {
        id: chip
        readonly property bool hovering: chipHover.hovered
        hoverEnabled: true
        padding: 0
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        opacity: enabled ? 1 : 0.5
        HoverHandler { id: chipHover }
        FocusRing { shown: chip.visualFocus; controlRadius: chip.height / 2 }
        background: Rectangle {
            radius: height / 2
            color: chip.hovering && chip.enabled ? Theme.colors.fill : Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.line
        }
        contentItem: Text {
            text: chip.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: chip.hovering && chip.enabled ? Theme.colors.fg : Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }

    component HandoffButtons: Row {
        spacing: 8
        Repeater {
            model: view.page.handoffs
            SecondaryButton {
                id: secondaryButtonDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "handoffButton"
                readonly property string help: modelData.help
                buttonHeight: 26
                sidePadding: 10
                text: modelData.label
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: view.page.handoff(modelData.client)
                implicitWidth: implicitContentWidth + 2 * sidePadding
                contentItem: Row {
                    spacing: 6
                    AgentClientIcon { anchors.verticalCenter: parent.verticalCenter; client: secondaryButtonDelegate.modelData.client; size: 14 }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: secondaryButtonDelegate.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Ask your disk")
        subtitle: view.page.subtitle
    }

    Column {
        objectName: "ladderStrip"
        width: parent.width
        spacing: 8
        LadderSteps {
            objectName: "ladderSteps"
            steps: view.page.ladderSteps
            compact: true
            highlight: view.page.source
            selectable: true
            onSelected: (rung) => view.page.selectRung(rung)
        }
        Text {
            objectName: "ladderStatus"
            visible: view.page.statusLine !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: view.page.statusLine
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }

    LeavesMacBanner {
        objectName: "keyBanner"
        visible: view.page.showsBanner
        width: parent.width
        text: view.page.bannerText
    }

    NoScanState {
        objectName: "noScan"
        visible: !view.page.hasScan
        width: parent.width
        state: view.appState
        title: qsTr("Nothing to ask about yet")
        message: qsTr("Ask reads the scan index.")
    }

    // The question card.
    Card {
        objectName: "questionCard"
        visible: view.page.hasScan
        width: parent.width
        Column {
            width: parent.width
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 36
                    radius: 9
                    color: Theme.colors.elevated
                    border.width: 1
                    border.color: field.activeFocus
                        ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
                        : Theme.colors.lineStrong
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 8
                        Image {
                            sourceSize.width: 13
                            sourceSize.height: 13
                            source: SymbolImage.source("text.bubble", Theme.colors.brandLight)
                        }
                        TextField {
                            id: field
                            objectName: "questionField"
                            Layout.fillWidth: true
                            enabled: !view.page.running
                            text: view.page.question
                            placeholderText: qsTr("Ask about your files, folders, apps or dates")
                            placeholderTextColor: Theme.colors.fg3
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 14
                            background: null
                            padding: 0
                            onTextEdited: view.page.question = text
                            onAccepted: view.page.submit()
                        }
                    }
                }
                SecondaryButton {
                    objectName: "stopButton"
                    visible: view.page.running
                    buttonHeight: 36
                    sidePadding: 12
                    text: qsTr("Stop")
                    onClicked: view.page.stop()
                }
                PrimaryButton {
                    objectName: "askButton"
                    visible: !view.page.running
                    tone: "accent"
                    buttonHeight: 36
                    symbol: "arrow.up"
                    text: qsTr("Ask")
                    enabled: view.page.canAsk
                    onClicked: view.page.submit()
                }
            }
            AskFilterPreview {
                objectName: "questionPreview"
                visible: view.hasPreview
                width: parent.width
                preview: view.hasPreview ? view.page.preview : ({})
            }
            WrapLayout {
                objectName: "examples"
                visible: !view.hasPreview
                width: parent.width
                height: visible ? implicitHeight : 0
                spacing: 8
                lineSpacing: 6
                Repeater {
                    model: view.page.examples
                    ExampleChip {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        objectName: "exampleChip"
                        text: modelData
                        enabled: !view.page.running
                        onClicked: view.page.ask(modelData)
                    }
                }
            }
        }
    }

    // The asked question.
    RowLayout {
        objectName: "resultsHeader"
        visible: view.page.hasScan && view.page.hasAsked
        width: parent.width
        spacing: 8
        Text {
            objectName: "askedText"
            Layout.fillWidth: true
            text: "\u201C" + view.page.asked + "\u201D"
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Row {
            objectName: "workingLoader"
            visible: view.page.running
            spacing: 6
            LedgerLoader { anchors.verticalCenter: parent.verticalCenter; size: "inline"; label: qsTr("Working") }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Working")
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        HandoffButtons { objectName: "headerHandoffs"; visible: view.page.showsHandoffs }
    }

    AskFilterResultsCard {
        objectName: "filterResults"
        visible: view.page.hasScan && view.page.showsFilterCard
        width: parent.width
        presenter: view.filterPresenter
        appState: view.appState
        onReview: view.page.review()
    }

    // The built-in answer.
    Card {
        id: builtInCard
        objectName: "builtInCard"
        readonly property var answer: view.page.builtIn  // untyped: a JavaScript object
        visible: view.page.hasScan && answer.title !== undefined
        width: parent.width
        Column {
            width: parent.width
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 8
                Pill {
                    objectName: "builtInPill"
                    readonly property string help: qsTr("Straight from the scan index. No model.")
                    text: qsTr("Built-in answer")
                    tone: "ok"
                    systemImage: "bolt.fill"
                }
                Text {
                    objectName: "builtInTitle"
                    Layout.fillWidth: true
                    text: builtInCard.answer.title || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.colors.fg
                    font: Theme.fonts.cardTitle
                }
                SecondaryButton {
                    objectName: "followUpButton"
                    visible: view.page.followUp !== ""
                    buttonHeight: 26
                    sidePadding: 10
                    symbol: view.page.followUp === "appleIntelligence" ? "apple.intelligence" : "key"
                    text: view.page.followUp === "appleIntelligence" ? qsTr("Ask Apple Intelligence")
                                                                     : qsTr("Ask with your key")
                    onClicked: {
                        // The answer comes below this one, maybe off screen: it is brought into view.
                        view.revealsAnswer = true
                        if (view.page.followUp === "appleIntelligence") view.page.askAppleIntelligence()
                        else view.page.askWithKey()
                        view.revealAnswer()
                    }
                }
            }
            Repeater {
                model: (builtInCard.answer.blocks || [])
                AnswerBlockView {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "builtInBlock"
                    width: parent.width
                    block: modelData
                    appState: view.appState
                }
            }
        }
    }

    // No rung takes the question.
    Card {
        objectName: "noMatchCard"
        visible: view.page.hasScan && view.page.noMatch
        width: parent.width
        Column {
            width: parent.width
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 8
                Image {
                    sourceSize.width: 13
                    sourceSize.height: 13
                    source: SymbolImage.source("questionmark.bubble", Theme.colors.fg3)
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("No built-in answer for this.")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                HandoffButtons { objectName: "cardHandoffs"; visible: view.page.hasAsked }
                SecondaryButton {
                    objectName: "connectButton"
                    visible: view.page.handoffs.length === 0
                    buttonHeight: 26
                    sidePadding: 10
                    text: qsTr("Connect an AI app")
                    onClicked: view.page.connectApp()
                }
            }
            WrapLayout {
                width: parent.width
                height: implicitHeight
                spacing: 8
                lineSpacing: 6
                Repeater {
                    model: view.page.noMatchExamples
                    ExampleChip { required property var modelData; objectName: "noMatchExample"; text: modelData; onClicked: view.page.ask(modelData) }  // untyped: a row of a JavaScript array model
                }
            }
        }
    }

    Repeater {
        model: view.page.hasScan ? view.page.toolCards : []
        ToolCallCard { required property var modelData; objectName: "toolCard"; width: view.column.width; call: modelData; appState: view.appState }  // untyped: a row of a JavaScript array model
    }

    // The model's answer.
    Card {
        id: answerCard
        objectName: "answerCard"
        visible: view.page.hasScan && view.page.showsAnswerCard
        width: parent.width
        onVisibleChanged: if (visible && view.revealsAnswer) view.revealAnswer()
        Column {
            width: parent.width
            spacing: 10
            RowLayout {
                width: parent.width
                spacing: 8
                Pill {
                    objectName: "keyPill"
                    visible: view.page.source === 4
                    text: qsTr("Your API key")
                    tone: "warn"
                    systemImage: "icloud.and.arrow.up"
                }
                AIBadge { objectName: "answerBadge"; visible: view.page.source !== 4 }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Answer")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font: Theme.fonts.cardTitle
                }
            }
            Text {
                objectName: "answerError"
                visible: view.page.errorText !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: view.page.errorText
                textFormat: Text.PlainText
                color: Theme.colors.warnText
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            TextEdit {
                objectName: "answerText"
                visible: view.page.errorText === "" && view.page.answer !== ""
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                text: view.page.answer
                textFormat: TextEdit.PlainText
                color: Theme.colors.fg
                selectionColor: Theme.colors.accent
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
            }
            Column {
                objectName: "answerShimmer"
                visible: view.page.showsShimmer
                width: parent.width
                spacing: 6
                ShimmerBlock { objectName: "shimmerBar"; width: parent.width; height: 10; cornerRadius: 5 }
                ShimmerBlock { objectName: "shimmerBar"; width: Math.min(280, parent.width); height: 10; cornerRadius: 5 }
            }
            Pill {
                objectName: "noQueryPill"
                visible: view.page.showsNoQueryPill
                text: qsTr("no index query behind this answer")
                tone: "warn"
                systemImage: "exclamationmark.triangle"
            }
            Row {
                objectName: "keyOrigin"
                visible: view.page.source === 4
                spacing: 5
                Image {
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("key", Theme.colors.fg3)
                }
                Text {
                    text: view.page.keyLabel
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 10
                }
            }
            AILabel { objectName: "modelOrigin"; visible: view.page.source !== 4; text: view.page.modelLabel }
        }
    }

    ModalPopup {
        id: keySheet
        objectName: "keySheetPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        padding: 0
        background: null
        onClosed: view.page.keySheetClosed()
        contentItem: APIKeySheet { onDismiss: keySheet.close() }
    }
}
