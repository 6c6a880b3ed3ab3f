// The sheet for one application: its name and the space it takes, and its
// largest files streamed from the current scan's index as a plain list
// (skeleton rows until the first arrive, then the empty or failure text when
// none came). Shown by the main window or over the category sheet.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

SheetPanel {
    id: appSheet
    property var appState: null
    // {kind, id, title, bytes, bundleId} of the open sheet.
    property var sheet: ({})
    readonly property alias model: appModel
    title: sheet.title !== undefined ? sheet.title : ""
    line: sheet.bytes !== undefined ? Format.bytes(sheet.bytes) : ""
    doneTitle: qsTr("Close")
    implicitWidth: 760
    implicitHeight: 560

    AppDrillDownModel {
        id: appModel
        appState: appSheet.appState
        bundleId: appSheet.sheet.bundleId !== undefined ? appSheet.sheet.bundleId : ""
    }
    Component.onCompleted: appModel.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        RowLayout {
            spacing: 8
            Text {
                text: qsTr("Largest files")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font: Theme.fonts.cardTitle
            }
            FetchStatus {
                objectName: "appFetch"
                visible: appModel.fetching
                label: qsTr("Reading")
                fraction: appModel.fraction >= 0 ? appModel.fraction : undefined
            }
        }
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Card {
                objectName: "appFilesCard"
                width: scroll.availableWidth
                padding: 12
                backdrop: Theme.colors.surface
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
                Text {
                    objectName: "appEmpty"
                    visible: appModel.emptyText !== ""
                    width: parent.width
                    text: appModel.emptyText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                }
            }
        }
    }
}
