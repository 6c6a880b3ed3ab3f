// The overview of what fills the disk, in one of three modes: before any scan
// the empty overview, while a scan runs the focused scan card (at most 660
// wide), and with a current scan its results: the compact scan card after a
// scan, the incomplete-scan banner when the scan stopped early, the hero,
// the storage distribution, and the top apps beside the developer caches;
// wide from 940 points. Entering the results from another mode opens the
// cascade for 2 seconds on the motion clock: the cards made then come in one
// after the other and the hero's figure rolls up.
import QtQuick
import QtQuick.Layouts
import Velmora

SectionPage {
    id: page
    property var appState: null
    readonly property alias pageModel: pageModel
    readonly property alias cards: cards
    // None until the page has a state: its first mode is the one it appears in.
    readonly property string mode: pageModel.appState ? pageModel.mode : ""
    readonly property bool wide: pageModel.isWide(page.width)
    // The cascade window: the clock time it ends, or -1 without one.
    property real cascadeEnd: -1
    readonly property bool cascading: cascadeEnd >= 0 && Motion.now < cascadeEnd
    property string previousMode: ""
    maxWidth: 1040
    OverviewCascade.active: cascading

    OverviewPageModel {
        id: pageModel
        appState: page.appState
    }
    OverviewCardsModel {
        id: cards
        appState: page.appState
    }

    onModeChanged: {
        // The first mode opens nothing; an entry into the results opens the
        // window unless one is open already (the first one ends on time).
        if (previousMode !== "" && mode === "results" && previousMode !== "results" && !cascading)
            cascadeEnd = Motion.now + 2
        previousMode = mode
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Storage Overview")
        subtitle: pageModel.subtitle
        info: pageModel.info
        SkippedFoldersNote {
            objectName: "skippedNote"
            visible: page.mode === "results" && count > 0
            paths: pageModel.skippedPaths
        }
    }

    Loader {
        objectName: "emptyMode"
        active: page.mode === "empty"
        visible: active
        width: parent.width
        sourceComponent: NoScanState {
            state: page.appState
            title: qsTr("Nothing scanned yet")
            message: qsTr("Run a quick scan to see where your bytes live.")
        }
    }

    Loader {
        objectName: "scanningMode"
        active: page.mode === "scanning"
        visible: active
        width: parent.width
        height: active ? Math.max(item ? item.implicitHeight : 0, page.height - 150) : 0
        sourceComponent: Item {
            ScanProgressCard {
                objectName: "focusedScanCard"
                anchors.centerIn: parent
                width: Math.min(660, parent.width)
                appState: page.appState
                style: "focused"
            }
        }
    }

    Loader {
        id: results
        objectName: "resultsMode"
        active: page.mode === "results"
        visible: active
        width: parent.width
        sourceComponent: Column {
            spacing: 16
            ScanProgressCard {
                objectName: "scanCard"
                width: parent.width
                appState: page.appState
                style: "compact"
            }
            IncompleteScanBanner {
                objectName: "incompleteBanner"
                visible: page.cards.incomplete
                cards: page.cards
            }
            OverviewHero {
                objectName: "overviewHero"
                cards: page.cards
                wide: page.wide
                CascadeIn { index: 0 }
            }
            Item {
                width: parent.width
                implicitHeight: distribution.implicitHeight
                DistributionCard {
                    id: distribution
                    objectName: "distributionCard"
                    cards: page.cards
                }
                CascadeIn { index: 1 }
            }
            Item {
                width: parent.width
                implicitHeight: appsAndCaches.implicitHeight
                RowLayout {
                    id: appsAndCaches
                    objectName: "appsAndCaches"
                    width: parent.width
                    spacing: 16
                    TopAppsCard {
                        objectName: "topAppsCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        cards: page.cards
                    }
                    DevCacheBarsCard {
                        objectName: "devCacheBarsCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        cards: page.cards
                    }
                }
                CascadeIn { index: 3 }
            }
        }
    }
}
