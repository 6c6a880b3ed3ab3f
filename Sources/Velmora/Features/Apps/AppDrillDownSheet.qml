// The sheet for one application: its tile, name and bundle id with "Close"
// and "Review & reclaim", its total, binary and how many times the binary
// the total is, the refusal of its last removal review; then where its
// bytes live (a bar and a legend by source) and its 200 largest files,
// streamed from the current scan's index (skeleton rows until the first
// arrive; "No file rows found" or the failure text when none came). Shown by
// the main window, or over the category sheet.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.Apps

Rectangle {
    id: appSheet
    property VelmoraAppState appState
    // {kind, id, title, bytes, bundleId} of the open sheet.
    property var sheet: ({})  // untyped: a JavaScript object
    readonly property alias model: appModel
    readonly property bool animated: !Motion.reduceMotion
    // Off: whoever shows the sheet starts its read (after scripting it).
    property bool autoStart: true
    signal dismiss()

    implicitWidth: 760
    implicitHeight: 560
    color: Theme.colors.elevated
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    AppDrillDownModel {
        id: appModel
        appState: appSheet.appState
        bundleId: appSheet.sheet.bundleId !== undefined ? appSheet.sheet.bundleId : ""
        fallbackName: appSheet.sheet.title !== undefined ? appSheet.sheet.title : ""
        fallbackBytes: appSheet.sheet.bytes !== undefined ? appSheet.sheet.bytes : 0
    }
    Component.onCompleted: if (autoStart) appModel.start()

    component SectionHeader: ColumnLayout {
        id: sectionHeader
        property string title
        property string subtitle
        property string info: ""
        spacing: 2
        RowLayout {
            spacing: 4
            Text {
                text: sectionHeader.title
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font: Theme.fonts.cardTitle
            }
            InfoButton {
                visible: sectionHeader.info !== ""
                help: qsTr("About %1").arg(sectionHeader.title)
                title: sectionHeader.title
                paragraphs: [sectionHeader.info]
            }
        }
        Text {
            objectName: "sectionSubtitle"
            Layout.fillWidth: true
            text: sectionHeader.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AppIcon { name: appModel.displayName; seed: appModel.bundleId; size: 36 }
                ColumnLayout {
                    spacing: 2
                    Text {
                        objectName: "sheetTitle"
                        text: appModel.displayName
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    TextEdit {
                        objectName: "sheetBundleId"
                        text: appModel.bundleText
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                }
                Item { Layout.fillWidth: true }
                SecondaryButton {
                    objectName: "sheetDone"
                    text: qsTr("Close")
                    onClicked: appSheet.dismiss()
                }
                AppRemovalButton {
                    objectName: "sheetRemoval"
                    implicitHeight: 30
                    appState: appSheet.appState
                    bundleId: appModel.bundleId
                    displayName: appModel.appName
                }
            }
            RowLayout {
                id: tiles
                readonly property var figures: appModel.figures  // untyped: a JavaScript object
                spacing: 8
                StatTile { objectName: "totalTile"; label: qsTr("Total"); value: tiles.figures.total || "" }
                StatTile { objectName: "binaryTile"; label: qsTr("App binary"); value: tiles.figures.binary || "" }
                StatTile {
                    objectName: "timesTile"
                    label: qsTr("Vs. binary")
                    value: tiles.figures.timesBinary || ""
                }
            }
            AppRemovalRefusalLine {
                objectName: "sheetRefusal"
                Layout.fillWidth: true
                appState: appSheet.appState
                bundleId: appModel.bundleId
                displayName: appModel.appName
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

            ColumnLayout {
                x: 22
                width: scroll.availableWidth - 44
                spacing: 22
                Item { Layout.preferredHeight: 0 }

                // Where the bytes live.
                Card {
                    objectName: "breakdownCard"
                    Layout.fillWidth: true
                    padding: 22
                    backdrop: Theme.colors.elevated
                    Column {
                        width: parent.width
                        spacing: 8
                        SectionHeader {
                            width: parent.width
                            title: qsTr("Where the bytes live")
                            subtitle: qsTr("By source")
                            info: qsTr("Rolled up from the app's Flatpak folder and its data folder in ~/.var/app.")
                        }
                        Item {
                            id: breakdownBar
                            objectName: "breakdownBar"
                            width: parent.width
                            height: 14
                            clip: true
                            // Read again with the slices: the application's rollup may
                            // arrive or change while the sheet is open.
                            readonly property var widths: appModel.slices.length > 0 ? appModel.segmentWidths(width) : []  // untyped: a JavaScript array
                            Row {
                                spacing: 2
                                Repeater {
                                    model: appModel.slices
                                    Rectangle {
                                        objectName: "breakdownSegment"
                                        required property var modelData  // untyped: a row of a JavaScript array model
                                        required property int index
                                        width: index < breakdownBar.widths.length ? breakdownBar.widths[index] : 2
                                        height: 14
                                        radius: 2
                                        color: modelData.color
                                    }
                                }
                            }
                        }
                        Grid {
                            objectName: "breakdownLegend"
                            width: parent.width
                            columns: 2
                            columnSpacing: 16
                            rowSpacing: 4
                            Repeater {
                                model: appModel.slices
                                RowLayout {
                                    id: rowLayoutDelegate
                                    required property var modelData  // untyped: a row of a JavaScript array model
                                    width: (parent.width - 16) / 2
                                    spacing: 8
                                    Rectangle { width: 10; height: 10; radius: 2; color: rowLayoutDelegate.modelData.color }
                                    Text {
                                        objectName: "legendLabel"
                                        Layout.fillWidth: true
                                        text: rowLayoutDelegate.modelData.label
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: Theme.colors.fg
                                        font.family: Theme.fonts.body.family
                                        font.pixelSize: 12
                                    }
                                    Text {
                                        text: rowLayoutDelegate.modelData.bytesText
                                        textFormat: Text.PlainText
                                        color: Theme.colors.fg2
                                        font.family: Theme.fonts.mono.family
                                        font.pixelSize: 11
                                    }
                                    Text {
                                        objectName: "legendShare"
                                        Layout.preferredWidth: 36
                                        horizontalAlignment: Text.AlignRight
                                        text: rowLayoutDelegate.modelData.shareText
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

                // The largest files.
                Card {
                    objectName: "pathsCard"
                    Layout.fillWidth: true
                    padding: 22
                    backdrop: Theme.colors.elevated
                    Column {
                        width: parent.width
                        spacing: 8
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            SectionHeader {
                                title: qsTr("Files under %1").arg(appModel.displayName)
                                subtitle: appModel.subtitle
                            }
                            FetchStatus {
                                objectName: "appFetch"
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                visible: appModel.fetching
                                label: qsTr("Reading")
                            }
                            Item { Layout.fillWidth: true }
                        }
                        SkeletonRows {
                            objectName: "appSkeleton"
                            width: parent.width
                            visible: appModel.fetching && appModel.rows.length === 0
                            count: 4
                        }
                        DrillDownPathList {
                            objectName: "appPaths"
                            width: parent.width
                            visible: appModel.rows.length > 0
                            rows: appModel.rows
                            appState: appSheet.appState
                        }
                        Row {
                            objectName: "appEmpty"
                            visible: appModel.emptyText !== ""
                            padding: 12
                            spacing: 4
                            Text {
                                objectName: "appEmptyText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: appModel.emptyText
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 11
                            }
                            InfoButton {
                                objectName: "appEmptyInfo"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !appModel.failed
                                help: qsTr("Why no files")
                                paragraphs: [qsTr("The rollup total came from aggregated directory entries.")]
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 0 }
            }
        }
    }
}
