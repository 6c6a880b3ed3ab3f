// The sheet for choosing a connected drive to scan as a whole: its header
// with "About drive scans", one row per browsable volume outside the startup
// disk (eligible ones first; refused ones say why), or "No other drives
// connected"; Cancel (Escape) closes it. The volumes are read afresh when the
// sheet opens. A Scan button closes the sheet, then scans the drive when its
// own facts still allow it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Overview

Rectangle {
    id: picker
    property VelmoraAppState appState
    property var sheet: ({})  // untyped: a JavaScript object
    readonly property alias model: driveModel
    signal dismiss()

    implicitWidth: 520
    width: 520
    implicitHeight: column.implicitHeight
    color: Theme.colors.elevated
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    DrivePickerModel {
        id: driveModel
        appState: picker.appState
    }
    Component.onCompleted: driveModel.refresh()

    // The scan starts once the sheet has closed.
    function scan(path) {
        driveModel.scan(path)
        picker.dismiss()
    }

    // Escape cancels (a sheet's popup closes on it as well).
    focus: true
    Keys.onEscapePressed: picker.dismiss()

    Column {
        id: column
        width: parent.width
        spacing: 0

        Column {
            objectName: "pickerHeader"
            x: 22
            width: parent.width - 44
            topPadding: 20
            bottomPadding: 14
            spacing: 4
            Row {
                spacing: 6
                Text {
                    objectName: "sheetTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Scan a drive")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                InfoButton {
                    objectName: "aboutDriveScans"
                    anchors.verticalCenter: parent.verticalCenter
                    help: qsTr("About drive scans")
                    paragraphs: driveModel.about
                }
            }
            Text {
                objectName: "sheetLine"
                width: parent.width
                text: qsTr("Pick a connected disk to scan.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
            }
        }
        Hairline { width: parent.width }

        Column {
            objectName: "noDrives"
            visible: driveModel.rows.length === 0
            width: parent.width
            topPadding: 40
            bottomPadding: 40
            spacing: 8
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: SymbolImage.source("externaldrive.badge.questionmark", Theme.colors.fg3)
                sourceSize.width: 26
                sourceSize.height: 26
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No other drives connected")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Connect a disk and it shows up here.")
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }

        ScrollView {
            id: scroller
            objectName: "driveList"
            visible: driveModel.rows.length > 0
            width: parent.width
            height: visible ? Math.min(360, rowsColumn.implicitHeight) : 0
            contentWidth: availableWidth
            ScrollBar.vertical.policy: rowsColumn.implicitHeight > 360 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            Column {
                id: rowsColumn
                width: scroller.availableWidth
                padding: 16
                spacing: 8
                Repeater {
                    model: driveModel.rows
                    DriveRow {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        objectName: "driveRow_" + modelData.name
                        width: rowsColumn.width - 32
                        row: modelData
                        onScan: picker.scan(modelData.path)
                    }
                }
            }
        }
        Hairline { width: parent.width }

        Item {
            width: parent.width
            implicitHeight: cancel.implicitHeight + 28
            SecondaryButton {
                id: cancel
                objectName: "cancelButton"
                anchors.right: parent.right
                anchors.rightMargin: 22
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 30
                sidePadding: 12
                text: qsTr("Cancel")
                onClicked: picker.dismiss()
            }
        }
    }
}
