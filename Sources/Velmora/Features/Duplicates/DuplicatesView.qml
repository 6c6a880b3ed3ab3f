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
    property var model: null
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
            width: page.list.width
            spacing: 16
            topPadding: 22
            bottomPadding: page.controller.hasGroups ? 12 : 30

            ViewHeader {
                objectName: "pageHeader"
                width: parent.width
                title: qsTr("Duplicates")
                subtitle: qsTr("Same content, compared byte for byte")
                info: page.controller.headerInfo
                fetch: page.controller.searching ? { fraction: controller.fetchFraction, label: controller.fetchLabel } : null
                SecondaryButton {
                    objectName: "searchButton"
                    text: page.controller.buttonText
                    symbol: page.controller.buttonSymbol
                    buttonHeight: 30
                    sidePadding: 12
                    enabled: page.controller.buttonEnabled
                    onClicked: page.controller.searching ? controller.stop() : controller.search()
                }
            }
            NoScanState {
                objectName: "noScanState"
                width: parent.width
                visible: page.controller.content === "noScan"
                state: page.appState
                title: qsTr("Nothing to compare yet")
                message: qsTr("Scan to find duplicate files.")
                info: qsTr("Run a quick scan first. Velmora then compares files of the same size from that scan.")
            }
            DuplicatesHero {
                width: parent.width
                visible: page.controller.content === "result"
                hero: page.controller.hero
            }
            UnfinishedSwapsCard {
                width: parent.width
                visible: page.controller.content === "result" && controller.swaps.length > 0
                rows: page.controller.swaps
                paragraph: page.controller.swapsParagraph
                onResolve: (index) => controller.resolve(index)
            }
            Card {
                objectName: "noDuplicatesCard"
                width: parent.width
                visible: page.controller.content === "result" && !controller.hasGroups
                EmptyStateView {
                    width: parent.width
                    systemImage: "checkmark.circle"
                    title: qsTr("No duplicates")
                    message: page.controller.emptyMessage
                }
            }
            RowLayout {
                objectName: "controlsLine"
                width: parent.width
                visible: page.controller.content === "result" && controller.hasGroups
                Text {
                    objectName: "groupsLine"
                    text: page.controller.groupsLine
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                SecondaryButton {
                    objectName: "selectAllButton"
                    text: page.controller.selectAllText
                    buttonHeight: 28
                    sidePadding: 10
                    onClicked: page.controller.toggleAll()
                }
            }
            DuplicatesProgressCard {
                width: parent.width
                visible: page.controller.content === "progress"
                progress: page.controller.progress
                pageController: page.controller
            }
            Card {
                objectName: "failedCard"
                width: parent.width
                visible: page.controller.content === "failed"
                EmptyStateView {
                    width: parent.width
                    systemImage: "exclamationmark.triangle"
                    title: qsTr("Could not read the scan")
                    message: qsTr("Try again, or after the next scan.")
                    SecondaryButton {
                        objectName: "retryButton"
                        text: qsTr("Retry")
                        onClicked: page.controller.search()
                    }
                }
            }
            Card {
                objectName: "stoppedCard"
                width: parent.width
                visible: page.controller.content === "stopped"
                EmptyStateView {
                    width: parent.width
                    systemImage: "doc.on.doc"
                    title: qsTr("Search stopped")
                    message: qsTr("Search again to compare your files.")
                }
            }
        }
        footer: Item { width: page.list.width; height: page.controller.hasGroups ? 30 : 0 }
    }

    DuplicatesSelectionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        visible: controller.showsBar
        pageController: page.controller
    }
}
