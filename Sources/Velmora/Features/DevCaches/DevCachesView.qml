// The caches of developer tools: the header with the detectors' count and the
// reading status, the Docker card (not while a scan runs), and a card with
// what the scan found listed by detector, largest group first: each group's
// name, count, total and watch-rule bell, then its rows with their content,
// explain button and "Review & reclaim" (disabled with the lock's reason for a
// locked row). While a scan runs the card shows its progress; before the
// first rows arrive skeleton rows; without rows the empty state. The card is
// left out when everything found belongs to the Docker card or the models.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

SectionPage {
    id: page
    property var appState: null
    maxWidth: 1040

    DevCachesModel {
        id: pageModel
        appState: page.appState
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Dev Caches")
        subtitle: pageModel.subtitle
        fetch: pageModel.isReading ? { label: qsTr("Reading") } : null
    }
    DockerPanel {
        objectName: "dockerPanel"
        visible: !pageModel.isScanning
        width: parent.width
        appState: page.appState
    }
    Card {
        objectName: "contentCard"
        visible: pageModel.content !== "none"
        width: parent.width

        ScanInProgressState {
            objectName: "scanInProgress"
            visible: pageModel.content === "scanning"
            width: parent.width
            framed: false
            state: page.appState
        }
        SkeletonRows {
            objectName: "contentSkeleton"
            visible: pageModel.content === "skeleton"
            width: parent.width
            count: 4
        }
        EmptyStateView {
            objectName: "contentEmpty"
            visible: pageModel.content === "empty"
            width: parent.width
            systemImage: "chevron.left.forwardslash.chevron.right"
            title: qsTr("No dev caches detected")
            message: qsTr("Scan to find build caches and local models.")
        }
        Repeater {
            model: pageModel.content === "groups" ? pageModel.items : []
            delegate: Column {
                id: item
                required property var modelData
                width: parent.width

                DetectorGroupHeader {
                    visible: item.modelData.kind === "header"
                    width: parent.width
                    height: visible ? 28 : 0
                    group: visible ? item.modelData : ({})
                    appState: page.appState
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
                    readonly property var facts: item.modelData.facts || ({})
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
                        RowInfoButton {
                            Layout.alignment: Qt.AlignVCenter
                            facts: rowItem.facts
                        }
                        ExplainButton {
                            Layout.alignment: Qt.AlignVCenter
                            path: rowItem.facts.path || ""
                            style: "compact"
                            allocSize: rowItem.facts.bytes
                            appState: page.appState
                        }
                        ReviewButton {
                            objectName: "rowReview"
                            Layout.alignment: Qt.AlignVCenter
                            enabled: rowItem.facts.locked !== true
                            ToolTip.visible: hovering && !enabled && (rowItem.facts.lockReason || "") !== ""
                            ToolTip.text: rowItem.facts.lockReason || ""
                            onClicked: pageModel.review(rowItem.facts.path)
                        }
                    }
                }
            }
        }
    }
}
