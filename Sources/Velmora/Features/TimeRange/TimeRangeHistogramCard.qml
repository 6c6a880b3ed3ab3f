// The histogram card: a header naming what a bar measures, with the bucket
// size control at its end; the chart (a shimmer until bars for the current
// scan, field, bucket size and scope are loaded; nothing without a range;
// half opacity while a new timeline loads); and the inside/outside split of
// the committed range under it.
import QtQuick
import Velmora.Design
import Velmora.Features.TimeRange

Card {
    id: card
    property TimeRangePageModel model

    CardHeader {
        objectName: "histogramHeader"
        title: card.model ? card.model.histogramTitle : ""
        subtitle: qsTr("Drag the handles to resize, the band to move")
        info: card.model ? card.model.histogramInfo : ""
        TimelineGranularityControl { model: card.model }
    }
    Item {
        objectName: "chartArea"
        width: parent.width
        height: 210
        ShimmerBlock {
            objectName: "chartShimmer"
            visible: card.model !== null && !card.model.hasBars
            anchors.centerIn: parent
            width: parent.width
            height: 200
            cornerRadius: 10
        }
        RangeHistogram {
            visible: card.model !== null && card.model.hasBars && card.model.hasRange
            anchors.fill: parent
            opacity: card.model && card.model.histogramLoading ? 0.5 : 1
            model: card.model ? card.model.histogram : null
        }
    }
    Item { width: 1; height: 14 }
    ResultsFailedText {
        visible: card.model !== null && card.model.resultsFailedShown
        model: card.model
    }
    ShimmerBlock {
        objectName: "splitShimmer"
        visible: card.model !== null && !card.model.hasResults && !card.model.resultsFailedShown
        width: parent.width
        height: 12
        cornerRadius: 6
    }
    RangeSplitBar {
        visible: card.model !== null && card.model.hasResults
        width: parent.width
        inside: card.model ? card.model.insideBytes : 0
        outside: card.model ? card.model.outsideBytes : 0
        texts: card.model ? card.model.split : ({})
        outsideColor: card.model ? card.model.outsideColor : "transparent"
        opacity: card.model && card.model.resultsLoading ? 0.5 : 1
    }
}
