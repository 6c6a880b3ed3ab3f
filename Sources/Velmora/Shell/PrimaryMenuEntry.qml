// One entry of the primary menu, with the width its title and key need side
// by side: the menu is as wide as its widest entry.
import QtQuick

Column {
    property real naturalWidth: 0
}
