// The cards below the histogram, each with its placeholder: the day list
// (skeleton rows until bars load), the why card (only with a commit), the
// inside and outside sides (skeleton cards until results for a commit), the
// folders (skeleton rows until results), the change since the previous scan
// (or the note that there is none), and the undated line. A failed results
// read shows the page text in the sides and the folders. Every folder they
// name opens in the Storage Map.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.TimeRange

Column {
    id: cards
    property TimeRangePageModel model
    required property VelmoraAppState appState
    signal investigate(string path)
    spacing: 16

    readonly property bool failed: model !== null && model.resultsFailedShown

    Card {
        objectName: "dayListSkeleton"
        visible: cards.model !== null && !cards.model.hasBars
        SkeletonRows { width: parent.width; count: 3 }
    }
    Card {
        objectName: "dayListCard"
        visible: cards.model !== null && cards.model.hasBars
        opacity: cards.model && cards.model.histogramLoading ? 0.5 : 1
        DayListCard {
            width: parent.width
            rows: cards.model ? cards.model.dayRows : []
            texts: cards.model ? cards.model.dayList : ({})
            appState: cards.appState
            onSelect: (start) => cards.model.selectDay(start)
            onInvestigate: (path) => cards.investigate(path)
        }
    }

    Card {
        objectName: "whyCard"
        visible: cards.model !== null && cards.model.committedSet
        CardHeader {
            title: qsTr("Why it is there")
            info: cards.model ? cards.model.whyInfo : ""
        }
        ExplainGrowthView {
            width: parent.width
            subject: cards.model ? cards.model.whyExplainSubject : undefined
            appState: cards.appState
            embedded: false
            detailsInitiallyOpen: false
        }
    }

    Row {
        objectName: "sides"
        width: parent.width
        spacing: 16
        readonly property bool ready: cards.model !== null && cards.model.hasResults && cards.model.committedSet
        readonly property real half: (width - spacing) / 2
        opacity: ready && cards.model.resultsLoading ? 0.5 : 1
        RangeSideCard {
            id: insideCard
            objectName: "insideSide"
            visible: parent.ready
            width: parent.half
            height: Math.max(insideCard.implicitHeight, outsideCard.implicitHeight)
            isInside: true
            when: cards.model ? cards.model.insideWhen : ""
            figures: cards.model ? cards.model.insideSide : ({})
            files: cards.model ? cards.model.insideFiles : []
            tickedCount: cards.model ? cards.model.tickedCount : 0
            onToggle: (path) => cards.model.toggleFile(path)
            onCheck: (path) => cards.model.checkFile(path)
            onReclaim: cards.model.reclaimSelected()
            onInvestigate: (path) => cards.investigate(path)
        }
        RangeSideCard {
            id: outsideCard
            objectName: "outsideSide"
            visible: parent.ready
            width: parent.half
            height: insideCard.height
            isInside: false
            when: cards.model ? cards.model.outsideWhen : ""
            figures: cards.model ? cards.model.outsideSide : ({})
            files: cards.model ? cards.model.outsideFiles : []
            onAddToPlan: (index) => cards.model.reclaimOutsideFile(index)
            onInvestigate: (path) => cards.investigate(path)
        }
        Repeater {
            model: parent.ready ? 0 : 2
            Card {
                objectName: "sideSkeleton"
                width: (cards.width - 16) / 2
                Column {
                    id: sideSkeletonColumn
                    width: parent.width
                    spacing: 12
                    visible: !cards.failed
                    ShimmerBlock { width: 90; height: 16; cornerRadius: 8 }
                    ShimmerBlock { width: 150; height: 30; cornerRadius: 5 }
                    ShimmerBlock { width: 180; height: 10; cornerRadius: 5 }
                    Repeater {
                        model: 5
                        ShimmerBlock { width: sideSkeletonColumn.width; height: 10; cornerRadius: 5 }
                    }
                }
                ResultsFailedText { visible: cards.failed; model: cards.model }
            }
        }
    }

    Card {
        objectName: "foldersSkeleton"
        visible: cards.model !== null && !cards.model.hasResults
        SkeletonRows { visible: !cards.failed; width: parent.width; count: 3 }
        ResultsFailedText { visible: cards.failed; model: cards.model }
    }
    RangeFoldersCard {
        objectName: "foldersCard"
        visible: cards.model !== null && cards.model.hasResults
        opacity: cards.model && cards.model.resultsLoading ? 0.5 : 1
        rows: cards.model ? cards.model.folderRows : []
        appState: cards.appState
        outsideColor: cards.model ? cards.model.outsideColor : "transparent"
        onInvestigate: (path) => cards.investigate(path)
    }

    ScanDiffCard {
        objectName: "scanDiffCard"
        visible: cards.model !== null && cards.model.diffShown
        diff: cards.model ? cards.model.scanDiff : ({})
        appState: cards.appState
        onInvestigate: (path) => cards.investigate(path)
    }
    ScanDiffUnavailableNote {
        objectName: "scanDiffUnavailable"
        visible: cards.model !== null && cards.model.diffUnavailable
    }

    Row {
        objectName: "undatedNote"
        visible: cards.model !== null && cards.model.undatedShown
        spacing: 6
        Pill {
            anchors.verticalCenter: parent.verticalCenter
            tone: "grey"
            text: cards.model ? cards.model.undatedLabel : ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: cards.model ? cards.model.undatedBytes : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
        InfoButton {
            objectName: "undatedInfo"
            anchors.verticalCenter: parent.verticalCenter
            help: qsTr("About undated items")
            paragraphs: cards.model ? [cards.model.undatedInfo] : []
        }
    }
}
