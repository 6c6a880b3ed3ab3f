// The sheet that explains one storage category of the current scan: its
// name with what it covers, its total, items and share, then its largest
// paths, its System Data buckets (each opening on its own largest files) or
// its applications (each opening the application's sheet over this one).
// The application's sheet is the placer's: `appSheet` makes one that takes
// `appState` and `sheet` and signals dismiss().
// The lists stream in from the index; closing the sheet stops every read.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.Overview

Rectangle {
    id: sheetView
    required property VelmoraAppState appState
    // {kind, id, title, category} of the open sheet.
    property var sheet: ({})  // untyped: a JavaScript object
    // A bucket's raw value to open as soon as the sheet shows.
    property string startExpanded: ""
    // Whether the reads start when the sheet is made (a gallery scene starts them itself).
    property bool autoStart: true
    property Component appSheet: null
    readonly property alias model: drillDown
    readonly property alias appPopup: appPopup
    readonly property bool animated: !Motion.reduceMotion
    signal dismiss()

    implicitWidth: 760
    implicitHeight: 560
    color: Theme.colors.elevated
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    // The figures' {hasRollup, totalText, itemsText, shareText}.
    readonly property var figures: drillDown.figures  // untyped: a JavaScript object
    CategoryDrillDownModel {
        id: drillDown
        appState: sheetView.appState
        // The raw category, else the one the sheet's id names ("category-Media").
        category: !sheetView.sheet ? ""
            : sheetView.sheet.category !== undefined ? sheetView.sheet.category
            : String(sheetView.sheet.id || "").replace(/^category-/, "")
        startExpanded: sheetView.startExpanded
    }
    Component.onCompleted: if (autoStart) drillDown.start()

    function fractionOf(value) { return value >= 0 ? value : undefined }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header: name, blurb, Close, and the three figures.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    spacing: 8
                    Swatch { size: 10; color: Theme.categoryColor(drillDown.category) }
                    Text {
                        objectName: "sheetTitle"
                        text: drillDown.title
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    InfoButton {
                        objectName: "categoryInfo"
                        help: qsTr("What %1 covers").arg(drillDown.title)
                        title: drillDown.title
                        paragraphs: [drillDown.blurb]
                    }
                }
                Item { Layout.fillWidth: true }
                SecondaryButton {
                    objectName: "sheetDone"
                    text: qsTr("Close")
                    onClicked: sheetView.dismiss()
                }
            }
            RowLayout {
                objectName: "statTiles"
                visible: sheetView.figures.hasRollup === true
                spacing: 8
                StatTile { objectName: "totalTile"; label: qsTr("Total"); value: sheetView.figures.totalText || "" }
                StatTile { objectName: "itemsTile"; label: qsTr("Items"); value: sheetView.figures.itemsText || "" }
                StatTile {
                    objectName: "shareTile"
                    label: qsTr("Share of scan")
                    value: sheetView.figures.shareText || ""
                }
            }
        }
        Hairline { Layout.fillWidth: true }

        ScrollView {
            id: scroll
            objectName: "sheetScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                width: scroll.availableWidth - 44
                x: 22
                spacing: 8
                Item { Layout.preferredHeight: 14 }

                // The section title with the stream's progress.
                RowLayout {
                    objectName: "sectionTitle"
                    visible: drillDown.content === "paths" || drillDown.content === "systemData"
                    spacing: 8
                    Text {
                        text: drillDown.content === "systemData" ? qsTr("Sub-buckets") : "Largest paths"
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font: Theme.fonts.cardTitle
                    }
                    FetchStatus {
                        objectName: "sectionFetch"
                        visible: drillDown.fetching
                        label: qsTr("Reading")
                        fraction: sheetView.fractionOf(drillDown.fetchFraction)
                    }
                }

                // The empty card: no scan, no applications, or nothing read.
                Card {
                    objectName: "emptyCard"
                    Layout.fillWidth: true
                    padding: 22
                    backdrop: Theme.colors.elevated
                    visible: drillDown.content === "empty"
                        || (drillDown.content === "paths" && !drillDown.fetching && drillDown.topPaths.length === 0)
                        || (drillDown.content === "systemData" && !drillDown.fetching && drillDown.buckets.length === 0)
                    Text {
                        objectName: "emptyText"
                        width: parent.width
                        text: drillDown.emptyText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13
                    }
                }

                // The largest paths.
                Card {
                    objectName: "pathsCard"
                    Layout.fillWidth: true
                    padding: 12
                    backdrop: Theme.colors.elevated
                    visible: drillDown.content === "paths" && (drillDown.fetching || drillDown.topPaths.length > 0)
                    Item {
                        width: parent.width
                        implicitHeight: drillDown.topPaths.length === 0 ? pathSkeleton.implicitHeight
                                                                         : pathList.implicitHeight
                        SkeletonRows {
                            id: pathSkeleton
                            objectName: "pathsSkeleton"
                            width: parent.width
                            visible: drillDown.topPaths.length === 0
                            count: 4
                        }
                        DrillDownPathList {
                            id: pathList
                            objectName: "pathList"
                            width: parent.width
                            visible: drillDown.topPaths.length > 0
                            rows: drillDown.topPaths
                            appState: sheetView.appState
                        }
                    }
                }

                // The System Data buckets: skeleton rows until the first arrive.
                Card {
                    objectName: "bucketsSkeleton"
                    Layout.fillWidth: true
                    padding: 0
                    backdrop: Theme.colors.elevated
                    visible: drillDown.content === "systemData" && drillDown.fetching && drillDown.buckets.length === 0
                    SkeletonRows { x: 12; width: parent.width - 24; count: 3 }
                }
                ListView {
                    id: bucketList
                    objectName: "bucketList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    visible: drillDown.content === "systemData" && drillDown.buckets.length > 0
                    interactive: false
                    spacing: 12
                    model: KeyedRowModel { id: bucketRows }
                    Connections {
                        target: drillDown
                        function onChanged() { bucketRows.setRows(drillDown.buckets) }
                    }
                    Component.onCompleted: bucketRows.setRows(drillDown.buckets)
                    move: Transition {
                        enabled: sheetView.animated
                        NumberAnimation { properties: "y"; duration: Spring.headerMs; easing: Spring.header }
                    }
                    displaced: Transition {
                        enabled: sheetView.animated
                        NumberAnimation { properties: "y"; duration: Spring.headerMs; easing: Spring.header }
                    }
                    delegate: SystemDataBucketCard {
                        width: ListView.view ? ListView.view.width : 0
                        appState: sheetView.appState
                        onToggled: (bucket) => drillDown.toggle(bucket)
                    }
                }

                // The applications of the scan.
                RowLayout {
                    objectName: "appsTitle"
                    visible: drillDown.content === "apps"
                    spacing: 4
                    Text {
                        text: qsTr("Per-app totals")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font: Theme.fonts.cardTitle
                    }
                    InfoButton {
                        help: qsTr("About per-app totals")
                        paragraphs: [qsTr("Click any app to see the actual files under that bundle ID (binaries, sandbox containers, caches, logs).")]
                    }
                }
                Card {
                    objectName: "appsCard"
                    Layout.fillWidth: true
                    padding: 0
                    backdrop: Theme.colors.elevated
                    visible: drillDown.content === "apps"
                    Column {
                        width: parent.width
                        Repeater {
                            model: drillDown.content === "apps" ? drillDown.apps : []
                            delegate: DrillDownAppRow {
                                width: parent ? parent.width : 0
                                onClicked: drillDown.openApp(modelData.index)
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 14 }
            }
        }
    }

    // The application's sheet over this one; closing it returns here unchanged.
    Popup {
        id: appPopup
        objectName: "appPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        // The selected application's {title, bytes, bundleId}.
        readonly property var selected: drillDown.selectedApp  // untyped: a JavaScript object
        readonly property string bundleId: selected.bundleId || ""
        // The application's sheet, made with its state and sheet before it starts its reads.
        property Item sheetItem: null
        width: Math.max(760, implicitContentWidth)
        height: Math.max(560, implicitContentHeight)
        background: Item {}
        contentItem: Item {
            implicitWidth: appPopup.sheetItem ? appPopup.sheetItem.implicitWidth : 0
            implicitHeight: appPopup.sheetItem ? appPopup.sheetItem.implicitHeight : 0
        }
        function makeSheet() {
            if (sheetItem) sheetItem.destroy()
            sheetItem = null
            if (bundleId === "" || !sheetView.appSheet) return
            const app = selected
            sheetItem = sheetView.appSheet.createObject(contentItem, {
                appState: sheetView.appState,
                sheet: {kind: "app", title: app.title, bytes: app.bytes, bundleId: app.bundleId}
            })
            sheetItem.anchors.fill = contentItem
            sheetItem.dismiss.connect(appPopup.close)
        }
        onBundleIdChanged: {
            makeSheet()
            bundleId !== "" ? open() : close()
        }
        onClosed: drillDown.closeApp()
    }
}
