// The Duplicates section: the header with the search's progress and its
// Search / Stop button, then the no-scan state, the progress card, the
// failed or stopped card, or the result (hero, unfinished swaps, the groups
// line with select all, and the groups themselves, made lazily as they
// scroll), with the selection bar pinned below. Everything shown comes from
// the page controller over the shared model and the application state.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Duplicates

Item {
    id: page
    objectName: "duplicatesPage"
    required property VelmoraAppState appState
    // The shared page model; the controller's own when unset.
    property QtObject model: null
    readonly property alias controller: controller
    readonly property alias list: list

    DuplicatesPageController {
        id: controller
        appState: page.appState
        model: page.model
        shown: page.visible
    }

    Rectangle { anchors.fill: parent; color: Theme.colors.page }

    DuplicateList {
        id: list
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: bar.visible ? bar.height : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 52, 1040)
        appState: page.appState
        pageModel: controller.model
        showsRows: controller.content === "result"
        ScrollBar.vertical: ScrollBar {}
        header: Column {
            id: top
            // The page, reached through the list: the header is made apart from the page's ids.
            readonly property DuplicatesView page: ListView.view.parent as DuplicatesView
            readonly property DuplicatesPageController controller: page.controller
            width: top.page.list.width
            spacing: 16
            topPadding: 22
            bottomPadding: top.controller.hasGroups ? 12 : 30

            ViewHeader {
                objectName: "pageHeader"
                width: parent.width
                title: qsTr("Duplicates")
                subtitle: qsTr("Same content, compared byte for byte")
                info: top.controller.headerInfo
                fetch: top.controller.searching ? { fraction: top.controller.fetchFraction, label: top.controller.fetchLabel } : null
                SecondaryButton {
                    objectName: "searchButton"
                    text: top.controller.buttonText
                    symbol: top.controller.buttonSymbol
                    buttonHeight: 30
                    sidePadding: 12
                    enabled: top.controller.buttonEnabled
                    onClicked: top.controller.searching ? top.controller.stop() : top.controller.search()
                }
            }
            NoScanState {
                objectName: "noScanState"
                width: parent.width
                visible: top.controller.content === "noScan"
                state: top.page.appState
                title: qsTr("Nothing to compare yet")
                message: qsTr("Scan to find duplicate files.")
                info: qsTr("Run a quick scan first. Velmora then compares files of the same size from that scan.")
            }
            DuplicatesHero {
                width: parent.width
                visible: top.controller.content === "result"
                hero: top.controller.hero
            }
            UnfinishedSwapsCard {
                width: parent.width
                visible: top.controller.content === "result" && top.controller.swaps.length > 0
                rows: top.controller.swaps
                paragraph: top.controller.swapsParagraph
                onResolve: (index) => top.controller.resolve(index)
            }
            Card {
                objectName: "noDuplicatesCard"
                width: parent.width
                visible: top.controller.content === "result" && !top.controller.hasGroups
                EmptyStateView {
                    width: parent.width
                    systemImage: "checkmark.circle"
                    title: qsTr("No duplicates")
                    message: top.controller.emptyMessage
                }
            }
            RowLayout {
                objectName: "controlsLine"
                width: parent.width
                visible: top.controller.content === "result" && top.controller.hasGroups
                Text {
                    objectName: "groupsLine"
                    text: top.controller.groupsLine
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                SecondaryButton {
                    objectName: "selectAllButton"
                    text: top.controller.selectAllText
                    buttonHeight: 28
                    sidePadding: 10
                    onClicked: top.controller.toggleAll()
                }
            }
            DuplicatesProgressCard {
                width: parent.width
                visible: top.controller.content === "progress"
                progress: top.controller.progress
                pageController: top.controller
            }
            Card {
                objectName: "failedCard"
                width: parent.width
                visible: top.controller.content === "failed"
                EmptyStateView {
                    width: parent.width
                    systemImage: "exclamationmark.triangle"
                    title: qsTr("Could not read the scan")
                    message: qsTr("Try again, or after the next scan.")
                    SecondaryButton {
                        objectName: "retryButton"
                        text: qsTr("Retry")
                        onClicked: top.controller.search()
                    }
                }
            }
            Card {
                objectName: "stoppedCard"
                width: parent.width
                visible: top.controller.content === "stopped"
                EmptyStateView {
                    width: parent.width
                    systemImage: "doc.on.doc"
                    title: qsTr("Search stopped")
                    message: qsTr("Search again to compare your files.")
                }
            }
        }
        footer: Item { width: ListView.view.width; height: (ListView.view.parent as DuplicatesView).controller.hasGroups ? 30 : 0 }
    }

    DuplicatesSelectionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        visible: controller.showsBar
        pageController: page.controller
    }
}
