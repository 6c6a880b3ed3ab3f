// The space each application takes: its full cost (the binary plus everything
// it keeps elsewhere) as a bar by source, its binary and its total, sortable
// by name, binary or total; a row opens the application's drill-down sheet,
// its context menu also starts the removal review.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Apps

SectionPage {
    id: page
    property VelmoraAppState appState
    readonly property alias model: appsModel
    maxWidth: 1040

    AppsPageModel { id: appsModel; appState: page.appState }
    Component.onCompleted: appsModel.appear()

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Apps")
        subtitle: qsTr("Full cost: binary plus everything it keeps")
        info: appsModel.infoText
        fetch: appsModel.reading ? { fraction: undefined, label: qsTr("Reading") } : null
        Text {
            objectName: "headerTotal"
            visible: appsModel.trailingText !== ""
            text: appsModel.trailingText
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }

    Card {
        objectName: "appsCard"
        width: parent.width
        padding: 16

        ScanInProgressState {
            objectName: "appsRunning"
            visible: appsModel.content === "running"
            width: parent.width
            framed: false
            state: page.appState
        }
        SkeletonRows {
            objectName: "appsSkeleton"
            visible: appsModel.content === "skeleton"
            width: parent.width
            count: 4
        }
        EmptyStateView {
            objectName: "appsEmpty"
            visible: appsModel.content === "empty"
            width: parent.width
            systemImage: "app.badge"
            title: qsTr("No app rollups yet")
            message: qsTr("Scan to see each app's full cost.")
        }
        Column {
            objectName: "appsTable"
            visible: appsModel.content === "table"
            width: parent.width

            // The column titles stand over the rows' cells and the explain box.
            RowLayout {
                id: headerRow
                objectName: "headerRow"
                x: 8
                width: parent.width - 16
                spacing: 16
                AppSortHeader {
                    objectName: "sortName"
                    column: appsModel.columns[0] || ({})
                    Layout.minimumWidth: 200
                    Layout.preferredWidth: 200
                    Layout.fillWidth: true
                    onClicked: appsModel.sortBy(column.key)
                }
                Text {
                    objectName: "barTitle"
                    Layout.minimumWidth: 160
                    Layout.preferredWidth: 160
                    Layout.fillWidth: true
                    text: qsTr("Where the bytes are").toUpperCase()
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                }
                AppSortHeader {
                    objectName: "sortBinary"
                    column: appsModel.columns[1] || ({})
                    trailing: true
                    Layout.preferredWidth: 84
                    onClicked: appsModel.sortBy(column.key)
                }
                AppSortHeader {
                    objectName: "sortTotal"
                    column: appsModel.columns[2] || ({})
                    trailing: true
                    Layout.preferredWidth: 88
                    onClicked: appsModel.sortBy(column.key)
                }
                Item { Layout.preferredWidth: 12; Layout.preferredHeight: 1 }
            }
            Item { width: 1; height: 8 }
            Hairline { width: parent.width }

            ListView {
                id: rowList
                objectName: "appRows"
                width: parent.width
                height: contentHeight
                interactive: false
                model: KeyedRowModel { id: keyed }
                Connections {
                    target: appsModel
                    function onChanged() { keyed.setRows(appsModel.rows) }
                }
                Component.onCompleted: keyed.setRows(appsModel.rows)
                delegate: Column {
                    id: entry
                    required property var row  // untyped: a row of a C++ list model, a map of its texts
                    width: ListView.view ? ListView.view.width : 0
                    Hairline { width: parent.width; visible: entry.row.first !== true; objectName: "rowHairline" }
                    RowLayout {
                        width: parent.width
                        spacing: 4
                        RowButton {
                            objectName: "appRowButton"
                            Layout.fillWidth: true
                            implicitHeight: tableRow.implicitHeight
                            Accessible.name: entry.row.name + ", " + entry.row.totalText
                            onClicked: appsModel.open(entry.row.index)
                            AppTableRow {
                                id: tableRow
                                width: parent.width
                                row: entry.row
                                scale: appsModel.scale
                            }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: (point) => rowMenu.popupAt(tableRow, point.position)
                            }
                        }
                        AppExplainButton {
                            objectName: "appExplain"
                            appPath: entry.row.appPath
                            allocSize: entry.row.binaryBytes > 0 ? entry.row.binaryBytes : undefined
                            appState: page.appState
                        }
                    }
                    AppRemovalReview {
                        id: removal
                        objectName: "rowRemoval"
                        appState: page.appState
                        bundleId: entry.row.bundleId
                        displayName: entry.row.appName
                    }
                    PointerMenu {
                        id: rowMenu
                        objectName: "rowMenu"
                        ClosureMenuItem {
                            objectName: "showBreakdown"
                            text: qsTr("Show file breakdown")
                            handler: function () { appsModel.open(entry.row.index) }
                        }
                        ClosureMenuItem {
                            objectName: "reviewRemoval"
                            text: qsTr("Review & reclaim")
                            tooltip: qsTr("Remove %1 and its leftovers").arg(entry.row.name)
                            handler: function () { removal.review(true) }
                        }
                    }
                }
            }
            Item { width: 1; height: 12 }
            ChartLegend { objectName: "appsLegend"; items: appsModel.legend }
        }
    }
}
