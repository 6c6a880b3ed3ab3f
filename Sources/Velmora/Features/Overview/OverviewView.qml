// The overview of what fills the disk, in one of three modes: before any scan
// the empty overview with its two scan choices, while a scan runs the focused
// scan card (at most 660 wide), and with a current scan its results: the
// compact scan card after a scan, the incomplete-scan banner when the scan
// stopped early, the hero, the storage distribution, the storage row (the
// disk watch card beside the storage trend card, stacked when narrow) and the
// top apps beside the developer caches; wide from 940 points.
// A mode change after the first appearance fades the empty and scanning
// contents in and out on a spring (an ease-in-out under reduce motion) and
// the scan card glides from its scanning place to its results place (not
// under reduce motion). Entering the results from another mode opens the
// cascade for 2 seconds on the motion clock: the cards made then come in one
// after the other and the hero's figure rolls up.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.DiskWatch
import Velmora.Features.Overview

SectionPage {
    id: page
    property VelmoraAppState appState
    readonly property alias pageModel: pageModel
    readonly property alias cards: cards
    readonly property alias scanSpace: scanSpace
    // None until the page has a state: its first mode is the one it appears in.
    readonly property string mode: pageModel.appState ? pageModel.mode : ""
    readonly property bool wide: pageModel.isWide(page.width)
    property bool reduceMotion: Motion.reduceMotion
    // The cascade window: the clock time it ends, or -1 without one.
    property real cascadeEnd: -1
    readonly property bool cascading: cascadeEnd >= 0 && Motion.now < cascadeEnd
    property string previousMode: ""
    // The last mode change: when it began (none before the first) and the
    // mode it left.
    property var modeStart: null  // untyped: a time on the motion clock, or null before it starts
    property string leftMode: ""
    readonly property bool changing: modeStart !== null && !ModeChange.settledAt(modeStart, reduceMotion, Motion.now)
    readonly property real modeProgress: changing
        ? Math.min(1, Math.max(0, ModeChange.progressAt(modeStart, reduceMotion, Motion.now))) : 1
    // The empty overview's Scan a Folder, answered by the window's folder picker.
    signal folderRequested()
    // The disk watch card's settings link: the shell opens the Settings window.
    signal settingsRequested()
    maxWidth: 1040
    OverviewCascade.active: cascading
    // The cascade window and a mode change end on the clock.
    MotionHold { running: page.cascading || page.changing }

    // Whether a mode's content is drawn: its own mode, or the one being left
    // while it fades out (the results leave at once).
    function drawn(shown) {
        return mode === shown || (changing && leftMode === shown && shown !== "results")
    }
    function fade(shown) {
        if (mode === shown) return shown === "results" ? 1 : modeProgress
        return 1 - modeProgress
    }

    OverviewPageModel {
        id: pageModel
        appState: page.appState
    }
    OverviewCardsModel {
        id: cards
        appState: page.appState
    }
    ScanCardSpace { id: scanSpace }

    onModeChanged: {
        if (previousMode !== "") {
            // An entry into the results opens the window unless one is open
            // already (the first one ends on time).
            if (mode === "results" && previousMode !== "results" && !cascading)
                cascadeEnd = Motion.now + 2
            leftMode = previousMode
            modeStart = Motion.now
        }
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

    // The modes' contents, one over the other while one fades into the next;
    // as high as the current mode's.
    Item {
        id: modeArea
        objectName: "modeArea"
        width: parent.width
        height: page.mode === "empty" ? emptyMode.height
              : page.mode === "scanning" ? scanningMode.height
              : page.mode === "results" ? resultsMode.height : 0

        OverviewModeLoader {
            id: emptyMode
            objectName: "emptyMode"
            active: page.drawn("empty")
            visible: active
            opacity: page.fade("empty")
            width: parent.width
            height: active ? Math.max(item ? (item as Item).implicitHeight : 0, page.height - 150, 0) : 0
            appState: page.appState
            pageModel: page.pageModel
            onFolderRequested: page.folderRequested()
            sourceComponent: Item {
                id: emptyContent
                readonly property OverviewModeLoader mode: emptyContent.parent as OverviewModeLoader
                OverviewEmptyHero {
                    objectName: "emptyHero"
                    anchors.centerIn: parent
                    width: parent.width
                    appState: emptyContent.mode ? emptyContent.mode.appState : null
                    pageModel: emptyContent.mode ? emptyContent.mode.pageModel : null
                    onFolderRequested: if (emptyContent.mode) emptyContent.mode.folderRequested()
                }
                implicitHeight: childrenRect.height
            }
        }

        OverviewModeLoader {
            id: scanningMode
            objectName: "scanningMode"
            active: page.drawn("scanning")
            visible: active
            opacity: page.fade("scanning")
            width: parent.width
            height: active ? Math.max(item ? (item as Item).implicitHeight : 0, page.height - 150, 0) : 0
            appState: page.appState
            scanSpace: page.scanSpace
            reduceMotion: page.reduceMotion
            sourceComponent: Item {
                id: scanningContent
                readonly property OverviewModeLoader mode: scanningContent.parent as OverviewModeLoader
                implicitHeight: focused.implicitHeight
                ScanProgressCard {
                    id: focused
                    objectName: "focusedScanCard"
                    anchors.centerIn: parent
                    width: Math.min(660, parent.width)
                    appState: scanningContent.mode ? scanningContent.mode.appState : null
                    style: "focused"
                    ScanCardMatch {
                        objectName: "focusedMatch"
                        space: scanningContent.mode ? scanningContent.mode.scanSpace : null
                        active: scanningContent.mode !== null && !scanningContent.mode.reduceMotion
                    }
                }
            }
        }

        OverviewModeLoader {
            id: resultsMode
            objectName: "resultsMode"
            active: page.drawn("results")
            visible: active
            width: parent.width
            appState: page.appState
            cards: page.cards
            scanSpace: page.scanSpace
            onSettingsRequested: page.settingsRequested()
            wide: page.wide
            reduceMotion: page.reduceMotion
            sourceComponent: Column {
                id: results
                readonly property OverviewModeLoader mode: results.parent as OverviewModeLoader
                readonly property VelmoraAppState appState: results.mode ? results.mode.appState : null
                readonly property OverviewCardsModel cards: results.mode ? results.mode.cards : null
                readonly property bool wide: results.mode !== null && results.mode.wide
                spacing: 16
                ScanProgressCard {
                    id: compact
                    objectName: "scanCard"
                    width: parent.width
                    appState: results.appState
                    style: "compact"
                    // Only the summary of a finished scan takes the scan's
                    // place; a failure's card just appears.
                    ScanCardMatch {
                        objectName: "compactMatch"
                        space: results.mode ? results.mode.scanSpace : null
                        active: results.mode !== null && !results.mode.reduceMotion && compact.layout === "compact"
                    }
                }
                IncompleteScanBanner {
                    objectName: "incompleteBanner"
                    visible: results.cards !== null && results.cards.incomplete
                    cards: results.cards
                }
                OverviewHero {
                    objectName: "overviewHero"
                    cards: results.cards
                    wide: results.wide
                    CascadeIn { index: 0 }
                }
                Item {
                    width: parent.width
                    implicitHeight: distribution.implicitHeight
                    DistributionCard {
                        id: distribution
                        objectName: "distributionCard"
                        cards: results.cards
                    }
                    CascadeIn { index: 1 }
                }
                // The storage row: side by side when wide (the disk watch card
                // as high as the row), stacked when narrow.
                Item {
                    id: storageRow
                    objectName: "storageRow"
                    readonly property real half: (width - 16) / 2
                    readonly property real slotHeight: trendCardSlot.childrenRect.height
                    width: parent.width
                    implicitHeight: results.wide ? Math.max(diskWatch.implicitHeight, slotHeight)
                        : diskWatch.implicitHeight + (slotHeight > 0 ? 16 + slotHeight : 0)
                    DiskWatchCard {
                        id: diskWatch
                        objectName: "diskWatchCard"
                        width: results.wide ? storageRow.half : storageRow.width
                        appState: results.appState
                        onSettingsRequested: if (results.mode) results.mode.settingsRequested()
                        fillsHeight: results.wide
                        offeredHeight: storageRow.height
                    }
                    // The storage trend card's place.
                    Item {
                        id: trendCardSlot
                        objectName: "trendCardSlot"
                        x: results.wide ? storageRow.half + 16 : 0
                        y: results.wide ? 0 : diskWatch.height + 16
                        width: results.wide ? storageRow.half : storageRow.width
                        height: storageRow.slotHeight
                        StorageTrendCard {
                            appState: results.appState
                        }
                    }
                    CascadeIn { index: 2 }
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
                            cards: results.cards
                        }
                        DevCacheBarsCard {
                            objectName: "devCacheBarsCard"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            cards: results.cards
                        }
                    }
                    CascadeIn { index: 3 }
                }
            }
        }
    }
}
