// The caches of developer tools, as one lazy list on the page colour at most
// 1040 wide. Its header holds the page header with the detectors' count and
// the reading status, the Docker card and the local models (neither while a
// scan runs), and the card that shows a running scan's progress, skeleton
// rows before the first rows arrive, or the empty state. Its delegates are
// the slices of the card that lists what the scan found by detector, largest
// group first: each group's name, count, total and watch-rule bell, then its
// rows with their content, what came back since a reclaim, info, explain and
// "Review & reclaim" (disabled with the lock's reason for a locked row). A
// watch rule's review scrolls the list to its tool.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Services
import Velmora.Features.Reclaim
import Velmora.Features.Explain
import Velmora.Features.DevCaches

Rectangle {
    id: page
    property VelmoraAppState appState
    readonly property alias list: list
    readonly property alias pageModel: pageModel
    // A tool's bell asked for a custom limit: the shell opens Settings.
    signal settingsRequested()
    color: Theme.colors.page

    DevCachesModel {
        id: pageModel
        appState: page.appState
    }
    LedgerRefresh { appState: page.appState }
    WatchRuleFocus {
        objectName: "watchRuleFocus"
        appState: page.appState
        onScrollTo: (anchor) => page.scrollTo(anchor)
    }

    // Brings the anchor's view to the top of the list: a group header, or
    // for "watch-rule-Docker" the Docker card; an anchor nothing carries
    // moves nothing.
    function scrollTo(anchor) {
        let target
        if (anchor === "watch-rule-Docker") {
            if (!list.headerItem || !dockerPanelAt(list.headerItem)) return
            target = list.headerItem.y + dockerPanelAt(list.headerItem).y
        } else {
            const index = pageModel.anchorIndex(anchor)
            if (index < 0) return
            const from = list.contentY
            list.positionViewAtIndex(index, ListView.Beginning)
            target = list.contentY
            list.contentY = from
        }
        target = Math.max(list.originY - list.topMargin,
                          Math.min(target, list.originY + list.contentHeight + list.bottomMargin - list.height))
        scrollAnimation.stop()
        if (Motion.reduceMotion) {
            list.contentY = target
        } else {
            scrollAnimation.to = target
            scrollAnimation.start()
        }
    }
    function dockerPanelAt(header) {
        for (let i = 0; i < header.children.length; ++i)
            if (header.children[i].objectName === "dockerPanel") return header.children[i]
        return null
    }

    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }

    DevCachesList {
        id: list
        objectName: "devCachesList"
        anchors.fill: parent
        pageModel: pageModel
        appState: page.appState
        onSettingsRequested: page.settingsRequested()
        topMargin: 22
        bottomMargin: 30
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: pageModel.content === "groups" ? pageModel.items : []

        header: Column {
            id: header
            readonly property DevCachesList view: header.ListView.view as DevCachesList
            x: header.view.columnX
            width: header.view.columnWidth
            spacing: 16
            bottomPadding: 16

            ViewHeader {
                objectName: "pageHeader"
                width: parent.width
                title: qsTr("Dev Caches")
                subtitle: header.view.pageModel.subtitle
                fetch: header.view.pageModel.isReading ? { label: qsTr("Reading") } : null
            }
            DockerPanel {
                objectName: "dockerPanel"
                visible: !header.view.pageModel.isScanning
                width: parent.width
                appState: header.view.appState
                onSettingsRequested: header.view.settingsRequested()
            }
            ModelLibraryPanel {
                objectName: "modelsSection"
                visible: header.view.pageModel.showsModels
                width: parent.width
                pageModel: header.view.pageModel
                appState: header.view.appState
            }
            Card {
                objectName: "contentCard"
                visible: header.view.pageModel.content === "scanning" || header.view.pageModel.content === "skeleton"
                         || header.view.pageModel.content === "empty"
                width: parent.width

                ScanInProgressState {
                    objectName: "scanInProgress"
                    visible: header.view.pageModel.content === "scanning"
                    width: parent.width
                    framed: false
                    state: header.view.appState
                }
                SkeletonRows {
                    objectName: "contentSkeleton"
                    visible: header.view.pageModel.content === "skeleton"
                    width: parent.width
                    count: 4
                }
                EmptyStateView {
                    objectName: "contentEmpty"
                    visible: header.view.pageModel.content === "empty"
                    width: parent.width
                    systemImage: "chevron.left.forwardslash.chevron.right"
                    title: qsTr("No dev caches detected")
                    message: qsTr("Scan to find build caches and local models.")
                }
            }
        }

        delegate: CardSlice {
            id: item
            required property int index
            required property var modelData  // untyped: a row of a JavaScript array model
            readonly property DevCachesList view: item.ListView.view as DevCachesList
            objectName: item.modelData.kind === "header" ? item.modelData.anchor : "rowSlice"
            x: item.view.columnX
            width: item.view.columnWidth
            first: item.index === 0
            last: item.index === item.view.count - 1

            DetectorGroupHeader {
                visible: item.modelData.kind === "header"
                width: parent.width
                height: visible ? 28 : 0
                group: visible ? item.modelData : ({})
                appState: item.view.appState
                onSettingsRequested: item.view.settingsRequested()
            }
            Hairline {
                objectName: "rowHairline"
                visible: item.modelData.kind === "row" && item.modelData.hairline
                width: parent.width
            }
            HoverTint {
                id: rowItem
                objectName: "devCacheRow"
                visible: item.modelData.kind === "row"
                width: parent.width
                implicitHeight: visible ? line.implicitHeight + 16 : 0
                height: implicitHeight
                readonly property var facts: item.modelData.facts || ({})  // untyped: a JavaScript object
                RowLayout {
                    id: line
                    x: 4
                    y: 8
                    width: parent.width - 8
                    spacing: 10
                    CacheRowContent {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        facts: rowItem.facts
                    }
                    RegrowthPill {
                        objectName: "rowRegrowth"
                        Layout.alignment: Qt.AlignVCenter
                        visible: rowItem.facts.hasRegrowth === true
                        cameBackBytes: rowItem.facts.cameBackBytes || 0
                        since: rowItem.facts.sinceMs || 0
                        compact: true
                    }
                    RowInfoButton {
                        Layout.alignment: Qt.AlignVCenter
                        facts: rowItem.facts
                    }
                    ExplainButton {
                        Layout.alignment: Qt.AlignVCenter
                        path: rowItem.facts.path || ""
                        style: "compact"
                        allocSize: rowItem.facts.bytes
                        appState: item.view.appState
                    }
                    ReviewButton {
                        objectName: "rowReview"
                        Layout.alignment: Qt.AlignVCenter
                        enabled: rowItem.facts.reviewable === true
                        ToolTip.visible: hovering && !enabled && (rowItem.facts.lockReason || "") !== ""
                        ToolTip.text: rowItem.facts.lockReason || ""
                        onClicked: item.view.pageModel.review(rowItem.facts.path)
                    }
                }
            }
        }
    }
}
