// The disk watch card on the Overview, so far its titled frame: "Disk watch"
// in the standard card. With `fillsHeight` it takes the height it is given
// (beside the storage trend card), else its own.
import QtQuick
import Velmora

Card {
    id: watchCard
    property var appState: null
    property bool fillsHeight: false
    // The height offered when filling it.
    property real offeredHeight: 0

    height: fillsHeight && offeredHeight > implicitHeight ? offeredHeight : implicitHeight

    CardHeader {
        objectName: "diskWatchHeader"
        title: qsTr("Disk watch")
    }
}
