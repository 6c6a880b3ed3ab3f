// The toolbar's scan picker: a button naming the loaded scan (with a status
// dot: running, loaded or none) that opens a popover of the saved scans.
// There a scan is loaded, or deleted after the confirmation "Delete this
// scan?". The list reloads each time the popover opens. While a scan runs,
// loading and deleting are off.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Shell

Item {
    id: picker
    required property VelmoraAppState appState
    readonly property alias model: pickerModel
    readonly property alias popover: popover
    readonly property alias deleteDialog: deleteDialog

    ScanPickerModel { id: pickerModel; appState: picker.appState }
    Component.onCompleted: pickerModel.refreshIfEmpty()

    implicitWidth: button.implicitWidth
    implicitHeight: 30

    ToolbarPlateButton {
        id: button
        objectName: "scanPickerButton"
        anchors.verticalCenter: parent.verticalCenter
        ToolTip.visible: hovering && !popover.visible
        ToolTip.text: qsTr("Switch scan")
        ToolTip.delay: 600
        onClicked: popover.visible ? popover.close() : popover.open()

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Item {
                objectName: "statusDot"
                property color dotColor: pickerModel.dotColor
                anchors.verticalCenter: parent.verticalCenter
                width: 13
                height: 13
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(pickerModel.dotColor.r, pickerModel.dotColor.g, pickerModel.dotColor.b, 0.15)
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 7
                    height: 7
                    radius: 3.5
                    color: pickerModel.dotColor
                }
            }
            Image {
                objectName: "driveSymbol"
                visible: pickerModel.showsDrive
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 11; sourceSize.height: 11
                source: SymbolImage.source("externaldrive", Theme.colors.fg2)
            }
            Text {
                objectName: "pickerLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: pickerModel.label
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 10; sourceSize.height: 10
                source: SymbolImage.source("chevron.down", Theme.colors.fg2)
            }
        }
    }

    // The popover of saved scans, below the button with its arrow toward it.
    Popup {
        id: popover
        objectName: "scanPickerPopover"
        readonly property real arrowSize: 6
        y: button.height + 4
        x: button.width / 2 - width / 2
        width: 360
        padding: 0
        topPadding: arrowSize
        margins: 8
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onOpened: pickerModel.refresh()

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: popover.arrowSize
                radius: 10
                color: Theme.colors.elevated
                border.width: 1
                border.color: Theme.colors.lineStrong
            }
            Rectangle {
                width: popover.arrowSize * 1.6
                height: width
                rotation: 45
                // Toward the button's centre, wherever the window's edge put the popover.
                x: popover.width / 2 - width / 2 - (popover.x - (button.width / 2 - popover.width / 2))
                y: popover.arrowSize - height / 2 + 1
                color: Theme.colors.elevated
                border.width: 1
                border.color: Theme.colors.lineStrong
                Rectangle {
                    x: 1; y: parent.height / 2; width: parent.width; height: parent.height / 2 + 1
                    color: Theme.colors.elevated
                }
            }
        }

        contentItem: pickerContent
        // Made here rather than under contentItem, so that its ids are set at once.
        readonly property Item body: Column {
            id: pickerContent
            objectName: "scanPickerList"
            width: 360
            Item {
                width: parent.width
                height: 12 + header.height + 8
                Row {
                    id: header
                    x: 14
                    y: 12
                    spacing: 8
                    Eyebrow {
                        anchors.verticalCenter: parent.verticalCenter
                        caption: qsTr("Past scans")
                        color: Theme.colors.fg3
                    }
                    FetchStatus {
                        objectName: "readingStatus"
                        visible: pickerModel.isLoading
                        anchors.verticalCenter: parent.verticalCenter
                        label: qsTr("Reading")
                    }
                }
                Text {
                    objectName: "scanCount"
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: header.verticalCenter
                    text: pickerModel.countText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
            }
            // Skeleton rows while the first load runs.
            Item {
                visible: pickerModel.body === "skeleton"
                width: parent.width
                height: visible ? skeleton.height + 8 : 0
                SkeletonRows {
                    id: skeleton
                    objectName: "pickerSkeleton"
                    x: 14
                    width: parent.width - 28
                    count: 3
                }
            }
            ListView {
                id: list
                objectName: "scanList"
                visible: pickerModel.body === "rows"
                width: parent.width
                height: visible ? pickerModel.listHeight : 0
                clip: true
                spacing: 2
                leftMargin: 6
                rightMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                model: pickerModel
                delegate: ScanPickerRow {
                    required property var model  // untyped: the roles of one row of the picker model
                    width: list.width - 12
                    scanId: model.scanId
                    title: model.title
                    subtitle: model.subtitle
                    isCurrent: model.isCurrent
                    isComplete: model.isComplete
                    hasDrive: model.hasDrive
                    driveName: model.driveName
                    driveHelp: model.driveHelp
                    deleteLabel: model.deleteLabel
                    canChange: pickerModel.canChange
                    onLoadRequested: {
                        popover.close()
                        pickerModel.load(scanId)
                    }
                    onDeleteRequested: {
                        popover.close()
                        pickerModel.requestDelete(scanId)
                    }
                }
            }
            Item {
                visible: pickerModel.body === "empty"
                width: parent.width
                height: visible ? emptyText.height + 12 : 0
                Text {
                    id: emptyText
                    objectName: "emptyText"
                    x: 14
                    width: parent.width - 28
                    text: qsTr("No saved scans yet")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.fg2
                    font: Theme.fonts.body
                    HoverHandler { id: emptyHover }
                    ToolTip.visible: emptyHover.hovered
                    ToolTip.text: qsTr("Press Quick Scan to index your home folder.")
                    ToolTip.delay: 600
                }
            }
            Item { width: 1; height: 6 }
            Hairline { width: parent.width }
            RowButton {
                objectName: "refreshList"
                width: parent.width
                height: refreshRow.height + 18
                hoverFill: Qt.rgba(1, 1, 1, 0.04)
                onClicked: pickerModel.refresh()
                Row {
                    id: refreshRow
                    x: 14
                    y: 9
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 12; sourceSize.height: 12
                        source: SymbolImage.source("arrow.clockwise", Theme.colors.fg2)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Refresh list")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    // The only way to delete a scan: this confirmation's delete button.
    ModalPopup {
        id: deleteDialog
        objectName: "deleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 400
        padding: 20
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // Closing it any way clears the pending scan.
        onClosed: pickerModel.cancelDelete()
        background: Rectangle {
            radius: 12
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        contentItem: Column {
            spacing: 10
            Text {
                width: deleteDialog.availableWidth
                text: qsTr("Delete this scan?")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "deleteMessage"
                width: deleteDialog.availableWidth
                text: pickerModel.pendingDeleteMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Item { width: 1; height: 4 }
            Row {
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    objectName: "cancelDelete"
                    text: qsTr("Cancel")
                    onClicked: deleteDialog.close()
                }
                PrimaryButton {
                    objectName: "confirmDelete"
                    tone: "danger"
                    text: pickerModel.pendingDeleteButton
                    enabled: pickerModel.canChange
                    onClicked: {
                        pickerModel.confirmDelete()
                        deleteDialog.close()
                    }
                }
            }
        }
    }
    Connections {
        target: pickerModel
        function onPendingDeleteChanged() {
            if (pickerModel.hasPendingDelete) deleteDialog.open()
        }
    }
}
