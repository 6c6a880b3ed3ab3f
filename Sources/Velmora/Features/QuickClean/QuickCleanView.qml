// The Quick Clean page: the current scan's auto-tier developer caches,
// pre-selected, with the selection's total in a banner and one button that
// opens the reclaim review for exactly the ticked rows; the other tiers are
// listed below for information, with the way to Dev Caches. Without a
// current scan, or while one runs, the empty state. QuickCleanModel decides;
// this view draws.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.QuickClean

SectionPage {
    id: page
    property VelmoraAppState appState
    readonly property alias model: cleanModel
    maxWidth: 1040

    QuickCleanModel {
        id: cleanModel
        appState: page.appState
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Quick Clean")
        subtitle: qsTr("Caches their tools rebuild on demand")
        info: qsTr("Caches that their owning tool rebuilds on demand. Everything goes to the Trash and is logged in History, so you can put it back.")
    }

    NoScanState {
        objectName: "noScan"
        visible: !cleanModel.showsContent
        width: parent.width
        state: page.appState
        title: qsTr("Nothing to clean yet")
        message: qsTr("Scan to find safe caches.")
        info: qsTr("Run a quick scan first. Velmora lists the caches it can safely move to the Trash here.")
    }

    // The banner: what the selection frees, and the review.
    Item {
        objectName: "banner"
        visible: cleanModel.showsContent
        width: parent.width
        implicitHeight: bannerRow.implicitHeight + 40
        BannerBackground {
            anchors.fill: parent
        }
        RowLayout {
            id: bannerRow
            x: 22
            y: 20
            width: parent.width - 44
            Column {
                spacing: 4
                Eyebrow { caption: qsTr("Selected"); color: Theme.colors.accentText }
                Text {
                    objectName: "selectedFigure"
                    text: cleanModel.selectedText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font: Theme.fonts.hero
                }
                Text {
                    objectName: "selectedCount"
                    text: cleanModel.countText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "reviewButton"
                text: qsTr("Review & reclaim")
                symbol: "chevron.right"
                symbolTrailing: true
                enabled: cleanModel.canReview
                onClicked: cleanModel.review()
            }
        }
    }

    Card {
        objectName: "autoCard"
        visible: cleanModel.showsContent
        CardHeader {
            title: qsTr("Auto-tier caches")
            subtitle: qsTr("Pre-selected. Uncheck anything you want to keep.")
            fetch: cleanModel.isReading ? { fraction: undefined, label: qsTr("Reading") } : null
            SecondaryButton {
                objectName: "selectAllButton"
                text: qsTr("Select all")
                enabled: cleanModel.canSelectAll
                onClicked: cleanModel.selectAll()
            }
        }
        Column {
            width: parent.width
            visible: cleanModel.autoBody === "rows"
            Repeater {
                model: cleanModel.autoRows
                delegate: Column {
                    id: columnDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: parent ? parent.width : 0
                    Hairline { visible: columnDelegate.index > 0; width: parent.width }
                    QuickCleanRow {
                        objectName: "autoRow"
                        facts: columnDelegate.modelData
                        appState: page.appState
                        lead: columnDelegate.modelData.locked ? "lock" : "check"
                        onToggled: function (selected) { cleanModel.setSelected(modelData.path, selected) }
                    }
                }
            }
        }
        SkeletonRows {
            objectName: "autoSkeleton"
            visible: cleanModel.autoBody === "skeleton"
            width: parent.width
            count: 4
        }
        Text {
            objectName: "autoEmpty"
            visible: cleanModel.autoBody === "empty"
            text: qsTr("No auto-tier caches in this scan.")
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }

    Card {
        objectName: "otherCard"
        visible: cleanModel.showsContent
        CardHeader {
            title: qsTr("Needs a closer look")
            subtitle: qsTr("Never pre-selected")
            info: qsTr("Confirm and destructive tiers are never pre-selected. Open Dev Caches to review them one by one.")
            SecondaryButton {
                objectName: "openDevCachesButton"
                text: qsTr("Open Dev Caches")
                onClicked: cleanModel.openDevCaches()
            }
        }
        Column {
            width: parent.width
            visible: cleanModel.otherRows.length > 0
            Repeater {
                model: cleanModel.otherRows
                delegate: Column {
                    id: columnDelegate2
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: parent ? parent.width : 0
                    Hairline { visible: columnDelegate2.index > 0; width: parent.width }
                    QuickCleanRow {
                        objectName: "otherRow"
                        facts: columnDelegate2.modelData
                        appState: page.appState
                        lead: "space"
                        tinted: false
                    }
                }
            }
        }
        Text {
            objectName: "otherEmpty"
            visible: cleanModel.otherRows.length === 0
            text: qsTr("Every detected cache is auto-tier.")
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }
}
