// The explanation of one path, 420 wide: the header with the name, the path
// ("~" for home), the size and the tier pill once the facts are in; then
// the three fact sections (what it is, what is inside with the child bars
// and the type mix, whether it is safe with the command), each opened and
// closed on its own, the row that opens the folder breakdown, and the
// answer (the model's words for the facts, with the ladder buttons); while
// nothing is loaded, the loading placeholder. With `startInvestigating` the
// breakdown shows first. `controller` is an ExplainPanelController.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.AgentAccess
import Velmora.Features.Investigation
import Velmora.Features.Explain
import QtQuick.Controls.Basic
import QtQuick.Templates as T

Rectangle {
    id: panel
    property string path: ""
    property var allocSize: undefined  // untyped: a number of bytes, or undefined when unknown
    property VelmoraAppState appState
    property bool startExpanded: false
    property bool startInvestigating: false
    readonly property alias controller: controller
    readonly property alias keySheet: keySheet
    readonly property var openSections: controller.open  // untyped: a list of section names; qmllint 6.4 takes no QStringList as list<string>
    readonly property var view: controller.view  // untyped: a JavaScript object
    readonly property bool loaded: view.loaded === true
    signal closeRequested()
    signal drillRequested(string path)

    implicitWidth: 420
    width: 420
    // The footer is one 28-high row padded 12 above and below, under a 1-high
    // rule; the breakdown is inset 16 all round.
    implicitHeight: Math.max(300, Math.min(680, controller.investigating ? investigation.contentHeight + 32
                                                                         : content.implicitHeight + 1 + 28 + 24))
    color: Theme.colors.elevated

    ExplainPanelController {
        id: controller
        onCloseRequested: panel.closeRequested()
        onKeySheetRequested: keySheet.open()
        appState: panel.appState
        path: panel.path
        allocSize: panel.allocSize
        startExpanded: panel.startExpanded
        startInvestigating: panel.startInvestigating
        onPathChanged: if (!investigating) load()
    }
    Component.onCompleted: if (!controller.investigating) controller.load()

    // Label and value rows, the labels in one column as wide as the widest.
    // Rows in a positioner: they are remade with every explanation, and a
    // Layout keeps a Repeater's removed cells.
    component DetailGrid: Column {
        id: grid
        property var rows: []  // untyped: a JavaScript array
        readonly property real columnSpacing: 10
        readonly property real labelWidth: Math.ceil(grid.rows.reduce(
            (widest, row) => Math.max(widest, labelMetrics.advanceWidth(row.label || "")), 0))
        spacing: 5
        FontMetrics {
            id: labelMetrics
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
        Repeater {
            model: grid.rows
            Item {
                id: detailRow
                required property var modelData  // untyped: a row of a JavaScript array model
                width: grid.width
                height: Math.max(label.implicitHeight, value.implicitHeight)
                Text {
                    id: label
                    objectName: "detailLabel"
                    width: grid.labelWidth
                    text: detailRow.modelData.label
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
                Text {
                    id: value
                    objectName: "detailValue"
                    x: grid.labelWidth + grid.columnSpacing
                    width: Math.max(0, grid.width - x)
                    text: detailRow.modelData.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
            }
        }
    }

    component SectionCard: Rectangle {
        id: card
        property string section
        property string symbol
        property string title
        property string line
        property string trailing: ""
        readonly property bool isOpen: panel.openSections.indexOf(section) >= 0
        default property alias details: detailColumn.data
        property alias always: alwaysColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 20
        radius: 10
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.line
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            RowLayout {
                objectName: "sectionHeader"
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.Button
                Accessible.description: card.isOpen ? qsTr("Hide details") : qsTr("Show details")
                Image {
                    Layout.preferredWidth: 16
                    Layout.alignment: Qt.AlignTop
                    fillMode: Image.Pad
                    sourceSize.width: 11
                    sourceSize.height: 11
                    source: SymbolImage.source(card.symbol, Theme.colors.accentText)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: card.title
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "sectionLine"
                        Layout.fillWidth: true
                        text: card.line
                        textFormat: Text.PlainText
                        maximumLineCount: card.isOpen ? 1000 : 1
                        wrapMode: card.isOpen ? Text.Wrap : Text.NoWrap
                        elide: card.isOpen ? Text.ElideNone : Text.ElideRight
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
                Pill {
                    objectName: "ownerPill"
                    visible: card.trailing !== ""
                    text: card.trailing
                    tone: "grey"
                }
                Image {
                    objectName: "chevron"
                    Layout.alignment: Qt.AlignTop
                    sourceSize.width: 9
                    sourceSize.height: 9
                    rotation: card.isOpen ? 90 : 0
                    source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                }
                TapHandler { onTapped: panel.controller.toggle(card.section) }
            }
            ColumnLayout {
                id: alwaysColumn
                objectName: "alwaysContent"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                spacing: 4
            }
            ColumnLayout {
                id: detailColumn
                objectName: "sectionDetails"
                visible: card.isOpen
                Layout.fillWidth: true
                Layout.leftMargin: 24
                spacing: 8
            }
        }
    }

    InvestigateFolderPanel {
        id: investigation
        objectName: "investigation"
        visible: controller.investigating
        anchors.fill: parent
        anchors.margins: 16
        path: panel.path
        appState: panel.appState
        backShown: true
        drillable: true
        onBack: controller.showExplanation()
        onCloseRequested: panel.closeRequested()
        onDrillRequested: (folder) => panel.drillRequested(folder)
    }

    ColumnLayout {
        id: explainBody
        objectName: "explainBody"
        visible: !controller.investigating
        anchors.fill: parent
        spacing: 0

    Flickable {
        id: scroll
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Shown at rest while the footer cuts the sections off, so that a
        // line cut at the footer reads as more to scroll to. It stands in
        // the sections' right margin.
        ScrollBar.vertical: ScrollBar {
            objectName: "explainScrollBar"
            policy: scroll.height > 0 && scroll.contentHeight > scroll.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: content
            width: panel.width
            spacing: 12

            // Header.
            RowLayout {
                objectName: "panelHeader"
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 0
                spacing: 10
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 3
                    Row {
                        spacing: 5
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            sourceSize.width: 9
                            sourceSize.height: 9
                            source: SymbolImage.source("sparkles", Theme.colors.fg3)
                        }
                        Text {
                            text: qsTr("EXPLAIN")
                            textFormat: Text.PlainText
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.9
                        }
                    }
                    Text {
                        objectName: "explainedName"
                        Layout.fillWidth: true
                        text: panel.view.name || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "explainedPath"
                        readonly property string help: Format.name(panel.path)
                        Layout.fillWidth: true
                        text: panel.view.displayPath || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 10
                    }
                }
                ColumnLayout {
                    objectName: "sizeAndPill"
                    visible: panel.loaded
                    Layout.alignment: Qt.AlignTop | Qt.AlignRight
                    spacing: 5
                    Text {
                        objectName: "explainedSize"
                        Layout.alignment: Qt.AlignRight
                        text: panel.view.sizeText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    Pill {
                        objectName: "tierPill"
                        readonly property string help: panel.loaded ? panel.view.pill.help : ""
                        Layout.alignment: Qt.AlignRight
                        text: panel.loaded ? panel.view.pill.text : ""
                        tone: panel.loaded ? panel.view.pill.tone : "grey"
                        systemImage: panel.loaded ? panel.view.pill.symbol : ""
                    }
                }
            }

            // The loading placeholder.
            ColumnLayout {
                objectName: "loadingPlaceholder"
                visible: !panel.loaded
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 10
                RowLayout {
                    spacing: 10
                    LedgerLoader { objectName: "readingLoader"; size: "section"; label: qsTr("Reading") }
                    ColumnLayout {
                        spacing: 6
                        ShimmerBlock { Layout.preferredWidth: 160; Layout.preferredHeight: 12; cornerRadius: 5 }
                        ShimmerBlock { Layout.preferredWidth: 240; Layout.preferredHeight: 10; cornerRadius: 5 }
                    }
                }
                Repeater {
                    model: 3
                    ShimmerBlock { objectName: "loadingBlock"; Layout.fillWidth: true; Layout.preferredHeight: 34; cornerRadius: 5 }
                }
            }

            ColumnLayout {
                objectName: "sections"
                visible: panel.loaded
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                spacing: 8

                SectionCard {
                    objectName: "whatSection"
                    section: "what"
                    symbol: "tag"
                    title: qsTr("What it is")
                    line: panel.loaded ? panel.view.what.line : ""
                    trailing: panel.loaded ? panel.view.what.trailing : ""
                    DetailGrid { Layout.fillWidth: true; rows: panel.loaded ? panel.view.what.rows : [] }
                }
                SectionCard {
                    objectName: "insideSection"
                    section: "inside"
                    symbol: "square.stack.3d.up"
                    title: qsTr("What is inside")
                    line: panel.loaded ? panel.view.inside.line : ""
                    always: [
                        Repeater {
                            model: panel.loaded ? panel.view.inside.bars : []
                            RowLayout {
                                id: rowLayoutDelegate
                                required property var modelData  // untyped: a row of a JavaScript array model
                                objectName: "childBar"
                                readonly property string help: modelData.help
                                readonly property real fraction: modelData.fraction
                                Layout.fillWidth: true
                                spacing: 8
                                Image {
                                    Layout.preferredWidth: 12
                                    fillMode: Image.Pad
                                    sourceSize.width: 9
                                    sourceSize.height: 9
                                    source: SymbolImage.source(rowLayoutDelegate.modelData.symbol,
                                            Theme.colors.fg3)
                                }
                                Text {
                                    Layout.preferredWidth: 130
                                    text: rowLayoutDelegate.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 11
                                }
                                StackedTrack {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 6
                                    scale: 1
                                    cornerRadius: 3
                                    gap: 0
                                    trackColor: Theme.colors.fill
                                    segments: [{ value: rowLayoutDelegate.modelData.fraction, color: modelData.category !== "" ? Theme.categoryColor(modelData.category) : Theme.colors.catOther }]
                                }
                                Text {
                                    Layout.preferredWidth: 66
                                    horizontalAlignment: Text.AlignRight
                                    text: rowLayoutDelegate.modelData.sizeText
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 10
                                }
                            }
                        }
                    ]
                    StackedTrack {
                        objectName: "typeMix"
                        visible: panel.loaded && panel.view.inside.mix.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 8
                        scale: 1
                        cornerRadius: 3
                        gap: 1.5
                        trackColor: Qt.rgba(1, 1, 1, 0.03)
                        segments: panel.loaded ? panel.view.inside.mix.map(function (m) { return { value: m.fraction, color: Theme.colors[m.color] } }) : []
                    }
                    WrapLayout {
                        objectName: "typeLegend"
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        spacing: 6
                        lineSpacing: 6
                        Repeater {
                            model: panel.loaded ? panel.view.inside.legend : []
                            Row {
                                id: rowDelegate
                                required property var modelData  // untyped: a row of a JavaScript array model
                                objectName: "legendEntry"
                                spacing: 4
                                Swatch { anchors.verticalCenter: parent.verticalCenter; size: 8; color: Theme.colors[rowDelegate.modelData.color] }
                                Text {
                                    text: rowDelegate.modelData.text
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }
                    DetailGrid { Layout.fillWidth: true; rows: panel.loaded ? panel.view.inside.rows : [] }
                }
                SectionCard {
                    objectName: "safeSection"
                    section: "safe"
                    symbol: "checkmark.shield"
                    title: qsTr("Is it safe")
                    line: panel.loaded ? panel.view.safe.line : ""
                    DetailGrid { Layout.fillWidth: true; rows: panel.loaded ? panel.view.safe.rows : [] }
                    CommandBox {
                        objectName: "commandBox"
                        visible: panel.loaded && panel.view.safe.command !== ""
                        Layout.fillWidth: true
                        text: panel.loaded ? panel.view.safe.command : ""
                    }
                }
                Rectangle {
                    objectName: "investigateRow"
                    readonly property string help: qsTr("Open the breakdown: largest subfolders, file types, age, growth, reclaimable inside")
                    visible: panel.loaded && panel.view.investigate.shown === true
                    Layout.fillWidth: true
                    implicitHeight: investigateLayout.implicitHeight + 20
                    radius: 10
                    color: Theme.colors.surface
                    border.width: 1
                    border.color: Theme.colors.line
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Why this size: open the breakdown")
                    RowLayout {
                        id: investigateLayout
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        Image {
                            Layout.preferredWidth: 16
                            fillMode: Image.Pad
                            sourceSize.width: 11
                            sourceSize.height: 11
                            source: SymbolImage.source("chart.bar.doc.horizontal", Theme.colors.accentText)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: qsTr("Why this size")
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "investigateHeadline"
                                Layout.fillWidth: true
                                text: panel.loaded ? (panel.view.investigate.headline || "") : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.colors.fg
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 12
                            }
                        }
                        Pill {
                            objectName: "growthPill"
                            readonly property string help: qsTr("Since the previous scan")
                            visible: panel.loaded && (panel.view.investigate.growth || "") !== ""
                            text: panel.loaded ? (panel.view.investigate.growth || "") : ""
                            tone: "grey"
                        }
                        Image {
                            sourceSize.width: 9
                            sourceSize.height: 9
                            source: SymbolImage.source("arrow.right", Theme.colors.fg3)
                        }
                    }
                    TapHandler { onTapped: controller.showInvestigation() }
                }

                // The answer: the on-device draft or the key answer, the ladder buttons.
                Rectangle {
                    id: answerCard
                    objectName: "answerSection"
                    readonly property var answer: controller.answer  // untyped: a JavaScript object
                    Layout.fillWidth: true
                    implicitHeight: answerColumn.implicitHeight + 20
                    radius: 10
                    color: Qt.rgba(Theme.colors.brand.r, Theme.colors.brand.g, Theme.colors.brand.b, 0.06)
                    border.width: 1
                    border.color: Qt.rgba(Theme.colors.brand.r, Theme.colors.brand.g, Theme.colors.brand.b, 0.22)
                    ColumnLayout {
                        id: answerColumn
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        RowLayout {
                            objectName: "answerHeader"
                            Layout.fillWidth: true
                            spacing: 8
                            AIBadge {}
                            Text {
                                text: qsTr("Explain with AI")
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                            }
                            LedgerLoader {
                                objectName: "generatingLoader"
                                visible: answerCard.answer.busy === true
                                size: "inline"
                                label: qsTr("Generating")
                            }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                            SecondaryButton {
                                objectName: "claudeButton"
                                readonly property string help: answerCard.answer.claude ? answerCard.answer.claude.help : ""
                                visible: answerCard.answer.claude ? answerCard.answer.claude.shown === true : false
                                enabled: answerCard.answer.claude ? answerCard.answer.claude.enabled === true : false
                                buttonHeight: 24
                                sidePadding: 8
                                text: qsTr("Claude")
                                symbol: "icloud.and.arrow.up"
                                ToolTip.visible: hovering
                                ToolTip.text: help
                                ToolTip.delay: 600
                                onClicked: controller.explainWithClaude()
                            }
                            // In a positioner: a Layout keeps a Repeater's removed buttons.
                            Row {
                                visible: clientButtons.count > 0
                                spacing: 8
                                Repeater {
                                    id: clientButtons
                                    model: answerCard.answer.clients || []
                                    SecondaryButton {
                                        required property var modelData  // untyped: a row of a JavaScript array model
                                        objectName: "handOffButton"
                                        readonly property string help: modelData.help
                                        readonly property string client: modelData.id
                                        buttonHeight: 24
                                        sidePadding: 8
                                        text: ""
                                        symbol: modelData.symbol
                                        Accessible.name: modelData.help
                                        ToolTip.visible: hovering
                                        ToolTip.text: help
                                        ToolTip.delay: 600
                                        onClicked: panel.controller.handOff(client)
                                    }
                                }
                            }
                        }
                        Text {
                            id: answerText
                            objectName: "answerText"
                            readonly property string help: answerCard.answer.help || ""
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: answerCard.answer.text || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: answerCard.answer.expanded ? 10000 : 2
                            elide: answerCard.answer.expanded ? Text.ElideNone : Text.ElideRight
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                            Accessible.role: Accessible.Button
                            Accessible.description: help
                            HoverHandler { id: answerHover }
                            ToolTip.visible: answerHover.hovered
                            ToolTip.text: help
                            ToolTip.delay: 600
                            TapHandler { onTapped: controller.toggle("ai") }
                        }
                        DetailGrid {
                            objectName: "answerRows"
                            visible: rows.length > 0
                            Layout.fillWidth: true
                            rows: answerCard.answer.rows || []
                        }
                        AILabel {
                            objectName: "answerCaption"
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: answerCard.answer.caption || ""
                        }
                        ColumnLayout {
                            objectName: "answerShimmer"
                            visible: answerCard.answer.shimmer === true
                            Layout.fillWidth: true
                            spacing: 6
                            ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 10; cornerRadius: 5 }
                            ShimmerBlock { Layout.preferredWidth: 220; Layout.preferredHeight: 10; cornerRadius: 5 }
                        }
                        Text {
                            objectName: "answerHint"
                            visible: answerCard.answer.hint === true
                            Layout.fillWidth: true
                            text: answerCard.answer.hintText || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                        }
                        // The ways to get an answer, as Ask's ladder offers them.
                        LadderSteps {
                            objectName: "answerWays"
                            visible: steps.length > 0
                            steps: answerCard.answer.ways || []
                            compact: false
                            selectable: true
                            onSelected: (rung) => controller.selectRung(rung)
                        }
                        Text {
                            objectName: "answerError"
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: answerCard.answer.error || ""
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
            }
        }
    }

    Hairline { Layout.fillWidth: true }

    // The footer: reveal, the protect control, and the control the facts choose.
    // Positioners, not a layout: the controls come and go with the facts.
    Item {
        id: footerRow
        objectName: "footer"
        readonly property var footer: controller.footer  // untyped: a JavaScript object
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        implicitHeight: 28
    Row {
        id: leading
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        SecondaryButton {
            objectName: "revealButton"
            readonly property string help: footerRow.footer.revealTitle
            buttonHeight: 28
            sidePadding: 10
            // The symbol alone: with this system's longer title the row
            // would not hold the trailing control; the title is its help.
            text: ""
            symbol: "folder"
            Accessible.name: footerRow.footer.revealTitle
            ToolTip.visible: hovering
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: controller.reveal()
        }
        SecondaryButton {
            id: protectButton
            objectName: "protectButton"
            readonly property string help: footerRow.footer.protectHelp
            visible: footerRow.footer.protect === "protect" || footerRow.footer.protect === "unprotect"
            buttonHeight: 28
            sidePadding: 10
            text: footerRow.footer.protect === "unprotect" ? qsTr("Unprotect") : qsTr("Protect")
            symbol: footerRow.footer.protect === "unprotect" ? "lock.open" : "lock"
            ToolTip.visible: hovering
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: footerRow.footer.protect === "unprotect" ? controller.unprotect() : controller.protect()
        }
        Row {
            id: protectedLabel
            objectName: "protectedLabel"
            anchors.verticalCenter: parent.verticalCenter
            readonly property string help: footerRow.footer.protectHelp
            visible: footerRow.footer.protect === "protected"
            spacing: 4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 10
                sourceSize.height: 10
                source: SymbolImage.source("lock.fill", Theme.colors.fg3)
            }
            Text {
                text: qsTr("Protected")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            HoverHandler { id: protectedHover }
            ToolTip.visible: protectedHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, parent.width - leading.width - 8 - 6)
        height: 28
        PrimaryButton {
            id: reviewButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            objectName: "reviewButton"
            readonly property string help: footerRow.footer.trailingText
            visible: footerRow.footer.trailing === "review"
            tone: footerRow.footer.danger ? "danger" : "accent"
            buttonHeight: 28
            text: qsTr("Review & reclaim")
            symbol: "chevron.right"
            symbolTrailing: true
            ToolTip.visible: hovering
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: controller.review()
        }
        SecondaryButton {
            id: openTrashButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            objectName: "openTrashButton"
            readonly property string help: footerRow.footer.trailingText
            visible: footerRow.footer.trailing === "openTrash"
            buttonHeight: 28
            sidePadding: 10
            text: qsTr("Open Trash")
            symbol: "trash"
            ToolTip.visible: hovering
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: controller.openTrash()
        }
        Text {
            objectName: "refusalMessage"
            visible: footerRow.footer.trailing === "message"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width)
            text: footerRow.footer.trailingText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
    }
    }

    ModalPopup {
        id: keySheet
        objectName: "keySheetPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        padding: 0
        background: null
        contentItem: APIKeySheet { onDismiss: keySheet.close() }
    }
}
