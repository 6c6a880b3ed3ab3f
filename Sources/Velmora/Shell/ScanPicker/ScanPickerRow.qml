// One saved scan in the scan picker: the load button (status icon, "scan"
// and the short id with its current, incomplete and drive pills, and the
// date, item count and size), then the delete button, faint until the
// pointer is over the row. A context menu offers the same two actions.
// Names (a drive's) are shown as they are.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: row
    property string scanId: ""
    property string title: ""
    property string subtitle: ""
    property bool isCurrent: false
    property bool isComplete: true
    property bool hasDrive: false
    property string driveName: ""
    property string driveHelp: ""
    property string deleteLabel: ""
    // False while a scan runs: loading and deleting are off.
    property bool canChange: true
    readonly property bool hovering: hover.hovered
    signal loadRequested()
    signal deleteRequested()

    implicitWidth: 348
    implicitHeight: 50
    height: 48

    HoverHandler { id: hover }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: row.hovering ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => contextMenu.popupAt(row, eventPoint.position)
    }

    AbstractButton {
        id: loadButton
        objectName: "loadButton"
        x: 8
        width: parent.width - 8 - 10 - deleteButton.width - 8
        height: parent.height
        enabled: row.canChange
        onClicked: row.loadRequested()
        background: Item {}
        contentItem: rowContent
        Item {
            id: rowContent
            // The current scan's check mark, else an empty ring.
            Item {
                id: statusIcon
                objectName: "statusIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 13
                height: 13
                Image {
                    visible: row.isCurrent
                    anchors.fill: parent
                    sourceSize.width: 13; sourceSize.height: 13
                    source: SymbolImage.source("checkmark.circle.fill", Theme.colors.accentB)
                }
                Rectangle {
                    visible: !row.isCurrent
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.colors.fg3
                }
            }
            Column {
                x: statusIcon.width + 10
                width: parent.width - x
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Row {
                    spacing: 6
                    Text {
                        objectName: "rowTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.title
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                    Pill {
                        objectName: "currentPill"
                        visible: row.isCurrent
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("current")
                        tone: "blue"
                    }
                    Pill {
                        objectName: "incompletePill"
                        visible: !row.isComplete
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("incomplete")
                        tone: "grey"
                    }
                    Pill {
                        id: drivePill
                        objectName: "drivePill"
                        visible: row.hasDrive
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.driveName
                        tone: "purple"
                        systemImage: "externaldrive"
                        HoverHandler { id: driveHover }
                        ToolTip.visible: driveHover.hovered
                        ToolTip.text: row.driveHelp
                        ToolTip.delay: 600
                    }
                }
                Text {
                    objectName: "rowSubtitle"
                    width: parent.width
                    text: row.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
            }
        }
    }
    IconButton {
        id: deleteButton
        objectName: "deleteButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "trash"
        enabled: row.canChange
        opacity: row.hovering ? 1 : 0.35
        Accessible.name: row.deleteLabel
        ToolTip.visible: hovering
        ToolTip.text: qsTr("Delete this scan")
        ToolTip.delay: 600
        onClicked: row.deleteRequested()
    }

    PointerMenu {
        id: contextMenu
        objectName: "rowMenu"
        ClosureMenuItem {
            text: qsTr("Load this scan")
            enabled: row.canChange
            handler: function() { row.loadRequested() }
        }
        ClosureMenuItem {
            text: qsTr("Delete this scan")
            destructive: true
            enabled: row.canChange
            handler: function() { row.deleteRequested() }
        }
    }
}
