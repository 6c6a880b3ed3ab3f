// Why a folder of the current scan is its size, inside the explain popover:
// the header (the back button to the explanation when `backShown`, "Why this
// size", the folder's name and its growth pill), then by the model's phase
// the loading skeleton, the error, "Not in this scan", or every section: the
// size block, the largest children as a bar and rows that drill, the types
// and the age side by side, what is reclaimable inside with "Review &
// reclaim", the summary with its source and ladder buttons, and "Details".
// The model loads whenever the panel shows and its path changes.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Investigation
import QtQuick.Controls.Basic

Flickable {
    id: investigate
    property string path: ""
    property VelmoraAppState appState
    property bool backShown: false
    // The host opens child folders (drillRequested); without it rows are disabled.
    property bool drillable: false
    // Shown in the host: loads on showing and on every new path.
    property bool shown: visible
    readonly property alias model: model
    readonly property var view: model.view  // untyped: a JavaScript object
    property var hoveredChild: undefined  // untyped: a child's path, or undefined for none
    signal back()
    signal closeRequested()
    signal drillRequested(string path)

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Shown at rest when the sections are taller than the panel, so that the
    // ones below are not taken for none.
    ScrollBar.vertical: ScrollBar {
        id: scrollBar
        objectName: "investigationScrollBar"
        policy: investigate.contentHeight > investigate.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }
    // Whether the sections make room for the bar: settled after the layout
    // (narrowing them only makes them taller, so the answer holds), not in
    // the layout's own pass, which their height depends on.
    property bool scrolls: false
    function settleScrolls() { scrolls = contentHeight > height }
    onContentHeightChanged: Qt.callLater(settleScrolls)  // qmllint disable type
    onHeightChanged: Qt.callLater(settleScrolls)  // qmllint disable type

    InvestigationPanelModel {
        id: model
        appState: investigate.appState
        path: investigate.path
        drillable: investigate.drillable
        onCloseRequested: investigate.closeRequested()
    }
    // Creation sets the path and the state at once: one load per turn of the event loop.
    // (qmllint 6.4 takes Qt.callLater for a property that may not be a method: it is one.)
    function reload() { Qt.callLater(loadNow) }  // qmllint disable type
    function loadNow() { if (investigate.shown && investigate.path !== "") model.load() }
    onPathChanged: { details.open = false; reload() }
    onShownChanged: reload()
    onAppStateChanged: reload()
    Component.onCompleted: reload()

    function openDetails() { details.open = true }

    function openChild(row) {
        if (row.openable) investigate.drillRequested(row.path)
    }

    // The sections keep clear of the scroll bar shown beside them.
    ColumnLayout {
        id: column
        objectName: "investigationColumn"
        width: investigate.width - (investigate.scrolls ? scrollBar.width + 4 : 0)
        spacing: 16

        // The header: back, "Why this size" over the name, the growth pill.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            IconButton {
                objectName: "backToExplain"
                readonly property string help: qsTr("Back to Explain")
                visible: investigate.backShown
                symbol: "chevron.left"
                Accessible.name: help
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: investigate.back()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Eyebrow { caption: qsTr("Why this size"); color: Theme.colors.fg3 }
                Text {
                    objectName: "investigatedName"
                    Layout.fillWidth: true
                    text: model.name
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
            Pill {
                objectName: "growthPill"
                readonly property var growth: model.phase === "loaded" || model.phase === "notIndexed" ? (investigate.view.growth || {}) : {}  // untyped: a JavaScript object
                visible: growth.text !== undefined
                text: growth.text || ""
                systemImage: growth.symbol || ""
                tone: "grey"
                ToolTip.visible: growthHover.hovered && visible
                ToolTip.text: growth.help || ""
                ToolTip.delay: 500
                HoverHandler { id: growthHover }
            }
        }

        // Failed: the sentence under the header.
        Text {
            objectName: "investigationError"
            visible: model.phase === "failed"
            Layout.fillWidth: true
            text: model.loadError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.dangerText
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }

        Text {
            objectName: "notInScan"
            visible: model.phase === "notIndexed"
            text: qsTr("Not in this scan")
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }

        // Loading: the loader beside two bars, then three more.
        ColumnLayout {
            objectName: "investigationLoading"
            visible: model.phase === "loading"
            Layout.fillWidth: true
            spacing: 12
            RowLayout {
                spacing: 10
                LedgerLoader { label: qsTr("Investigating") }
                ColumnLayout {
                    spacing: 6
                    ShimmerBlock { Layout.preferredWidth: 140; Layout.preferredHeight: 22; cornerRadius: 5 }
                    ShimmerBlock { Layout.preferredWidth: 220; Layout.preferredHeight: 10; cornerRadius: 5 }
                }
            }
            ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 14; cornerRadius: 5 }
            ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 10; cornerRadius: 5 }
            ShimmerBlock { Layout.preferredWidth: 260; Layout.preferredHeight: 10; cornerRadius: 5 }
        }

        // Loaded: every section.
        ColumnLayout {
            objectName: "investigationSections"
            visible: model.phase === "loaded"
            Layout.fillWidth: true
            spacing: 16

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                RowLayout {
                    spacing: 8
                    Text {
                        objectName: "totalSize"
                        text: investigate.view.sizeText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font: Theme.fonts.hero
                    }
                    Pill { text: investigate.view.filesText || ""; tone: "grey" }
                    Pill {
                        objectName: "partialPill"
                        visible: investigate.view.partial === true
                        text: qsTr("partial")
                        systemImage: "clock"
                        tone: "grey"
                        ToolTip.visible: partialHover.hovered && visible
                        ToolTip.text: qsTr("The type and age pass stopped early; charts show the files read so far.")
                        ToolTip.delay: 500
                        HoverHandler { id: partialHover }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: investigate.view.headline || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
            }

            // Inside: the bar of children and up to five rows.
            ColumnLayout {
                id: childrenSection
                objectName: "childrenSection"
                readonly property var rows: investigate.view.children || []  // untyped: a JavaScript array
                visible: rows.length > 0
                Layout.fillWidth: true
                spacing: 8
                InvestigationSectionTitle { text: qsTr("Inside") }
                ChildrenBar {
                    Layout.fillWidth: true
                    backdrop: Theme.colors.elevated
                    folderChildren: investigate.view.bar ? investigate.view.bar.children : []
                    otherBytes: investigate.view.bar ? investigate.view.bar.otherBytes : 0
                    total: investigate.view.bar ? investigate.view.bar.total : 0
                    hovered: investigate.hoveredChild
                    onHoveredChanged: investigate.hoveredChild = hovered
                    onSelect: function (child) {
                        var rows = investigate.view.children || []
                        for (var i = 0; i < rows.length; ++i)
                            if (rows[i].path === child.path) { investigate.openChild(rows[i]); return }
                        if (child.isDirectory && investigate.drillable) investigate.drillRequested(child.path)
                    }
                }
                // Positioners hold the rows made afresh with each investigation:
                // a Layout keeps a Repeater's removed rows.
                Column {
                    Layout.fillWidth: true
                    spacing: 2
                    Repeater {
                        model: childrenSection.rows
                        InvestigationChildRow {
                            required property var modelData  // untyped: a row of a JavaScript array model
                            width: parent ? parent.width : implicitWidth
                            row: modelData
                            hovered: investigate.hoveredChild === modelData.path
                            onEntered: investigate.hoveredChild = modelData.path
                            onExited: if (investigate.hoveredChild === modelData.path) investigate.hoveredChild = undefined
                            onOpened: investigate.openChild(modelData)
                        }
                    }
                }
            }

            // Types and age side by side.
            RowLayout {
                id: typesAndAge
                objectName: "typesAndAge"
                readonly property var types: investigate.view.types || ({ segments: [], rows: [], scale: 1, help: "" })  // untyped: a JavaScript object
                readonly property var age: investigate.view.age || ({ slices: [], control: false, field: "" })  // untyped: a JavaScript object
                visible: types.segments.length > 0
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: 8
                    InvestigationSectionTitle { text: qsTr("Types") }
                    StackedTrack {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 10
                        segments: typesAndAge.types.segments.map(function (s) { return { id: s.id, value: s.value, color: Theme.colors[s.color] } })
                        scale: typesAndAge.types.scale
                        cornerRadius: 4
                        gap: 1.5
                        trackColor: Qt.rgba(1, 1, 1, 0.03)
                        ToolTip.visible: typeHover.hovered
                        ToolTip.text: typesAndAge.types.help
                        ToolTip.delay: 500
                        HoverHandler { id: typeHover }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 3
                        Repeater {
                            model: typesAndAge.types.rows
                            RowLayout {
                                id: rowLayoutDelegate
                                required property var modelData  // untyped: a row of a JavaScript array model
                                width: parent ? parent.width : implicitWidth
                                spacing: 6
                                Swatch { size: 8; color: Theme.colors[rowLayoutDelegate.modelData.color] }
                                Text {
                                    Layout.fillWidth: true
                                    text: rowLayoutDelegate.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 11
                                }
                                Text {
                                    text: rowLayoutDelegate.modelData.percentText
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg3
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        InvestigationSectionTitle { text: qsTr("Age") }
                        Item { Layout.fillWidth: true }
                        SegmentedControl {
                            objectName: "ageControl"
                            visible: typesAndAge.age.control === true
                            scale: 0.85
                            transformOrigin: Item.Right
                            options: [{ value: "added", label: qsTr("Added") }, { value: "modified", label: qsTr("Modified") }]
                            selection: model.ageField
                            onActivated: (value) => { model.ageField = value }
                        }
                        Pill {
                            objectName: "agePill"
                            visible: typesAndAge.age.control !== true
                            text: typesAndAge.age.field || ""
                            tone: "grey"
                        }
                    }
                    AgeHistogram {
                        Layout.fillWidth: true
                        slices: typesAndAge.age.slices
                    }
                }
            }

            // Reclaimable inside, with the plan behind it.
            ColumnLayout {
                id: reclaimableSection
                objectName: "reclaimableSection"
                readonly property var reclaimable: investigate.view.reclaimable || ({ shown: false, chips: [] })  // untyped: a JavaScript object
                visible: reclaimable.shown === true
                Layout.fillWidth: true
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    InvestigationSectionTitle { text: qsTr("Reclaimable inside") }
                    Text {
                        visible: text !== ""
                        text: reclaimableSection.reclaimable.bytesText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                    PrimaryButton {
                        objectName: "reviewAndReclaim"
                        text: qsTr("Review & reclaim")
                        symbol: "chevron.right"
                        symbolTrailing: true
                        buttonHeight: 26
                        ToolTip.visible: hovering
                        ToolTip.text: qsTr("Opens the reclaim plan for these items")
                        ToolTip.delay: 600
                        onClicked: model.review()
                    }
                }
                WrapLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    lineSpacing: 6
                    Repeater {
                        model: reclaimableSection.reclaimable.chips
                        ReclaimChip {
                            required property var modelData  // untyped: a row of a JavaScript array model
                            icon: modelData.icon
                            text: modelData.text
                            bytes: modelData.bytes
                            tier: modelData.tier
                            ToolTip.visible: chipHover.hovered
                            ToolTip.text: modelData.help
                            ToolTip.delay: 500
                            HoverHandler { id: chipHover }
                        }
                    }
                }
            }

            InvestigationSummarySection {
                Layout.fillWidth: true
                summary: investigate.view.summary || ({})
                onClaudeRequested: model.summarizeWithClaude()
                onHandOff: (client) => model.handOff(client)
            }

            Disclosure {
                id: details
                objectName: "investigationDetails"
                Layout.fillWidth: true
                title: qsTr("Details")
                InvestigationDetails { rows: investigate.view.details || [] }
            }
        }
    }
}
