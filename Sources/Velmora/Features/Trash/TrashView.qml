// What the Trash holds: the header with Refresh and Empty Trash, the notice
// banner, the card for an unreadable home Trash, three key figures, the
// largest items and the items from Velmora with Restore, and the sheet that
// confirms emptying. Everything comes from the shared Trash model through
// TrashPageModel; the page reads it again each time it is shown.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

SectionPage {
    id: page
    property var appState: null
    // The shared Trash model.
    property var trash: null
    property bool confirming: false
    maxWidth: 1040

    readonly property var figures: pageModel.figures
    readonly property alias pageModel: pageModel

    TrashPageModel {
        id: pageModel
        objectName: "trashPageModel"
        trash: page.trash
        appState: page.appState
    }
    Component.onCompleted: pageModel.refresh()
    onVisibleChanged: if (visible) pageModel.refresh()

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Trash")
        subtitle: qsTr("Everything waiting to be deleted")
        info: page.figures.headerInfo || ""
        fetch: pageModel.isLoading ? { "fraction": pageModel.loadFraction >= 0 ? pageModel.loadFraction : undefined, "label": qsTr("Reading") } : null
        Row {
            spacing: 8
            SecondaryButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                buttonHeight: 30
                sidePadding: 9
                enabled: !pageModel.isLoading
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Read the Trash again")
                onClicked: pageModel.refresh()
            }
            PrimaryButton {
                objectName: "emptyButton"
                text: qsTr("Empty Trash")
                symbol: "trash.slash"
                tone: "danger"
                buttonHeight: 30
                enabled: page.figures.canEmpty === true
                onClicked: page.confirming = true
            }
        }
    }

    TrashNoticeBanner {
        objectName: "noticeBanner"
        trashPage: pageModel
    }

    Card {
        objectName: "unreadableCard"
        visible: page.figures.unreadable === true
        fill: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.05)
        border: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.25)
        RowLayout {
            width: parent.width
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                radius: 9
                color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.14)
                Image {
                    anchors.centerIn: parent
                    sourceSize: Qt.size(16, 16)
                    source: "image://symbol/lock.shield?color=" + encodeURIComponent(Theme.colors.warnText.toString())
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Row {
                    spacing: 4
                    Text {
                        objectName: "unreadableTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.figures.unreadableTitle || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    InfoButton {
                        anchors.verticalCenter: parent.verticalCenter
                        help: qsTr("Why the Trash is hidden")
                        paragraphs: [page.figures.unreadableParagraph || ""]
                    }
                }
                Text {
                    text: qsTr("Sizes below leave out your home Trash.")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            SecondaryButton {
                objectName: "fullDiskAccessButton"
                visible: page.figures.unreadableHasButton === true
                text: qsTr("Open Full Disk Access")
            }
        }
    }

    Row {
        objectName: "keyFigures"
        width: parent.width
        spacing: 12
        KPITile {
            objectName: "inTrashTile"
            width: (parent.width - 24) / 3
            hero: true
            label: qsTr("In the Trash")
            KPIValue {
                objectName: "inTrashValue"
                width: parent.width
                text: page.figures.inTrash || ""
            }
        }
        KPITile {
            objectName: "itemsTile"
            width: (parent.width - 24) / 3
            label: qsTr("Items")
            KPIValue {
                objectName: "itemsValue"
                width: parent.width
                text: page.figures.items || ""
                Pill {
                    objectName: "disksPill"
                    visible: text !== ""
                    text: page.figures.disksPill || ""
                    tone: "grey"
                    systemImage: "externaldrive"
                    HoverHandler { id: disksHover }
                    ToolTip.visible: disksHover.hovered && (page.figures.disksTooltip || "") !== ""
                    ToolTip.text: page.figures.disksTooltip || ""
                }
            }
        }
        KPITile {
            objectName: "velmoraTile"
            width: (parent.width - 24) / 3
            label: qsTr("From Velmora")
            KPIValue {
                objectName: "velmoraValue"
                width: parent.width
                text: page.figures.fromVelmora || ""
                Pill {
                    objectName: "restorablePill"
                    visible: text !== ""
                    text: page.figures.restorablePill || ""
                    tone: page.figures.restorableOk ? "ok" : "grey"
                    systemImage: "arrow.uturn.backward"
                }
            }
        }
    }

    Card {
        objectName: "largestCard"
        Column {
            width: parent.width
            spacing: 0
            CardHeader {
                width: parent.width
                title: qsTr("Largest items")
                subtitle: page.figures.largestSubtitle || ""
            }
            Item { width: 1; height: 8 }
            SkeletonRows {
                objectName: "largestPlaceholders"
                width: parent.width
                visible: page.figures.showsPlaceholders === true
                count: 4
            }
            EmptyStateView {
                objectName: "largestEmpty"
                width: parent.width
                visible: page.figures.showsPlaceholders !== true && pageModel.itemRows.length === 0
                systemImage: "trash"
                title: page.figures.emptyTitle || ""
                message: page.figures.emptyMessage || ""
            }
            Repeater {
                objectName: "largestRows"
                model: pageModel.itemRows
                delegate: Column {
                    width: parent.width
                    Hairline { visible: index > 0; width: parent.width }
                    TrashItemRow {
                        width: parent.width
                        entry: modelData
                        peak: page.figures.peak || 1
                        onRestoreRequested: function(index) { pageModel.restore(index) }
                    }
                }
            }
        }
    }

    Card {
        objectName: "velmoraCard"
        Column {
            width: parent.width
            spacing: 0
            CardHeader {
                width: parent.width
                title: qsTr("From Velmora")
                subtitle: qsTr("Moved here by a reclaim")
                info: qsTr("Items Velmora moved to the Trash, from the History log. Restore puts one back where it was. Once the Trash is emptied they are gone.")
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "noVelmoraItems"
                visible: pageModel.velmoraRows.length === 0
                topPadding: 6
                bottomPadding: 6
                text: qsTr("Nothing from Velmora in the Trash.")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Repeater {
                objectName: "velmoraRows"
                model: pageModel.velmoraRows
                delegate: Column {
                    width: parent.width
                    Hairline { visible: index > 0; width: parent.width }
                    VelmoraTrashRow {
                        width: parent.width
                        entry: modelData
                        onRestoreRequested: function(index) { pageModel.restore(index) }
                    }
                }
            }
        }
    }

    EmptyTrashConfirmSheet {
        objectName: "emptyTrashSheet"
        parent: Overlay.overlay
        trashPage: pageModel
        visible: page.confirming
        onCancelled: page.confirming = false
        onConfirmed: {
            page.confirming = false
            pageModel.emptyTrash()
        }
    }
}
