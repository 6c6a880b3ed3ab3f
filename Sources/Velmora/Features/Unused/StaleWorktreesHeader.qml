// The head of the stale worktrees page's list: the back link, the group's
// icon and header with the census and the removal rule, the three tab tiles,
// the current tab's explain strip, and the filter with the select-all button;
// the empty card when no row is listed. It reads the page through its list.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

Column {
    id: header
    readonly property StaleWorktreesList view: header.ListView.view as StaleWorktreesList
    readonly property StaleWorktreesPageModel worktrees: header.view.worktrees
    x: header.view.columnX
    width: header.view.columnWidth
    spacing: 12
    bottomPadding: 12
    UnusedBackLink { onBack: header.worktrees.back() }
    Row {
        width: parent.width
        spacing: 12
        UnusedKindIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 30
            symbol: header.worktrees.symbol
            tint: header.worktrees.color
        }
        ViewHeader {
            objectName: "worktreesHeader"
            width: parent.width - 42
            title: qsTr("Stale worktrees")
            subtitle: header.worktrees.subtitle
            Row {
                spacing: 8
                Text {
                    objectName: "census"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: header.worktrees.censusText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 11
                    HoverHandler { id: censusHover }
                    ToolTip.visible: censusHover.hovered && header.worktrees.censusHelp !== ""
                    ToolTip.text: header.worktrees.censusHelp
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
                        rows: header.worktrees.ruleRows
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
            model: header.worktrees.tabs
            delegate: UnusedTileButton {
                id: tile
                objectName: "worktreeTab"
                required property var modelData  // untyped: a row of a JavaScript array model
                selected: modelData.selected
                implicitWidth: Math.max(150, contentItem.implicitWidth)
                implicitHeight: contentItem.implicitHeight
                Accessible.selected: modelData.selected
                Accessible.name: modelData.title
                onClicked: header.worktrees.tab = modelData.value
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
        readonly property var shown: header.worktrees.strip  // untyped: a JavaScript object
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
                    source: SymbolImage.source(explainStrip.shown.symbol, Theme.colors.accentText)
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
            onTextChanged: header.worktrees.query = text
            Binding { target: filter; property: "text"; value: header.worktrees.query }
        }
        SecondaryButton {
            id: selectAll
            objectName: "worktreeSelectAll"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.worktrees.showsSelectAll
            text: header.worktrees.selectAllTitle
            enabled: header.worktrees.selectAllEnabled
            buttonHeight: 30
            sidePadding: 12
            onClicked: header.worktrees.toggleAll()
        }
    }
    UnusedRowList {
        objectName: "worktreesEmpty"
        visible: header.view.count === 0
        width: parent.width
        empty: true
        emptyText: header.worktrees.emptyText
    }
}
