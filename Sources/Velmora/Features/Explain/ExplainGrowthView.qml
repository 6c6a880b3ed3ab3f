// Where a period's or a growth event's bytes came from, over an
// ExplainGrowthController: while the subject's explanation loads, three
// shimmer bars; a failed load, its sentence; else the headline (or the
// summary in its place), the largest sources in one bar with their legend,
// the reclaimable detector rows with "Review & reclaim", and under
// "Details" the answer ladder (built-in facts, "Ask Claude", the hand-off,
// the copied prompt) and the grown paths. Embedded (a growth strip's
// details, which show their own headline) it leaves out the headline and
// Details and shows the summary line and the ladder directly.
//
// `subject` is a GrowthExplainSubject handed on by the host as it is.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Column {
    id: view
    objectName: "explainGrowthView"
    property var subject: undefined  // untyped: a GrowthExplainSubject value, or undefined
    property VelmoraAppState appState
    property bool embedded: false
    property bool detailsInitiallyOpen: false
    readonly property alias controller: controller
    readonly property var content: controller.content  // untyped: a JavaScript object
    readonly property var summary: controller.summary  // untyped: a JavaScript object
    readonly property var ladder: controller.ladder  // untyped: a JavaScript object
    readonly property bool hasSummary: summary.text !== undefined
    spacing: 12

    ExplainGrowthController {
        id: controller
        appState: view.appState
        subject: view.subject
        onSubjectKeyChanged: if (view.started) load()
        onIndexChanged: if (view.started) load()
    }
    property bool started: false
    Component.onCompleted: {
        if (detailsInitiallyOpen) controller.showDetails = true
        started = true
        controller.load()
    }

    function colorOf(name) { return Theme.colors[name] || Theme.colors.fill }

    // One column of the grown paths, a cell a path: 0 its path, 1 its growth, 2 its source.
    function itemCells(column) {
        return (view.content.items || []).map(item => ({
            name: ["itemPath", "itemGrowth", "itemSource"][column],
            text: (column === 0 ? item.short : column === 1 ? item.growth : item.source) || "",
            fills: column === 0,
            path: item.path || "",
            color: column === 0 ? Theme.colors.fg2 : column === 1 ? Theme.colors.fg
                : Theme.colors[item.sourceColor || "fg3"] || Theme.colors.fill,
            family: column === 2 ? Theme.fonts.body.family : Theme.fonts.mono.family
        }))
    }
    Component {
        id: itemCell
        Text {
            id: cell
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: cell.modelData.name
            // A path as wide as its column; the others as wide as their text.
            width: cell.modelData.fills && parent ? parent.width : undefined
            height: 14
            verticalAlignment: Text.AlignVCenter
            text: cell.modelData.text
            textFormat: Text.PlainText
            elide: cell.modelData.fills ? Text.ElideMiddle : Text.ElideRight
            maximumLineCount: 1
            color: cell.modelData.color
            font.family: cell.modelData.family
            font.pixelSize: 10
            HoverHandler { id: cellHover; enabled: cell.modelData.fills }
            ToolTip.visible: cell.modelData.fills && cellHover.hovered
            ToolTip.text: Format.name(cell.modelData.path)
            ToolTip.delay: 600
        }
    }

    // Loading.
    Column {
        objectName: "growthLoading"
        visible: !controller.showing && controller.loadError === ""
        width: parent.width
        spacing: 8
        ShimmerBlock { width: Math.min(260, parent.width); height: 12; cornerRadius: 5 }
        ShimmerBlock { width: parent.width; height: 10; cornerRadius: 4 }
        ShimmerBlock { width: Math.min(200, parent.width); height: 10; cornerRadius: 5 }
    }

    Text {
        objectName: "growthError"
        visible: !controller.showing && controller.loadError !== ""
        width: parent.width
        text: controller.loadError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.dangerText
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }

    // The summary with the pill that names who wrote it.
    Component {
        id: summaryComponent
        RowLayout {
            id: summaryRow
            readonly property GrowthPartLoader host: summaryRow.parent as GrowthPartLoader
            readonly property ExplainGrowthController controller: summaryRow.host ? summaryRow.host.controller : null
            readonly property var summary: summaryRow.controller ? summaryRow.controller.summary : ({})  // untyped: a JavaScript object
            spacing: 8
            Pill {
                objectName: "summaryPill"
                Layout.alignment: Qt.AlignTop
                tone: "purple"
                text: summaryRow.summary.pill || ""
                systemImage: summaryRow.summary.symbol || ""
                HoverHandler { id: pillHover }
                ToolTip.visible: pillHover.hovered
                ToolTip.text: summaryRow.summary.help || ""
                ToolTip.delay: 600
            }
            TextEdit {
                objectName: "summaryText"
                Layout.fillWidth: true
                text: summaryRow.summary.text || ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Theme.colors.fg
                selectionColor: Theme.colors.accent
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }

    // The headline, or the summary in its place (standalone).
    RowLayout {
        objectName: "headlineLine"
        visible: controller.showing && !view.embedded
        width: parent.width
        spacing: 8
        GrowthPartLoader {
            active: view.hasSummary
            visible: active
            Layout.fillWidth: true
            controller: controller
            sourceComponent: summaryComponent
        }
        TextEdit {
            objectName: "headline"
            visible: !view.hasSummary
            Layout.fillWidth: true
            text: view.content.headline || ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: Theme.colors.fg
            selectionColor: Theme.colors.accent
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        LedgerLoader {
            objectName: "headlineSummarizing"
            visible: !view.hasSummary && controller.summarizing
            Layout.alignment: Qt.AlignTop
            label: qsTr("Summarizing")
        }
    }

    // The largest sources in one bar, then their legend.
    Column {
        id: sources
        objectName: "sourcesBar"
        readonly property var bar: view.content.bar || ({})  // untyped: a JavaScript object
        visible: controller.showing && view.content.grew === true
        width: parent.width
        spacing: 8
        StackedTrack {
            objectName: "sourcesTrack"
            width: parent.width
            height: 10
            cornerRadius: 4
            gap: 1.5
            trackColor: Qt.rgba(1, 1, 1, 0.03)
            brighten: false
            scale: sources.bar.scale || 1
            segments: (sources.bar.segments || []).map(s => ({id: s.id, value: s.value, color: view.colorOf(s.color), opacity: 1}))
            HoverHandler { id: barHover }
            ToolTip.visible: barHover.hovered && (sources.bar.help || "") !== ""
            ToolTip.text: sources.bar.help || ""
            ToolTip.delay: 600
        }
        WrapLayout {
            objectName: "sourcesLegend"
            width: parent.width
            spacing: 10
            lineSpacing: 6
            Repeater {
                model: sources.bar.legend || []
                Row {
                    id: rowDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "legendEntry"
                    readonly property string label: modelData.label
                    spacing: 5
                    Swatch { size: 8; color: Theme.colors[rowDelegate.modelData.color] || Theme.colors.fill; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowDelegate.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 11
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowDelegate.modelData.bytes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 10
                    }
                }
            }
        }
    }

    // The detector rows that can be reclaimed.
    Column {
        id: reclaim
        objectName: "reclaimableSection"
        readonly property var section: view.content.reclaimable || ({})  // untyped: a JavaScript object
        visible: controller.showing && section.shown === true
        width: parent.width
        spacing: 6
        RowLayout {
            width: parent.width
            spacing: 8
            Text {
                text: qsTr("Reclaimable")
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "reclaimableSize"
                text: reclaim.section.size || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
            PrimaryButton {
                objectName: "reviewReclaim"
                tone: "accent"
                buttonHeight: 26
                text: qsTr("Review & reclaim")
                symbol: "chevron.right"
                symbolTrailing: true
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Opens the reclaim plan for these detector rows")
                ToolTip.delay: 600
                onClicked: controller.review()
            }
        }
        Column {
            width: parent.width
            spacing: 0
            Repeater {
                model: reclaim.section.rows || []
                Column {
                    id: columnDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    objectName: "reclaimRow"
                    width: parent.width
                    Hairline { objectName: "reclaimHairline"; visible: columnDelegate.index > 0; width: parent.width }
                    RowLayout {
                        width: parent.width
                        height: implicitHeight + 12
                        spacing: 8
                        Item {
                            Layout.preferredWidth: 14
                            Layout.preferredHeight: 14
                            Image {
                                anchors.centerIn: parent
                                sourceSize.width: 10
                                sourceSize.height: 10
                                source: SymbolImage.source(columnDelegate.modelData.symbol, Theme.colors.fg3)
                            }
                        }
                        Text {
                            objectName: "reclaimTitle"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 20
                            text: columnDelegate.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                            HoverHandler { id: titleHover }
                            ToolTip.visible: titleHover.hovered
                            ToolTip.text: columnDelegate.modelData.help
                            ToolTip.delay: 600
                        }
                        Text {
                            Layout.leftMargin: 6
                            text: columnDelegate.modelData.size
                            textFormat: Text.PlainText
                            color: Theme.colors.fg2
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 11
                        }
                        Pill { objectName: "tierPill"; text: columnDelegate.modelData.tier; tone: columnDelegate.modelData.tone }
                    }
                }
            }
        }
    }

    // The answer ladder: the built-in facts and the other rungs' buttons.
    Component {
        id: ladderComponent
    Column {
        id: ladder
        objectName: "ladderSection"
        readonly property GrowthPartLoader host: ladder.parent as GrowthPartLoader
        readonly property ExplainGrowthController controller: ladder.host ? ladder.host.controller : null
        readonly property var rungs: ladder.controller ? ladder.controller.ladder : ({})  // untyped: a JavaScript object
        readonly property var content: ladder.controller ? ladder.controller.content : ({})  // untyped: a JavaScript object
        spacing: 6
        RowLayout {
            width: parent.width
            spacing: 8
            Pill { text: "Built-in"; tone: "grey"; systemImage: "list.bullet.rectangle" }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                objectName: "askClaude"
                visible: ladder.rungs.askClaude === true
                enabled: ladder.rungs.askClaudeEnabled === true
                buttonHeight: 24
                sidePadding: 8
                text: qsTr("Ask Claude")
                symbol: "icloud.and.arrow.up"
                ToolTip.visible: hovering
                ToolTip.text: ladder.rungs.askClaudeHelp || ""
                ToolTip.delay: 600
                onClicked: if (ladder.controller) ladder.controller.askClaude()
            }
            SecondaryButton {
                objectName: "handOffClaude"
                visible: ladder.rungs.handOff === true
                buttonHeight: 24
                sidePadding: 8
                symbol: "arrow.up.forward.app"
                Accessible.name: qsTr("Ask in Claude with the Velmora connector")
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Ask in Claude with the Velmora connector")
                ToolTip.delay: 600
                onClicked: if (ladder.controller) ladder.controller.handOff()
            }
            SecondaryButton {
                objectName: "copyPrompt"
                buttonHeight: 24
                sidePadding: 8
                symbol: ladder.rungs.copied === true ? "checkmark" : "doc.on.clipboard"
                Accessible.name: qsTr("Copy a prompt for your AI (uses the Velmora connector)")
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Copy a prompt for your AI (uses the Velmora connector)")
                ToolTip.delay: 600
                onClicked: if (ladder.controller) ladder.controller.copyPrompt()
            }
        }
        Column {
            visible: (ladder.content.facts || []).length > 0
            width: parent.width
            spacing: 3
            Repeater {
                model: ladder.content.facts || []
                Text {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "fact"
                    width: parent.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
            }
        }
        Text {
            objectName: "summaryError"
            visible: ladder.controller !== null && ladder.controller.summaryError !== ""
            width: parent.width
            text: ladder.controller ? ladder.controller.summaryError : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.warnText
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
    }

    // Embedded: the summary line, then the ladder.
    RowLayout {
        objectName: "summaryLine"
        visible: controller.showing && view.embedded && view.content.grew === true
                 && (view.hasSummary || controller.summarizing)
        width: parent.width
        spacing: 8
        GrowthPartLoader {
            active: view.hasSummary
            visible: active
            Layout.fillWidth: true
            controller: controller
            sourceComponent: summaryComponent
        }
        LedgerLoader {
            objectName: "lineSummarizing"
            visible: !view.hasSummary && controller.summarizing
            label: qsTr("Summarizing")
        }
    }
    GrowthPartLoader {
        objectName: "embeddedLadder"
        active: controller.showing && view.embedded && view.content.grew === true
        visible: active
        width: parent.width
        controller: controller
        sourceComponent: ladderComponent
    }

    // Standalone: the ladder and the grown paths under "Details".
    Disclosure {
        id: details
        objectName: "details"
        visible: controller.showing && !view.embedded
        width: parent.width
        title: qsTr("Details")
        open: controller.showDetails
        onOpenChanged: controller.showDetails = open
        Item { width: 1; height: 6 }
        Column {
            width: details.width
            spacing: 10
            GrowthPartLoader {
                objectName: "detailsLadder"
                active: view.content.grew === true
                visible: active
                width: parent.width
                controller: controller
                sourceComponent: ladderComponent
            }
            // The grown paths as three columns (path, growth, source), each a
            // positioner of its own: the rows' cells are remade with every
            // explanation, and a Layout holding a Repeater's cells would keep
            // the removed ones while a drag rebuilds them. The growth and the
            // source take their widths; the paths take what they leave.
            Item {
                objectName: "itemsGrid"
                width: parent.width
                height: Math.max(pathCells.implicitHeight, growthCells.implicitHeight, sourceCells.implicitHeight)
                Column {
                    id: pathCells
                    width: Math.max(0, growthCells.x - 12)
                    spacing: 5
                    Repeater { model: view.itemCells(0); delegate: itemCell }
                }
                Column {
                    id: growthCells
                    anchors.right: sourceCells.left
                    anchors.rightMargin: 12
                    spacing: 5
                    Repeater { model: view.itemCells(1); delegate: itemCell }
                }
                Column {
                    id: sourceCells
                    anchors.right: parent.right
                    spacing: 5
                    Repeater { model: view.itemCells(2); delegate: itemCell }
                }
            }
            Text {
                objectName: "detailsFootnote"
                width: parent.width
                text: qsTr("Scan index and Velmora detectors; AI only rewords these facts.")
                wrapMode: Text.Wrap
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 10
            }
        }
    }
}
