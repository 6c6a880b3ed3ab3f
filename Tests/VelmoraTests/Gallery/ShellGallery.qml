// The main window's shell in chosen states, for scripts/screenshots.sh: the
// root with a stand-in shell (sections, badges, the shown volume, a sheet).
import QtQuick
import Velmora

Window {
    id: window
    property string scene: "selected-hovered"
    width: 1280
    height: 820
    color: Theme.colors.page

    QtObject {
        id: fakeShell
        property int selectedTab: window.scene === "drive-disconnected" ? 0 : 5
        property var tags: ["", "", "", "", "", "1.24GB", "862MB", "340MB", "2.1GB", "", "", "4.7GB", "", "MCP", ""]
        property var shownVolume: window.scene === "drive-disconnected" ? null
                                  : ({ name: "Computer", totalBytes: 512000000000, availableBytes: 187400000000 })
        property string driveName: window.scene === "drive-disconnected" ? "Backup Drive" : ""
        property int indexRevision: 0
        property var sheet: window.scene === "sheet-category"
                            ? ({ kind: "category", id: "category-Media", title: "Media", bytes: 0 }) : ({})
        property var duplicates: null
        property var projects: null
        property var trash: null
        function select(tab) { selectedTab = tab }
        function closeSheet() { sheet = ({}) }
    }

    MainContentView {
        anchors.fill: parent
        shell: fakeShell
        reduceMotion: true
    }
}
