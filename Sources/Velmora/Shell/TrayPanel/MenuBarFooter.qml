// The tray panel's footer: "Open Velmora", "Check for updates" with its note
// when the build updates itself, "Stop watching" while watching, and "Quit
// Velmora" with its key.
import QtQuick

Column {
    id: footer
    property bool watching: false
    // The update note; undefined for no "Check for updates" row.
    property var updateNote: undefined  // untyped: a JavaScript object, or undefined for none
    signal openApp()
    signal checkForUpdates()
    signal stopWatching()
    signal quit()

    padding: 6
    FooterRow {
        objectName: "openAppRow"
        width: footer.width - 12
        title: qsTr("Open Velmora")
        systemImage: "macwindow"
        onClicked: footer.openApp()
    }
    FooterRow {
        objectName: "checkUpdatesRow"
        visible: typeof footer.updateNote === "string"
        width: footer.width - 12
        title: qsTr("Check for updates")
        systemImage: "arrow.triangle.2.circlepath"
        shortcut: visible ? footer.updateNote : ""
        onClicked: footer.checkForUpdates()
    }
    FooterRow {
        objectName: "stopWatchingRow"
        visible: footer.watching
        width: footer.width - 12
        title: qsTr("Stop watching")
        systemImage: "eye.slash"
        tip: qsTr("Turns off background watching and the login launch")
        onClicked: footer.stopWatching()
    }
    FooterRow {
        objectName: "quitRow"
        width: footer.width - 12
        title: qsTr("Quit Velmora")
        systemImage: "power"
        shortcut: qsTr("Ctrl+Q")
        onClicked: footer.quit()
    }
}
