// The stale worktrees page: the back link, the group's icon and header with
// the census and the removal rule, the three tab tiles, the current tab's
// explain strip, the filter with the select-all button, and the tab's rows
// (each an entry row with its one action and the worktree's details), in one
// lazy ListView on the page colour, at most 1040 wide. It starts at its top.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Unused

Rectangle {
    id: worktreesPage
    objectName: "staleWorktreesPage"
    property UnusedPageModel pageModel
    property VelmoraAppState appState
    readonly property alias model: worktrees
    readonly property alias list: list
    color: Theme.colors.page

    StaleWorktreesPageModel {
        id: worktrees
        page: worktreesPage.pageModel
    }

    ListView {
        id: list
        objectName: "worktreeRows"
        anchors.fill: parent
        readonly property real columnWidth: Math.max(0, Math.min(1040, width - 52))
        readonly property real columnX: Math.max(26, (width - columnWidth) / 2)
        topMargin: 22
        bottomMargin: 30
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: worktrees.rows

        header: Column {
            x: worktreesPage.list.columnX
            width: worktreesPage.list.columnWidth
            spacing: 12
            bottomPadding: 12
            UnusedBackLink { onBack: worktrees.back() }
            Row {
                width: parent.width
                spacing: 12
                UnusedKindIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                    symbol: worktrees.symbol
                    tint: worktrees.color
                }
                ViewHeader {
                    objectName: "worktreesHeader"
                    width: parent.width - 42
                    title: qsTr("Stale worktrees")
                    subtitle: worktrees.subtitle
                    Row {
                        spacing: 8
                        Text {
                            objectName: "census"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: text !== ""
                            text: worktrees.censusText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.kpi.family
                            font.pixelSize: 11
                            HoverHandler { id: censusHover }
                            ToolTip.visible: censusHover.hovered && worktrees.censusHelp !== ""
                            ToolTip.text: worktrees.censusHelp
                            ToolTip.delay: 600
                        }
                        IconButton {
                            objectName: "worktreeRulesInfo"
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "info.circle"
                            Accessible.name: qsTr("When a worktree is removable")
                            ToolTip.visible: hovering
                            ToolTip.text: Accessible.name
                            ToolTip.delay: 600
                            onClicked: rules.visible ? rules.close() : rules.open()
                            WorktreeRulesPopover {
                                id: rules
                                rows: worktrees.ruleRows
                                y: parent.height + 6
                                x: parent.width - width
                            }
                        }
                    }
                }
            }
            Row {
                objectName: "worktreeTabs"
                spacing: 6
                Repeater {
                    model: worktrees.tabs
                    delegate: UnusedTileButton {
                        id: tile
                        objectName: "worktreeTab"
                        required property var modelData  // untyped: a row of a JavaScript array model
                        selected: modelData.selected
                        implicitWidth: Math.max(150, contentItem.implicitWidth)
                        implicitHeight: contentItem.implicitHeight
                        Accessible.selected: modelData.selected
                        Accessible.name: modelData.title
                        onClicked: worktrees.tab = modelData.value
                        contentItem: Column {
                            spacing: 2
                            topPadding: 8
                            bottomPadding: 8
                            leftPadding: 12
                            rightPadding: 12
                            Row {
                                spacing: 6
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tile.modelData.title
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                }
                                Pill {
                                    objectName: "tabSelected"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: tile.modelData.selectedCount > 0
                                    text: tile.modelData.selectedText
                                    tone: "blue"
                                }
                            }
                            Text {
                                objectName: "tabLine"
                                text: tile.modelData.line
                                textFormat: Text.PlainText
                                color: Theme.colors.fg2
                                font.family: Theme.fonts.kpi.family
                                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                            }
                        }
                    }
                }
            }
            Rectangle {
                id: explainStrip
                objectName: "explainStrip"
                // {symbol, line, help, title, paragraphs} of the current tab.
                readonly property var shown: worktrees.strip  // untyped: a JavaScript object
                width: parent.width
                height: strip.implicitHeight + 16
                radius: 10
                color: Theme.colors.elevated
                border.width: 1
                border.color: Theme.colors.line
                Row {
                    id: strip
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    spacing: 10
                    Item {
                        width: 16
                        height: 16
                        anchors.verticalCenter: parent.verticalCenter
                        Image {
                            anchors.centerIn: parent
                            source: "image://symbol/" + explainStrip.shown.symbol + "?color=" + Theme.colors.accentText
                            sourceSize.width: 12
                            sourceSize.height: 12
                        }
                    }
                    Text {
                        objectName: "explainLine"
                        anchors.verticalCenter: parent.verticalCenter
                        width: strip.width - 16 - 28 - 2 * strip.spacing
                        text: explainStrip.shown.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
                    }
                    IconButton {
                        objectName: "explainInfo"
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "info.circle"
                        Accessible.name: explainStrip.shown.help
                        ToolTip.visible: hovering
                        ToolTip.text: explainStrip.shown.help
                        ToolTip.delay: 600
                        onClicked: explain.visible ? explain.close() : explain.open()
                        Popup {
                            id: explain
                            objectName: "explainPopover"
                            y: parent.height + 6
                            x: parent.width - width
                            width: 300
                            padding: 14
                            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                            background: Rectangle {
                                radius: 10
                                color: Theme.colors.elevated
                                border.width: 1
                                border.color: Theme.colors.lineStrong
                            }
                            contentItem: Column {
                                spacing: 8
                                Text {
                                    width: parent.width
                                    text: explainStrip.shown.title
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                }
                                Repeater {
                                    model: explainStrip.shown.paragraphs
                                    delegate: Text {
                                        required property string modelData
                                        width: parent.width
                                        // Built in C++ from fixed texts with every other character escaped.
                                        text: modelData
                                        textFormat: Text.StyledText
                                        wrapMode: Text.Wrap
                                        color: Theme.colors.fg2
                                        font.family: Theme.fonts.body.family
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 8
                FilterField {
                    id: filter
                    width: Math.max(200, parent.width - (selectAll.visible ? selectAll.width + 8 : 0))
                    placeholder: qsTr("Filter worktrees")
                    onTextChanged: worktrees.query = text
                    Binding { target: filter; property: "text"; value: worktrees.query }
                }
                SecondaryButton {
                    id: selectAll
                    objectName: "worktreeSelectAll"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: worktrees.showsSelectAll
                    text: worktrees.selectAllTitle
                    enabled: worktrees.selectAllEnabled
                    buttonHeight: 30
                    sidePadding: 12
                    onClicked: worktrees.toggleAll()
                }
            }
            UnusedRowList {
                objectName: "worktreesEmpty"
                visible: worktreesPage.list.count === 0
                width: parent.width
                empty: true
                emptyText: worktrees.emptyText
            }
        }

        delegate: UnusedRowList {
            id: slice
            required property int index
            required property var row  // untyped: a row of a C++ list model, a map of its texts
            readonly property var action: worktrees.revision >= 0 ? worktrees.action(row.key) : ({})  // untyped: a JavaScript object
            x: worktreesPage.list.columnX
            width: worktreesPage.list.columnWidth
            rowIndex: index
            rowCount: worktreesPage.list.count
            UnusedEntryRow {
                objectName: "worktreeRow"
                width: slice.width
                row: slice.row
                appState: worktreesPage.appState
                isSelected: worktrees.revision >= 0 && worktrees.isSelected(slice.row.key)
                isExpanded: worktrees.revision >= 0 && worktrees.isExpanded(slice.row.key)
                actions: slice.action.title ? actionButton : null
                details: worktreeDetails
                onToggle: worktrees.toggle(slice.row.key)
                onExpand: worktrees.toggleExpanded(slice.row.key)
                Component {
                    id: actionButton
                    SecondaryButton {
                        objectName: "worktreeAction"
                        text: slice.action.title
                        buttonHeight: 26
                        sidePadding: 9
                        ToolTip.visible: hovering
                        ToolTip.text: slice.action.help
                        ToolTip.delay: 600
                        onClicked: worktrees.runAction(slice.row.key)
                    }
                }
                Component {
                    id: worktreeDetails
                    WorktreeEntryDetails {
                        shown: UnusedTexts.worktreeDetails(worktreesPage.pageModel, slice.row.key)
                        onPlan: (paths) => worktrees.planPaths(paths)
                    }
                }
            }
        }
    }
}
