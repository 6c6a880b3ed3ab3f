// The toolbar's place above the page, 52 pt high across the detail column:
// the toolbar with the scan button, the scan picker and the cleanup pill
// takes this place, with the same appState.
import QtQuick

Item {
    property var appState: null
    implicitHeight: 52
}
