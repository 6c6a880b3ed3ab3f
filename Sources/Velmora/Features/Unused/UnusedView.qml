// The items that show no sign of use: the section's header over its home
// view, the no-scan card, or the page of one kind group, and the selection
// bar, fed by the page's controller over the application state.
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.State
import Velmora.Features.Unused

Item {
    id: view
    property VelmoraAppState appState
    readonly property alias pageModel: pageModel

    UnusedPageModel {
        id: pageModel
        appState: view.appState
    }
    UnusedHomeModel {
        id: homeModel
        page: pageModel
        onReviewRequested: pageModel.review()
    }

    SectionPage {
        id: page
        visible: (!kindPage.model.shown && !worktreesPage.model.shown) || !pageModel.hasScan
        anchors.fill: parent
        anchors.bottomMargin: bar.visible ? bar.height : 0
        maxWidth: 1040

        ViewHeader {
            objectName: "pageHeader"
            width: parent.width
            title: qsTr("Unused")
            subtitle: qsTr("Untouched for months, confirmed by two signals")
            fetch: pageModel.showsFetchStatus ? { fraction: pageModel.fetchFraction, label: qsTr("Checking") } : null
            Row {
                spacing: 8
                Text {
                    objectName: "checkedTime"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: pageModel.checkedText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 11
                }
                IconButton {
                    objectName: "ruleInfo"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "info.circle"
                    Accessible.name: qsTr("How Velmora decides something is unused")
                    ToolTip.visible: hovering
                    ToolTip.text: Accessible.name
                    ToolTip.delay: 600
                    onClicked: rules.visible ? rules.close() : rules.open()
                    UnusedRulePopover { id: rules; y: parent.height + 6; x: parent.width - width }
                }
                SecondaryButton {
                    objectName: "refreshButton"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.clockwise"
                    text: qsTr("Refresh")
                    buttonHeight: 30
                    sidePadding: 12
                    enabled: pageModel.refreshEnabled
                    onClicked: pageModel.refresh()
                }
            }
        }
        NoScanState {
            objectName: "noScanState"
            width: parent.width
            visible: !pageModel.hasScan
            state: view.appState
            title: qsTr("Nothing to check yet")
            message: qsTr("Scan to find what you no longer use.")
            info: pageModel.noScanInfo
        }
        UnusedHomeView {
            width: parent.width
            visible: pageModel.hasScan
            model: homeModel
        }
    }

    UnusedKindPage {
        id: kindPage
        visible: model.shown && pageModel.hasScan
        anchors.fill: parent
        anchors.bottomMargin: bar.visible ? bar.height : 0
        pageModel: view.pageModel
        appState: view.appState
    }

    StaleWorktreesPage {
        id: worktreesPage
        visible: model.shown && pageModel.hasScan
        anchors.fill: parent
        anchors.bottomMargin: bar.visible ? bar.height : 0
        pageModel: view.pageModel
        appState: view.appState
    }

    UnusedSelectionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        home: homeModel
        visible: pageModel.showsBar
    }
}
