// One application in the Apps table: its icon (or initial tile), name over bundle id
// (cut in the middle), its bar by source against the table's scale, its
// binary ("-" without one) and its total. `row` is a row map of AppsPageModel.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Item {
    id: tableRow
    property var row: ({})  // untyped: a JavaScript object
    property real scale: 1

    implicitHeight: cells.implicitHeight + 20
    Accessible.ignored: true

    RowLayout {
        id: cells
        objectName: "rowCells"
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        RowLayout {
            objectName: "nameCell"
            Layout.minimumWidth: 200
            Layout.preferredWidth: 200
            Layout.fillWidth: true
            spacing: 10
            AppIcon { name: tableRow.row.name || ""; seed: tableRow.row.bundleId || ""; size: 22 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "rowName"
                    Layout.fillWidth: true
                    text: tableRow.row.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "rowBundle"
                    Layout.fillWidth: true
                    text: tableRow.row.bundleText || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 10
                }
            }
        }
        Item {
            objectName: "barCell"
            Layout.minimumWidth: 160
            Layout.preferredWidth: 160
            Layout.fillWidth: true
            Layout.preferredHeight: 8
            StackedTrack {
                anchors.fill: parent
                segments: tableRow.row.segments || []
                scale: tableRow.scale
                cornerRadius: 4
                gap: 1
                trackColor: Theme.colors.fill
                brighten: false
            }
        }
        Text {
            objectName: "binaryCell"
            Layout.preferredWidth: 84
            horizontalAlignment: Text.AlignRight
            text: tableRow.row.binaryText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
        }
        Text {
            objectName: "totalCell"
            Layout.preferredWidth: 88
            horizontalAlignment: Text.AlignRight
            text: tableRow.row.totalText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
