// The overview of what fills the disk: the section's page. The scan card
// follows the workflow (the focused card while a scan runs, then the
// compact summary or the failure). With a current scan and no scan running
// it shows the result cards: the incomplete-scan banner when the scan
// stopped early, the hero, the storage distribution, and the top apps
// beside the developer caches; wide from 940 points.
import QtQuick
import QtQuick.Layouts
import Velmora

SectionPage {
    id: page
    property var appState: null
    readonly property bool wide: column.width >= 940
    readonly property bool hasResults: appState !== null && appState.currentScanId !== "" && !appState.isScanning
    maxWidth: 1080

    OverviewCardsModel {
        id: cards
        appState: page.appState
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Overview")
    }

    ScanProgressCard {
        id: scanCard
        objectName: "scanCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: layout === "focused" ? Math.min(660, parent.width) : parent.width
        appState: page.appState
        style: "compact"
    }

    IncompleteScanBanner {
        objectName: "incompleteBanner"
        visible: page.hasResults && cards.incomplete
        cards: cards
    }
    OverviewHero {
        objectName: "overviewHero"
        visible: page.hasResults
        cards: cards
        wide: page.wide
    }
    DistributionCard {
        objectName: "distributionCard"
        visible: page.hasResults
        cards: cards
    }
    RowLayout {
        objectName: "appsAndCaches"
        visible: page.hasResults
        width: parent.width
        spacing: 16
        TopAppsCard {
            objectName: "topAppsCard"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            cards: cards
        }
        DevCacheBarsCard {
            objectName: "devCacheBarsCard"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            cards: cards
        }
    }
}
