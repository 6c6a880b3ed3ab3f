// What the Trash holds: the header with Refresh and Empty Trash, the notice
// banner, the card for an unreadable home Trash, three key figures, the
// largest items and the items from Velmora with Restore, and the sheet that
// confirms emptying. Everything comes from the shared Trash model through
// TrashPageModel; the page reads it again each time it is shown. The page is
// one lazy list: the blocks above the rows are its header, the rows of both
// cards its delegates (slices of their cards), keyed by kind and path.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Trash

Rectangle {
    id: page
    property VelmoraAppState appState
    // The shared Trash model.
    property TrashModel trash: null
    property bool confirming: false
    property real maxWidth: 1040

    readonly property var figures: pageModel.figures  // untyped: a JavaScript object
    readonly property alias pageModel: pageModel
    readonly property alias list: list
    // The width of the page's column and its left edge, as on every section page.
    readonly property real columnWidth: Math.max(0, Math.min(maxWidth, list.width - 52))
    readonly property real columnX: Math.max(26, (list.width - columnWidth) / 2)

    color: Theme.colors.page

    TrashPageModel {
        id: pageModel
        objectName: "trashPageModel"
        trash: page.trash
        appState: page.appState
    }
    Component.onCompleted: pageModel.refresh()
    onVisibleChanged: if (visible) pageModel.refresh()

    TrashList {
        id: list
        objectName: "trashList"
        anchors.fill: parent
        pageModel: pageModel
        figures: page.figures
        columnX: page.columnX
        columnWidth: page.columnWidth
        onEmptyRequested: page.confirming = true
        model: pageModel.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        header: Item {
            id: header
            readonly property TrashList view: header.ListView.view as TrashList
            width: header.view.width
            height: top.implicitHeight + 22
            Column {
                id: top
                x: header.view.columnX
                y: 22
                width: header.view.columnWidth
                spacing: 16

                ViewHeader {
                    objectName: "pageHeader"
                    width: parent.width
                    title: qsTr("Trash")
                    subtitle: qsTr("Everything waiting to be deleted")
                    info: header.view.figures.headerInfo || ""
                    fetch: header.view.pageModel.isLoading ? { "fraction": header.view.pageModel.loadFraction >= 0 ? header.view.pageModel.loadFraction : undefined, "label": qsTr("Reading") } : null
                    Row {
                        spacing: 8
                        SecondaryButton {
                            objectName: "refreshButton"
                            symbol: "arrow.clockwise"
                            buttonHeight: 30
                            sidePadding: 9
                            enabled: !header.view.pageModel.isLoading
                            ToolTip.visible: hovering
                            ToolTip.text: qsTr("Read the Trash again")
                            onClicked: header.view.pageModel.refresh()
                        }
                        PrimaryButton {
                            objectName: "emptyButton"
                            text: qsTr("Empty Trash")
                            symbol: "trash.slash"
                            tone: "danger"
                            buttonHeight: 30
                            enabled: header.view.figures.canEmpty === true
                            onClicked: header.view.emptyRequested()
                        }
                    }
                }

                TrashNoticeBanner {
                    objectName: "noticeBanner"
                    trashPage: header.view.pageModel
                }

                Card {
                    objectName: "unreadableCard"
                    visible: header.view.figures.unreadable === true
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
                                sourceSize.width: 16
                                sourceSize.height: 16
                                source: SymbolImage.source("lock.shield", Theme.colors.warnText)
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
                                    text: header.view.figures.unreadableTitle || ""
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                }
                                InfoButton {
                                    anchors.verticalCenter: parent.verticalCenter
                                    help: qsTr("Why the Trash is hidden")
                                    paragraphs: [header.view.figures.unreadableParagraph || ""]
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
                            visible: header.view.figures.unreadableHasButton === true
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
                            text: header.view.figures.inTrash || ""
                        }
                    }
                    KPITile {
                        objectName: "itemsTile"
                        width: (parent.width - 24) / 3
                        label: qsTr("Items")
                        KPIValue {
                            objectName: "itemsValue"
                            width: parent.width
                            text: header.view.figures.items || ""
                            Pill {
                                objectName: "disksPill"
                                visible: text !== ""
                                text: header.view.figures.disksPill || ""
                                tone: "grey"
                                systemImage: "externaldrive"
                                HoverHandler { id: disksHover }
                                ToolTip.visible: disksHover.hovered && (header.view.figures.disksTooltip || "") !== ""
                                ToolTip.text: header.view.figures.disksTooltip || ""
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
                            text: header.view.figures.fromVelmora || ""
                            Pill {
                                objectName: "restorablePill"
                                visible: text !== ""
                                text: header.view.figures.restorablePill || ""
                                tone: header.view.figures.restorableOk ? "ok" : "grey"
                                systemImage: "arrow.uturn.backward"
                            }
                        }
                    }
                }

                CardSlice {
                    objectName: "largestCard"
                    first: true
                    CardHeader {
                        width: parent.width
                        title: qsTr("Largest items")
                        subtitle: header.view.figures.largestSubtitle || ""
                    }
                    Item { width: 1; height: 8 }
                    SkeletonRows {
                        objectName: "largestPlaceholders"
                        width: parent.width
                        visible: header.view.figures.showsPlaceholders === true
                        count: 4
                    }
                    EmptyStateView {
                        objectName: "largestEmpty"
                        width: parent.width
                        visible: header.view.figures.showsPlaceholders !== true && header.view.pageModel.itemRows.length === 0
                        systemImage: "trash"
                        title: header.view.figures.emptyTitle || ""
                        message: header.view.figures.emptyMessage || ""
                    }
                }
            }
        }

        delegate: Item {
            id: slot
            required property var row  // untyped: a row of the page's row model, a JavaScript object
            required property int index
            readonly property TrashList view: slot.ListView.view as TrashList
            width: slot.view.width
            height: loader.height
            TrashSliceLoader {
                id: loader
                x: slot.view.columnX
                width: slot.view.columnWidth
                row: slot.row
                pageModel: slot.view.pageModel
                figures: slot.view.figures
                sourceComponent: slot.row.kind === "item" ? itemSlice
                               : slot.row.kind === "velmora" ? velmoraSlice : velmoraHead
            }
        }

        footer: Item {
            id: footer
            width: (footer.ListView.view as TrashList).width
            height: 30
        }
    }

    Component {
        id: itemSlice
        CardSlice {
            id: itemRowSlice
            readonly property TrashSliceLoader host: itemRowSlice.parent as TrashSliceLoader
            readonly property var row: itemRowSlice.host ? itemRowSlice.host.row : ({})  // untyped: a JavaScript object
            Hairline { visible: itemRowSlice.row.first !== true; width: parent.width }
            TrashItemRow {
                width: parent.width
                entry: itemRowSlice.row.entry || ({})
                peak: itemRowSlice.host ? itemRowSlice.host.figures.peak || 1 : 1
                onRestoreRequested: function(index) { if (itemRowSlice.host) itemRowSlice.host.pageModel.restore(index) }
            }
        }
    }

    Component {
        id: velmoraSlice
        CardSlice {
            id: velmoraRowSlice
            readonly property TrashSliceLoader host: velmoraRowSlice.parent as TrashSliceLoader
            readonly property var row: velmoraRowSlice.host ? velmoraRowSlice.host.row : ({})  // untyped: a JavaScript object
            last: row.last === true
            Hairline { visible: velmoraRowSlice.row.first !== true; width: parent.width }
            VelmoraTrashRow {
                width: parent.width
                entry: velmoraRowSlice.row.entry || ({})
                onRestoreRequested: function(index) { if (velmoraRowSlice.host) velmoraRowSlice.host.pageModel.restore(index) }
            }
        }
    }

    // Closes the largest items' card and opens the one from Velmora.
    Component {
        id: velmoraHead
        Column {
            id: velmoraTop
            readonly property TrashSliceLoader host: velmoraTop.parent as TrashSliceLoader
            readonly property var row: velmoraTop.host ? velmoraTop.host.row : ({})  // untyped: a JavaScript object
            spacing: 16
            CardSlice { last: true }
            CardSlice {
                objectName: "velmoraCard"
                first: true
                last: velmoraTop.row.empty === true
                CardHeader {
                    width: parent.width
                    title: qsTr("From Velmora")
                    subtitle: qsTr("Moved here by a reclaim")
                    info: qsTr("Items Velmora moved to the Trash, from the History log. Restore puts one back where it was. Once the Trash is emptied they are gone.")
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "noVelmoraItems"
                    visible: velmoraTop.host !== null && velmoraTop.host.pageModel.velmoraRows.length === 0
                    topPadding: 6
                    bottomPadding: 6
                    text: qsTr("Nothing from Velmora in the Trash.")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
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
