// The modal sheet every reclaim plan is reviewed, run, retried and undone
// in: the review (header and pills, the line of what the plan leaves out,
// the agent hand-off line, the figures,
// the items largest first, the items left out as never reclaimed with their
// sentences, the worktree section with its git lines, the consequence
// warnings) until the plan ran, then the outcome view; the error line; and
// the action row. Everything shown comes from
// ReclaimSheetModel over the shell's ReclaimSession; outside texts are plain.
// The review also places the plan's on-device summary card (only where the
// on-device model answers), an app removal's section and, under a plan a
// watch rule opened, the line of what is left to confirm.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim

Rectangle {
    id: sheet
    required property VelmoraAppState appState
    // {kind, id, title, bytes} of the open sheet.
    property var sheet: ({})  // untyped: a JavaScript object
    // The sheet's ReclaimSession (the shell's).
    property ReclaimSession session: null
    readonly property alias model: sheetModel
    readonly property bool dismissible: sheetModel.dismissible
    readonly property var review: sheetModel.review  // untyped: a JavaScript object
    signal dismiss()

    implicitWidth: 620
    // As tall as what it shows: the action row right under the content, the
    // item list growing to its 260 and scrolling past that.
    implicitHeight: column.implicitHeight + 40
    color: Theme.colors.elevated
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    ReclaimSheetModel {
        id: sheetModel
        appState: sheet.appState
        session: sheet.session
    }

    Component.onCompleted: sheetModel.appeared()

    function close() { sheet.dismiss() }
    function openTrash() {
        sheet.dismiss()
        sheetModel.openTrash()
    }

    Keys.onReturnPressed: if (sheetModel.hasOutcome) sheet.close()
    Keys.onEnterPressed: if (sheetModel.hasOutcome) sheet.close()
    focus: true

    Column {
        id: column
        x: 20
        y: 20
        width: sheet.width - 40
        spacing: 14

        ReclaimOutcomeView {
            objectName: "outcomeView"
            visible: sheetModel.hasOutcome
            width: parent.width
            session: sheetModel.hasOutcome ? sheet.session : null
            removesWorktrees: sheet.review.removesWorktrees === true
            openTrash: function() { sheet.openTrash() }
        }

        Column {
            objectName: "review"
            visible: !sheetModel.hasOutcome
            width: parent.width
            spacing: 14

            Row {
                id: titleRow
                spacing: 10
                // The pills' widths beside the title, with their gaps.
                function pillsWidth() {
                    let width = tierPill.width
                    for (let i = 0; i < headerPills.count; ++i) {
                        const pill = headerPills.itemAt(i)
                        if (pill) width += pill.width + spacing
                    }
                    return width
                }
                Text {
                    objectName: "reviewTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    // A long title (an application's name) is cut short, so
                    // that the pills stay on the sheet; its tooltip shows it whole.
                    width: Math.min(implicitWidth, Math.max(0, titleRow.parent.width - titleRow.pillsWidth() - titleRow.spacing))
                    elide: Text.ElideRight
                    HoverHandler { id: titleHover }
                    ToolTip.visible: titleHover.hovered && truncated
                    ToolTip.text: text
                    ToolTip.delay: 600
                    text: sheet.review.title || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Pill {
                    id: tierPill
                    objectName: "tierPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: sheet.review.tierPill ? sheet.review.tierPill.text : ""
                    tone: sheet.review.tierPill && sheet.review.tierPill.tone ? sheet.review.tierPill.tone : "grey"
                }
                Repeater {
                    id: headerPills
                    model: sheet.review.headerPills || []
                    HelpPill {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        objectName: "headerPill" + index
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        tone: modelData.tone
                        systemImage: modelData.symbol
                        help: modelData.help
                    }
                }
            }

            // What the plan leaves out and why, before it runs; each item in the help.
            Row {
                objectName: "leftOutLine"
                visible: (sheet.review.leftOutText || "") !== ""
                width: parent.width
                spacing: 6
                Image {
                    id: leftOutMark
                    y: 2
                    source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.warn)
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
                // A reason stays whole on a second line; more goes to the help.
                Text {
                    objectName: "leftOutText"
                    width: parent.width - leftOutMark.width - parent.spacing
                    text: sheet.review.leftOutText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    HoverHandler { id: leftOutHover }
                    ToolTip.visible: leftOutHover.hovered
                    ToolTip.text: sheet.review.leftOutHelp || ""
                    ToolTip.delay: 600
                }
            }

            // While an AI agent's proposal is open.
            Row {
                objectName: "handOffLine"
                visible: sheet.review.proposed === true
                spacing: 6
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: SymbolImage.source("sparkles", Theme.colors.brandLight)
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Proposed by your AI agent. You decide."
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                InfoButton {
                    anchors.verticalCenter: parent.verticalCenter
                    title: "Proposed by an AI agent"
                    help: "About proposed plans"
                    paragraphs: ["An AI agent connected to Velmora over MCP asked to open this plan.",
                        qsTr("Velmora rebuilt it from its own index, applied your protected list and left out anything already gone or never offered."),
                        "Nothing runs until you press the button. Cancel closes it; the agent cannot run it."]
                }
            }

            Row {
                id: stats
                readonly property real tileWidth: (column.width - 2 * spacing) / 3
                spacing: 8
                StatTile { objectName: "itemsTile"; width: stats.tileWidth; label: qsTr("Items"); value: sheet.review.itemsText || "" }
                StatTile { objectName: "totalTile"; width: stats.tileWidth; label: qsTr("Total"); value: sheet.review.totalText || "" }
                StatTile { objectName: "modeTile"; width: stats.tileWidth; label: qsTr("Mode"); value: sheet.review.modeText || "" }
            }

            PlanSummaryModel {
                id: summaryModel
                objectName: "planSummaryModel"
                appState: sheet.appState
                session: sheet.session
                planId: sheet.review.planId || ""
            }
            PlanSummarySection {
                objectName: "planSummary"
                width: column.width
                planId: summaryModel.planId
                available: summaryModel.available
                label: sheet.review.summaryLabel || ""
                text: summaryModel.text
                streaming: summaryModel.streaming
                errorText: summaryModel.errorText
                started: summaryModel.started
                // Shown: its one generation starts (a new plan id starts none).
                Component.onCompleted: if (available) summaryModel.run()
                onPlanIdChanged: if (available) summaryModel.run()
                // A model that becomes available later (the gallery's scripted one); after the change settles.
                // (qmllint 6.4 takes Qt.callLater for a property that may not be a method: it is one.)
                onAvailableChanged: if (available) Qt.callLater(summaryModel.run)  // qmllint disable type
            }

            Rectangle {
                objectName: "planListBox"
                width: column.width
                height: Math.min(260, list.contentHeight)
                radius: 10
                color: Theme.colors.card
                border.width: 1
                border.color: Theme.colors.line
                visible: (sheet.review.rows || []).length > 0
                Component {
                    id: moreRows
                    Text {
                        id: moreItems
                        objectName: "moreItems"
                        topPadding: 8
                        bottomPadding: 8
                        text: (moreItems.ListView.view as MoreRowsList).moreText
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                }
                MoreRowsList {
                    id: list
                    objectName: "planList"
                    moreText: sheet.review.moreText || ""
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: sheet.review.rows || []
                    // At rest too when the rows are taller than the box, so the ones below are not taken for none.
                    // The rows keep clear of the scroll bar while it shows at rest.
                    rowInset: planBar.policy === ScrollBar.AlwaysOn ? planBar.width : 0
                    ScrollBar.vertical: ScrollBar {
                        id: planBar
                        policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }
                    delegate: Item {
                        id: itemDelegate
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        objectName: "planRow" + index
                        width: itemDelegate.ListView.view.width
                        height: rowContent.implicitHeight + 20
                        readonly property bool gone: modelData.kind === "gone"
                        readonly property bool held: modelData.kind === "protected"
                        Hairline { visible: itemDelegate.index > 0; width: parent.width; anchors.top: parent.top }
                        Item {
                            id: rowContent
                            x: 4
                            width: parent.width - 8 - (itemDelegate.ListView.view as MoreRowsList).rowInset
                            anchors.verticalCenter: parent.verticalCenter
                            implicitHeight: Math.max(texts.implicitHeight, pill.implicitHeight)
                            Column {
                                id: texts
                                anchors.left: parent.left
                                anchors.right: size.left
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    objectName: "rowTitle"
                                    visible: text !== ""
                                    width: parent.width
                                    text: itemDelegate.modelData.title
                                    textFormat: Text.PlainText
                                    color: itemDelegate.gone || itemDelegate.held ? Theme.colors.fg3 : Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    // A long name keeps its end, the extension, in sight.
                                    elide: Text.ElideMiddle
                                }
                                Text {
                                    objectName: "rowLocation"
                                    visible: text !== ""
                                    width: parent.width
                                    text: itemDelegate.modelData.location
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg3
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: itemDelegate.held ? 11 : 10
                                    elide: Text.ElideMiddle
                                }
                                HoverHandler { id: rowHover }
                                ToolTip.visible: rowHover.hovered && itemDelegate.modelData.help !== ""
                                ToolTip.text: itemDelegate.modelData.help
                                ToolTip.delay: 600
                            }
                            Text {
                                id: size
                                objectName: "rowSize"
                                anchors.right: pill.visible ? pill.left : parent.right
                                anchors.rightMargin: pill.visible ? 12 : 0
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(74, implicitWidth)
                                horizontalAlignment: Text.AlignRight
                                text: itemDelegate.modelData.size
                                textFormat: Text.PlainText
                                color: itemDelegate.gone || itemDelegate.held ? Theme.colors.fg3 : Theme.colors.fg
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 12
                                font.weight: itemDelegate.gone || itemDelegate.held ? Font.Normal : Font.DemiBold
                                font.strikeout: itemDelegate.gone
                            }
                            Pill {
                                id: pill
                                objectName: "rowPill"
                                visible: itemDelegate.modelData.pill.text !== ""
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: itemDelegate.modelData.pill.text
                                tone: itemDelegate.modelData.pill.tone !== "" ? modelData.pill.tone : "grey"
                                systemImage: itemDelegate.modelData.pill.symbol
                            }
                        }
                    }
                    footer: sheet.review.moreText ? moreRows : null
                }
            }

            NeverReclaimedSection {
                objectName: "neverReclaimedSection"
                width: column.width
                content: sheet.review.neverReclaimed || ({})
            }

            AppRemovalPlanSection {
                objectName: "appRemovalSection"
                visible: sheet.review.appRemoval === true
                width: column.width
                content: sheet.review.removalSection || ({})
            }

            Column {
                objectName: "worktreeSection"
                visible: sheet.review.showsWorktrees === true
                width: column.width
                spacing: 8
                WrapLayout {
                    width: parent.width
                    spacing: 6
                    lineSpacing: 6
                    Repeater {
                        model: sheet.review.worktreePills || []
                        HelpPill {
                            required property var modelData  // untyped: a row of a JavaScript array model
                            text: modelData.text
                            tone: modelData.tone
                            systemImage: modelData.symbol
                            help: modelData.help
                        }
                    }
                }
                Disclosure {
                    objectName: "gitDetails"
                    width: parent.width
                    title: qsTr("Details")
                    Rectangle {
                        width: parent.width
                        height: lines.implicitHeight + 20
                        radius: 10
                        color: Theme.colors.codeBackground
                        border.width: 1
                        border.color: Theme.colors.line
                        Column {
                            id: lines
                            x: 12
                            y: 10
                            width: parent.width - 24
                            spacing: 2
                            Repeater {
                                model: sheet.review.commandLines || []
                                TextEdit {
                                    required property var modelData  // untyped: a row of a JavaScript array model
                                    required property int index
                                    objectName: "commandLine" + index
                                    width: parent.width
                                    text: modelData
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.WrapAnywhere
                                    color: modelData.startsWith("#") ? Theme.colors.fg3 : Theme.colors.code
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                }
            }

            // Items their own tool cleans: no Trash, no putting back.
            Column {
                objectName: "toolNotes"
                visible: (sheet.review.toolNote || "") !== ""
                width: column.width
                spacing: 4
                Text {
                    objectName: "toolNote"
                    width: parent.width
                    text: sheet.review.toolNote || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
                Repeater {
                    model: sheet.review.toolCommands || []
                    Text {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        width: parent.width
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: Theme.colors.code
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                }
                Text {
                    objectName: "volumesNote"
                    visible: text !== ""
                    width: parent.width
                    text: sheet.review.volumesNote || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.dangerText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }

            Rectangle {
                objectName: "warnings"
                visible: sheet.review.showsWarnings === true
                width: column.width
                height: warningColumn.implicitHeight + 24
                radius: 10
                color: Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.3)
                Column {
                    id: warningColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6
                    Eyebrow { caption: qsTr("Destructive"); color: Theme.colors.dangerText }
                    Repeater {
                        model: sheet.review.warnings || []
                        Text {
                            required property var modelData  // untyped: a row of a JavaScript array model
                            width: parent.width
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.colors.fg2
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }

        WatchRuleConfirmLine {
            id: watchLine
            objectName: "watchRuleLine"
            visible: !sheetModel.hasOutcome && sheet.review.watchNote !== undefined
                     && sheet.review.watchNote.source !== undefined
            source: visible ? sheet.review.watchNote.source : ""
            bytes: visible ? sheet.review.watchNote.bytes : 0
            lineText: visible ? sheet.review.watchNote.text : ""
            onClicked: {
                const source = watchLine.source
                sheet.dismiss()
                sheetModel.openWatchRule(source)
            }
        }

        TextEdit {
            id: errorLine
            objectName: "errorLine"
            // The run's error, else why the plan is not offered now.
            readonly property string line: sheetModel.errorMessage !== "" ? sheetModel.errorMessage
                                                                          : (sheet.review.runRefusal || "")
            visible: errorLine.line !== ""
            width: parent.width
            height: visible ? Math.min(implicitHeight, 2 * 15) : 0
            clip: true
            text: errorLine.line
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: Theme.colors.dangerText
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
            HoverHandler { id: errorHover }
            ToolTip.visible: errorHover.hovered
            ToolTip.text: errorLine.line
        }

        // The action row.
        Item {
            objectName: "actionRow"
            width: parent.width
            height: 30
            Row {
                objectName: "resultActions"
                visible: sheetModel.hasOutcome
                anchors.left: parent.left
                spacing: 6
                SecondaryButton {
                    objectName: "undoButton"
                    visible: sheetModel.trashedCount >= 1
                    enabled: sheetModel.busy === ""
                    text: qsTr("Undo")
                    loading: sheetModel.busy === "undoing"
                    ToolTip.visible: hovering
                    ToolTip.text: qsTr("Put the %1 trashed items back").arg(sheetModel.trashedCount)
                    onClicked: sheetModel.undo()
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    objectName: "retryButton"
                    visible: sheetModel.hasOutcome && sheetModel.retriableCount > 0
                    enabled: sheetModel.busy === ""
                    text: qsTr("Retry %1").arg(sheetModel.retriableCount)
                    loading: sheetModel.busy === "retrying"
                    onClicked: sheetModel.retry()
                }
                PrimaryButton {
                    objectName: "doneButton"
                    visible: sheetModel.hasOutcome
                    text: qsTr("Done")
                    onClicked: sheet.close()
                }
                SecondaryButton {
                    objectName: sheetModel.busy === "" ? "cancelButton" : "backgroundButton"
                    visible: !sheetModel.hasOutcome
                    text: sheetModel.busy === "" ? qsTr("Cancel") : qsTr("Continue in background")
                    ToolTip.visible: hovering && sheetModel.busy !== ""
                    ToolTip.text: qsTr("Close this sheet. The cleanup keeps running; the toolbar shows it.")
                    onClicked: sheet.close()
                }
                PrimaryButton {
                    objectName: "runButton"
                    visible: !sheetModel.hasOutcome
                    enabled: sheetModel.busy === "" && sheet.review.hasItems === true
                             && (sheet.review.runRefusal || "") === ""
                    tone: sheet.review.runTone || "accent"
                    text: sheet.review.runTitle || ""
                    loading: sheetModel.busy !== ""
                    onClicked: sheetModel.execute()
                }
            }
        }
    }
}
