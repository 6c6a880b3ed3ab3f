// The History page: every reclaim from the undo log, newest first (at most
// 50), under four key figures: what they reclaimed, the free space they
// gained where it was measured, how many ran and how many items failed. A
// row shows the run's mode, its sources, when it ran and how many items,
// its bytes and measured gain, what has come back since, and the buttons
// that copy its worktree re-create commands and show its items still in the
// Trash. The page only reads; the ledger model is kept fresh while it shows.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim
import Velmora.Features.History

SectionPage {
    id: page
    required property VelmoraAppState appState
    readonly property alias model: historyModel
    readonly property var shownContent: historyModel.content  // untyped: a JavaScript object from the model
    maxWidth: 1040

    HistoryModel { id: historyModel; appState: page.appState }
    LedgerRefresh { appState: page.appState }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("History")
        subtitle: qsTr("Every reclaim, with what moved where")
        info: page.shownContent.info || ""
        fetch: historyModel.readingHistory ? { label: qsTr("Reading") } : null
    }

    Row {
        id: figures
        objectName: "figures"
        width: parent.width
        spacing: 12
        readonly property real tileWidth: (width - 3 * spacing) / 4
        KPITile {
            objectName: "reclaimedTile"
            width: figures.tileWidth
            label: qsTr("Reclaimed all time")
            KPIValue { width: parent.width; text: page.shownContent.reclaimedText || "" }
        }
        KPITile {
            objectName: "gainedTile"
            width: figures.tileWidth
            label: page.shownContent.measuredTotalLabel || qsTr("Free space gained")
            KPIValue {
                id: gained
                width: parent.width
                text: page.shownContent.measuredTotalText || ""
                HoverHandler { id: gainedHover }
                ToolTip.visible: gainedHover.hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Measured before and after each reclaim since measuring began. Items in the Trash free space only when it is emptied.")
            }
        }
        KPITile {
            objectName: "runsTile"
            width: figures.tileWidth
            label: qsTr("Reclaims")
            KPIValue { width: parent.width; text: page.shownContent.runsText || "" }
        }
        KPITile {
            objectName: "failedTile"
            width: figures.tileWidth
            label: qsTr("Failed items")
            KPIValue {
                width: parent.width
                text: page.shownContent.failedText || ""
                Pill {
                    objectName: "failedPill"
                    text: page.shownContent.failedPill || ""
                    tone: page.shownContent.failedTone || "ok"
                }
            }
        }
    }

    // A run or a put-back the ledger could not record: the figures above are
    // off by it, and say so.
    Text {
        objectName: "ledgerFailure"
        visible: text !== ""
        width: parent.width
        text: page.shownContent.ledgerFailure || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.warnText
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
    }

    Card {
        objectName: "runsCard"
        width: parent.width

        SkeletonRows {
            objectName: "skeleton"
            visible: historyModel.refreshing && historyModel.empty
            width: parent.width
            count: 4
        }
        EmptyStateView {
            objectName: "emptyState"
            visible: !historyModel.refreshing && historyModel.empty
            width: parent.width
            systemImage: "clock.arrow.circlepath"
            title: qsTr("No reclaims yet")
            message: qsTr("Each reclaim is logged here.")
        }
        Column {
            objectName: "runs"
            visible: !historyModel.empty
            width: parent.width
            Repeater {
                model: page.shownContent.rows || []
                HistoryRow {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    objectName: "run" + index
                    width: parent.width
                    run: modelData
                    first: index === 0
                    onShow: historyModel.show(modelData.planId)
                    onCopyRecreate: historyModel.copyRecreate(modelData.planId)
                }
            }
        }
    }
}
