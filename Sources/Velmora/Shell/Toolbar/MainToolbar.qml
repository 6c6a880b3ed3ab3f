// The strip across the top of the main window's content column, 52 pt high:
// an empty area that moves the window (a double click maximises or
// restores it), the running-reclaim pill, the scan picker and the scan
// button, then the slot at the right end for the window's menu button.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Shell

Item {
    id: toolbar
    property VelmoraAppState appState
    // Whatever the window places at the toolbar's right end (its menu button).
    default property alias trailing: trailingSlot.data
    readonly property alias reclaimPill: reclaimPill
    readonly property alias scanPicker: scanPicker
    readonly property alias scanButton: scanButton

    implicitWidth: 1044
    implicitHeight: 52
    height: 52

    Rectangle {
        id: fill
        anchors.fill: parent
        color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.7)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 10

        // The empty area: a press and drag moves the window, a double click
        // maximises it or restores it.
        WindowDragArea {
            objectName: "toolbarDragArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        ReclaimActivityPill {
            id: reclaimPill
            appState: toolbar.appState
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: implicitWidth
            Layout.rightMargin: implicitWidth > 0 ? 0 : -10
        }
        ScanPicker {
            id: scanPicker
            appState: toolbar.appState
            Layout.alignment: Qt.AlignVCenter
        }
        QuickScanButton {
            id: scanButton
            appState: toolbar.appState
            // The toolbar's fill over the page.
            backdrop: Qt.tint(Theme.colors.page, fill.color)
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: width
        }
        Row {
            id: trailingSlot
            objectName: "toolbarTrailing"
            Layout.alignment: Qt.AlignVCenter
            spacing: 10
            visible: children.length > 0
        }
    }

    Hairline {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
