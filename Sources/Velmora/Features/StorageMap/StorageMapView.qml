// The Storage Map section: the current scan's folder tree as a treemap, one
// folder level at a time, with breadcrumbs from the scan's top folder (their
// sizes once read), the inspector beside the map, a category legend below,
// and Escape to unpin, then go up. Without a current scan, or while a scan
// runs, the no-scan state. The page's state and operations are its
// StorageMapController; this file draws them.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.StorageMap

Rectangle {
    id: page
    property VelmoraAppState appState
    readonly property alias controller: controller
    readonly property alias investigatePopover: investigatePopover
    // A popover open on the page takes Escape for itself.
    readonly property bool explainOpen: investigatePopover.visible || inspector.explain.presented
    color: Theme.colors.page

    StorageMapController {
        id: controller
        objectName: "storageMapController"
        appState: page.appState
    }

    // The page's cancel key: unpins, then goes up one level.
    Button {
        objectName: "escapeButton"
        text: qsTr("Clear selection or up one level")
        opacity: 0
        width: 1
        height: 1
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        enabled: controller.canEscape && !page.explainOpen
        onClicked: controller.unpinOrGoUp()
    }
    Shortcut {
        // (qmllint 6.4 knows no StandardKey, which QtQuick gives every file.)
        sequence: StandardKey.Cancel  // qmllint disable unqualified
        enabled: controller.canEscape && !page.explainOpen
        onActivated: controller.unpinOrGoUp()
    }

    // The folder the map draws, and whether its fade waits for its first picture.
    property string mapPath: ""
    property bool awaitingPicture: false
    function mapLayoutChanged() {
        const path = map.layout ? map.layout.rootPath : ""
        const previous = mapPath
        mapPath = path
        if (previous === "" || path === "" || previous === path) return
        crossfade.stop()
        if (Motion.reduceMotion) {
            leavingMap.showPictureOf(null)
            mapFade.opacity = 1
            awaitingPicture = false
            return
        }
        leavingMap.showPictureOf(map.canvas)
        leavingMap.opacity = 1
        mapFade.opacity = 0
        awaitingPicture = true
    }
    function startCrossfade() {
        if (!awaitingPicture) return
        awaitingPicture = false
        crossfade.restart()
    }

    // One shared click counter, so a triple click carries onto the map a double-click opened.
    ClickCounter { id: clicks }

    Column {
        id: column
        x: 26
        y: 22
        width: Math.min(page.width - 52, 1200)
        height: page.height - 44
        spacing: 16

        ViewHeader {
            id: header
            objectName: "pageHeader"
            width: parent.width
            title: qsTr("Storage Map")
            subtitle: qsTr("Sized by bytes on disk")
            info: qsTr("Every rectangle is sized by bytes on disk. Click to select and inspect, double-click a folder to open it. Esc clears the selection, then goes up.")
            SkippedFoldersNote {
                objectName: "skippedFoldersNote"
                paths: controller.skippedPaths
            }
        }

        NoScanState {
            objectName: "noScanState"
            visible: !controller.mapShown
            width: parent.width
            state: page.appState
            title: qsTr("No scan to map")
            message: qsTr("Scan to map every byte.")
            info: qsTr("Run a quick scan and the map shows where every byte in your home folder lives.")
        }

        // Breadcrumbs: the drive, then one crumb per stack entry.
        Row {
            objectName: "crumbRow"
            visible: controller.mapShown
            height: 26
            spacing: 4
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                rightPadding: 2
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 11
                    sourceSize.height: 11
                    source: SymbolImage.source(controller.driveSymbol, Theme.colors.fg3)
                }
                Text {
                    objectName: "driveLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: controller.driveLabel
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Repeater {
                model: controller.crumbs
                delegate: Row {
                    id: rowDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 9
                        sourceSize.height: 9
                        source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                    }
                    AbstractButton {
                        id: crumb
                        objectName: "crumb" + rowDelegate.index
                        anchors.verticalCenter: parent.verticalCenter
                        hoverEnabled: true
                        padding: 0
                        implicitWidth: implicitContentWidth + 18
                        implicitHeight: implicitContentHeight + 8
                        Accessible.selected: rowDelegate.modelData.isCurrent
                        onClicked: page.controller.navigate(rowDelegate.index)
                        background: Rectangle {
                            radius: 7
                            color: rowDelegate.modelData.isCurrent ? Theme.colors.fill : Theme.colors.elevated
                            border.width: 1
                            border.color: crumb.hovered ? Theme.colors.lineStrong : Theme.colors.line
                        }
                        // The title and its chevron (its one child), centred.
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            implicitHeight: children[0].implicitHeight
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                Text {
                                    objectName: "crumbTitle"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: rowDelegate.modelData.title
                                    textFormat: Text.PlainText
                                    color: rowDelegate.modelData.isCurrent || crumb.hovered ? Theme.colors.fg : Theme.colors.fg2
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 12
                                }
                                Text {
                                    objectName: "crumbSize"
                                    visible: rowDelegate.modelData.size !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: rowDelegate.modelData.size
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg3
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                }
            }
        }

        // The map area beside the inspector.
        Row {
            id: body
            visible: controller.mapShown
            width: parent.width
            height: Math.max(380, column.height - y - footer.height - column.spacing)
            spacing: 14

            Rectangle {
                id: mapArea
                objectName: "mapArea"
                width: body.width - inspectorColumn.width - body.spacing
                height: body.height
                radius: 12
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.line
                clip: true

                // A new folder's map fades in over 0.2 s while the one left
                // behind (its last picture) fades out; at once with reduce motion.
                Item {
                    id: mapFade
                    objectName: "mapFade"
                    width: mapArea.width
                    height: mapArea.height
                    TreemapInteractiveMap {
                        id: map
                        objectName: "storageMap"
                        // Comes and goes with a fade (none with reduce motion).
                        opacity: controller.treeHasChildren ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
                        }
                        width: mapArea.width
                        height: mapArea.height
                        appState: page.appState
                        clickCounter: clicks
                        layout: controller.treeHasChildren ? controller.layoutFor(mapArea.width, mapArea.height) : null
                        selectedPath: controller.selectedPath
                        onSelect: (tile) => controller.select(tile)
                        onOpen: (tile) => controller.open(tile)
                        onLayoutChanged: page.mapLayoutChanged()
                        Accessible.role: Accessible.Graphic
                        Accessible.name: controller.accessibilityLabel
                        Accessible.description: controller.accessibilitySummary
                    }
                }
                TreemapCanvas {
                    id: leavingMap
                    objectName: "leavingMap"
                    width: mapArea.width
                    height: mapArea.height
                    appState: page.appState
                    opacity: 0
                    visible: hasPicture && opacity > 0
                    Accessible.ignored: true
                }
                ParallelAnimation {
                    id: crossfade
                    NumberAnimation { target: leavingMap; property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
                    NumberAnimation { target: mapFade; property: "opacity"; to: 1; duration: 200; easing.type: Easing.OutQuad }
                    onFinished: leavingMap.showPictureOf(null)
                }
                Connections {
                    target: map.canvas
                    // The new folder's picture landed (or its painting ended without one).
                    function onFrameCountChanged() { page.startCrossfade() }
                    function onRenderingChanged() { if (!map.canvas.rendering) page.startCrossfade() }
                }

                // A message in place of the map: a failed read, or a folder with nothing below it.
                Column {
                    objectName: "mapMessage"
                    readonly property bool failed: controller.errorText !== ""
                    visible: !controller.treeHasChildren && (failed || (!controller.loading && controller.hasTree))
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 6
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        sourceSize.width: 18
                        sourceSize.height: 18
                        source: SymbolImage.source(parent.failed ? "exclamationmark.triangle" : "folder",
                                Theme.colors.fg3)
                    }
                    Text {
                        objectName: "mapMessageTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: parent.failed ? qsTr("Could not load this folder") : qsTr("Nothing indexed here")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                    Text {
                        objectName: "mapMessageDetail"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: parent.failed ? controller.errorText : controller.emptyDetail
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                }

                // While another folder loads: over the older map at 0.7, else opaque.
                Rectangle {
                    objectName: "loadingOverlay"
                    visible: controller.showsOverlay
                    anchors.fill: parent
                    color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b,
                                   controller.overlayOpacity)
                    Column {
                        anchors.centerIn: parent
                        spacing: 10
                        LedgerLoader {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: "section"
                            label: qsTr("Loading")
                        }
                        Text {
                            objectName: "loadingText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: controller.overlayText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg2
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 11
                        }
                    }
                }
            }

            Item {
                id: inspectorColumn
                width: 250
                height: body.height

                MapInspectorModel {
                    id: inspectorModel
                    appState: page.appState
                    layout: controller.treeHasChildren ? map.layout : controller.layoutFor(mapArea.width, mapArea.height)
                    tile: controller.pinned
                    planBytes: controller.previewBytes
                    planItems: controller.previewItems
                    onReveal: (path) => FileManagerReveal.reveal(path)
                    onReview: controller.presentPreview()
                    onOpenFolder: (path) => controller.drillTo(path)
                    onDrill: (folder) => controller.drillTo(folder)
                    onClearSelection: controller.clearSelection()
                }

                MapInspector {
                    id: inspector
                    objectName: "mapInspector"
                    visible: inspectorModel.hasNode
                    width: parent.width
                    model: inspectorModel
                }

                // Until the first tree arrives.
                Card {
                    objectName: "inspectorPlaceholder"
                    visible: !inspectorModel.hasNode
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 10
                        ShimmerBlock { width: 60; height: 9; cornerRadius: 5 }
                        ShimmerBlock { width: 140; height: 14; cornerRadius: 5 }
                        ShimmerBlock { width: 110; height: 26; cornerRadius: 5 }
                        ShimmerBlock { width: parent.width; height: 10; cornerRadius: 5 }
                    }
                }

                // The folder another page left to investigate: its explanation
                // beside the column, investigating at once. Closing it in any
                // way ends the investigation; its request to open a folder
                // closes it and drills there.
                ExplainPopover {
                    id: investigatePopover
                    objectName: "investigatePopover"
                    readonly property string target: controller.investigating
                    x: -width - 8
                    y: 0
                    path: target
                    appState: page.appState
                    startExpanded: false
                    startInvestigating: true
                    drill: function(folder) { controller.drillFromExplain(folder) }
                    onTargetChanged: target !== "" ? open() : close()
                    Component.onCompleted: if (target !== "") open()
                    onClosed: controller.closeInvestigation()
                }
            }
        }

        // The legend and the hint on one row; the note of what the total
        // leaves out between them while the row has room for it, on a line
        // of its own below otherwise.
        Item {
            id: footer
            objectName: "mapFooter"
            readonly property int rowHeight: 20
            readonly property bool noteInRow: legend.width + uncountedNote.implicitWidth
                                              + footerHint.implicitWidth + 32 <= width
            visible: controller.mapShown
            width: parent.width
            height: uncountedNote.visible && !noteInRow ? rowHeight + 4 + uncountedNote.height : rowHeight
            ChartLegend {
                id: legend
                objectName: "mapLegend"
                y: (footer.rowHeight - height) / 2
                items: controller.legend
            }
            // The shown total is short by what a reclaim moved to a Trash inside it.
            Text {
                id: uncountedNote
                objectName: "uncountedNote"
                width: Math.min(implicitWidth, footer.width)
                x: footer.noteInRow ? footerHint.x - 16 - width : 0
                y: footer.noteInRow ? (footer.rowHeight - height) / 2 : footer.rowHeight + 4
                visible: text !== ""
                text: controller.uncountedNote
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.warnText
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
            Text {
                id: footerHint
                objectName: "footerHint"
                x: footer.width - width
                y: (footer.rowHeight - height) / 2
                text: qsTr("Double-click: open · Esc: back")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: footerHover }
                ToolTip.visible: footerHover.hovered
                ToolTip.text: qsTr("Click a tile to select it. Double-click a folder to open it. Esc clears the selection, then goes up.")
                ToolTip.delay: 600
            }
        }
    }
}
