// The Projects section: the header with the check's progress, the checked
// time and Refresh, then the no-scan state, the loading card, the empty card
// or the list (hero, notes banner, controls and the project table, its rows
// made lazily as they scroll), with the selection bar pinned below.
// Everything shown comes from the page controller over the shared model and
// the application state.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Projects

Item {
    id: page
    objectName: "projectsPage"
    required property VelmoraAppState appState
    // The shared page model; the controller's own when unset.
    property QtObject model: null
    readonly property alias controller: controller
    readonly property alias list: list
    readonly property alias bar: bar

    ProjectsPageController {
        id: controller
        appState: page.appState
        model: page.model
        shown: page.visible
    }

    Rectangle { anchors.fill: parent; color: Theme.colors.page }

    ListView {
        id: list
        objectName: "projectList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: bar.visible ? bar.height : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 52, 1040)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        readonly property bool showsRows: controller.hasScan && controller.content === "list"
        model: showsRows ? controller.rows : null
        ListTopKeeper { list: list }

        header: Column {
            id: top
            // The page, reached through the list: the header is made apart from the page's ids.
            readonly property ProjectsView page: ListView.view.parent as ProjectsView
            readonly property ProjectsPageController controller: page.controller
            width: top.page.list.width
            spacing: 16
            topPadding: 22
            bottomPadding: top.page.list.showsRows ? 0 : 30

            ViewHeader {
                objectName: "pageHeader"
                width: parent.width
                title: qsTr("Projects")
                subtitle: qsTr("Repos by build output, last commit and git state")
                info: qsTr("Every git repository the scan found in your home folder (not inside hidden folders). Build output such as node_modules, target, build, .gradle and .venv goes to the Trash only when git ignores it, tracks nothing inside and no app has it open. Source and .git always stay, even with uncommitted changes. Repos whose own git config runs commands are not checked and show as Unverified.")
                fetch: top.controller.checking ? { fraction: top.controller.fetchFraction, label: qsTr("Checking") } : null
                Row {
                    spacing: 8
                    Text {
                        objectName: "checkedText"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: top.controller.checkedText
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                    SecondaryButton {
                        objectName: "refreshButton"
                        text: qsTr("Refresh")
                        symbol: "arrow.clockwise"
                        buttonHeight: 30
                        sidePadding: 12
                        enabled: top.controller.refreshEnabled
                        onClicked: top.controller.refresh()
                    }
                }
            }
            NoScanState {
                objectName: "noScanState"
                width: parent.width
                visible: !top.controller.hasScan
                state: top.page.appState
                title: qsTr("Nothing to list yet")
                message: qsTr("Scan to find your projects.")
                info: qsTr("Run a quick scan first. Velmora then lists every git repository in your home folder with its build output.")
            }
            LoadingCard {
                objectName: "loadingCard"
                width: parent.width
                visible: top.controller.hasScan && top.controller.content === "loading"
            }
            Card {
                objectName: "noReposCard"
                width: parent.width
                visible: top.controller.hasScan && top.controller.content === "empty"
                EmptyStateView {
                    width: parent.width
                    systemImage: "folder.badge.questionmark"
                    title: qsTr("No git repos found")
                    message: qsTr("The scan found no repositories in your home folder.")
                }
            }
            ProjectsHero {
                width: parent.width
                visible: top.page.list.showsRows
                hero: top.controller.hero
            }
            Rectangle {
                objectName: "notesBanner"
                width: parent.width
                visible: top.page.list.showsRows && top.controller.notes !== ""
                height: notesRow.implicitHeight + 20
                radius: 10
                color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.06)
                border.width: 1
                border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.28)
                RowLayout {
                    id: notesRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Image {
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("exclamationmark.triangle", Theme.colors.warn)
                    }
                    Text {
                        objectName: "notesText"
                        Layout.fillWidth: true
                        text: top.controller.notes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
                    }
                }
            }
            RowLayout {
                objectName: "controls"
                width: parent.width
                visible: top.page.list.showsRows
                spacing: 8
                FilterField {
                    id: filter
                    objectName: "projectFilter"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 200
                    placeholder: qsTr("Filter projects")
                    onTextChanged: top.controller.query = text
                    Binding { target: filter; property: "text"; value: top.controller.query }
                }
                SegmentedControl {
                    objectName: "projectSort"
                    options: top.controller.sortOptions
                    selection: top.controller.sortIndex
                    onActivated: (value) => top.controller.sortIndex = value
                }
                SecondaryButton {
                    objectName: "selectIdleButton"
                    text: qsTr("Select idle")
                    buttonHeight: 30
                    sidePadding: 12
                    enabled: top.controller.selectIdleEnabled
                    ToolTip.visible: hovering
                    ToolTip.text: top.controller.selectIdleHelp
                    ToolTip.delay: 600
                    onClicked: top.controller.selectIdle()
                }
                SecondaryButton {
                    objectName: "toggleAllButton"
                    text: top.controller.toggleAllText
                    buttonHeight: 30
                    sidePadding: 12
                    enabled: top.controller.toggleAllEnabled
                    onClicked: top.controller.toggleAll()
                }
            }
            CardSlice {
                objectName: "tableTop"
                width: parent.width
                visible: top.page.list.showsRows
                first: true
                last: top.controller.nothingMatches
                padding: 0
                ProjectColumnHeader {
                    id: columnHeader
                    width: parent.width
                }
                Text {
                    objectName: "nothingMatches"
                    visible: top.controller.nothingMatches
                    width: parent.width
                    height: implicitHeight + 40
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Nothing matches.")
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                }
            }
        }

        delegate: CardSlice {
            id: slot
            required property int index
            required property string key
            required property var row  // untyped: a row of a C++ list model, a map of its texts
            // The page, reached through the list: a row is made apart from the page's ids.
            readonly property ProjectsView page: ListView.view.parent as ProjectsView
            objectName: "projectSlot"
            width: ListView.view.width
            padding: 0
            last: index === slot.page.list.count - 1
            Hairline { width: parent.width; visible: slot.index > 0 }
            Hairline { width: parent.width; visible: slot.index === 0; opacity: 1 }
            ProjectRow {
                width: parent.width
                row: slot.row
                appState: slot.page.appState
                isSelected: slot.page.controller.revision >= 0 && slot.page.controller.isSelected(slot.key)
                isExpanded: slot.page.controller.revision >= 0 && slot.page.controller.isExpanded(slot.key)
                onToggle: slot.page.controller.toggle(slot.key)
                onExpand: slot.page.controller.toggleExpanded(slot.key)
            }
        }
        footer: Item { width: ListView.view.width; height: (ListView.view.parent as ProjectsView).list.showsRows ? 30 : 0 }
    }

    // What the selection frees, the "<n> left out" pill with its reasons,
    // "Clear selection" and the review button, pinned under the table.
    SelectionBar {
        id: bar
        objectName: "projectsSelectionBar"
        readonly property var values: controller.bar  // untyped: a JavaScript object
        anchors.bottom: parent.bottom
        width: parent.width
        visible: controller.showsBar
        hasSelection: values.nothingSelected === false
        hint: values.hint || ""
        bytes: values.bytes || ""
        counts: values.counts || ""
        planning: values.planning === true
        reviewEnabled: values.reviewEnabled === true
        reviewHelp: values.reviewHelp || ""
        onClearRequested: controller.clearSelection()
        onReviewRequested: controller.review()

        Pill {
            objectName: "leftOutPill"
            visible: bar.values.hasLeftOut === true
            text: bar.values.leftOut || ""
            tone: "warn"
            systemImage: "exclamationmark.triangle.fill"
            readonly property string help: bar.values.leftOutHelp || ""
            HoverHandler { id: leftOutHover }
            ToolTip.visible: leftOutHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
        }
    }

    // One title of the table's column header.
    component HeaderCell: Text {
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.6
        horizontalAlignment: Text.AlignRight
    }

    // The column titles over the rows, in the rows' own widths.
    component ProjectColumnHeader: Item {
        implicitHeight: headerRow.implicitHeight + 16
        RowLayout {
            id: headerRow
            x: 12
            y: 8
            width: parent.width - 20
            spacing: 12
            HeaderCell {
                objectName: "headerProject"
                Layout.fillWidth: true
                leftPadding: 28
                horizontalAlignment: Text.AlignLeft
                text: qsTr("Project")
            }
            HeaderCell { objectName: "headerLastCommit"; Layout.preferredWidth: 92; text: qsTr("Last commit") }
            HeaderCell { objectName: "headerSize"; Layout.preferredWidth: 64; text: qsTr("Size") }
            HeaderCell { objectName: "headerBuild"; Layout.preferredWidth: 132; text: qsTr("Build output") }
            Item { objectName: "headerArrow"; Layout.preferredWidth: 32; implicitHeight: 1 }
        }
    }

    // The build output of every repository, the counts, and what can be freed.
    component ProjectsHero: Card {
        id: heroCard
        objectName: "projectsHero"
        property var hero: ({})  // untyped: a JavaScript object
        padding: 0
        RowLayout {
            x: 18
            width: heroCard.width - 36
            height: implicitHeight + 32
            spacing: 28
            Column {
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 16
                Layout.topMargin: 16
                spacing: 4
                Eyebrow { caption: qsTr("Build output"); color: Theme.colors.accentText }
                Text {
                    objectName: "heroBuild"
                    text: heroCard.hero.build || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.hero.family
                    font.pixelSize: Theme.fonts.hero.pixelSize
                    font.weight: Theme.fonts.hero.weight
                    font.letterSpacing: -0.6
                }
            }
            Text {
                objectName: "heroCounts"
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 20
                text: (heroCard.hero.repos || "") + (heroCard.hero.withBuild || "")
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 13
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            Column {
                objectName: "heroCanFree"
                visible: heroCard.hero.canFree === true
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 18
                spacing: 4
                readonly property string help: qsTr("Ignored by git, nothing tracked inside, not open")
                HoverHandler { id: freeHover }
                ToolTip.visible: freeHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
                Eyebrow { anchors.right: parent.right; caption: qsTr("Can free"); color: Theme.colors.fg3 }
                Text {
                    objectName: "heroFreeable"
                    anchors.right: parent.right
                    text: heroCard.hero.freeable || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.okText
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
