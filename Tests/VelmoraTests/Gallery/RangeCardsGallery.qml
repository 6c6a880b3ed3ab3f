// The range cards in their empty forms for scripts/screenshots.sh: the split
// bar with nothing inside, an inside card without files (its reclaim row
// still shown), an outside card without categories, and the folders card
// without rows; 1100 x 700.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.TimeRange

Window {
    width: 1100
    height: 700
    color: Theme.colors.page

    Column {
        x: 30
        y: 30
        width: parent.width - 60
        spacing: 16
        RangeSplitBar {
            width: parent.width
            inside: 0
            outside: 40800000000
            outsideColor: "#3A3A44"
            texts: ({ inside: "0 B", outside: "40.80 GB", total: "40.80 GB",
                      insideShare: "· 0.0%", outsideShare: "· 100.0%" })
        }
        Row {
            width: parent.width
            spacing: 16
            RangeSideCard {
                id: insideCard
                width: (parent.width - 16) / 2
                height: Math.max(implicitHeight, outsideCard.implicitHeight)
                isInside: true
                when: "Mar 1, 2026 to Mar 30, 2026"
                figures: ({ bytes: "0 B", share: "0.0%", files: "0", scale: 1, segments: [], legend: [],
                            reclaimLabel: "Review & reclaim", reclaimStatus: "Select files" })
                files: []
            }
            RangeSideCard {
                id: outsideCard
                width: (parent.width - 16) / 2
                height: insideCard.height
                isInside: false
                when: "before Mar 1, 2026"
                figures: ({ bytes: "0 B", share: "0.0%", files: "0", scale: 1, segments: [], legend: [] })
                files: []
            }
        }
        RangeFoldersCard {
            width: parent.width
            rows: []
            outsideColor: "#3A3A44"
        }
    }
}
