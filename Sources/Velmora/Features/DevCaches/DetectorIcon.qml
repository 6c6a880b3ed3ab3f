// A detector's small picture in its group header. Linux has no application
// lookup by bundle id, so it is always the catalog's symbol, in the secondary
// colour, centred in 16 x 16.
import QtQuick
import Velmora.Design

Item {
    property string systemImage: "shippingbox"
    objectName: "detectorIcon"
    width: 16
    height: 16
    Image {
        anchors.centerIn: parent
        sourceSize.width: 14
        sourceSize.height: 14
        source: SymbolImage.source(parent.systemImage, Theme.colors.fg2)
    }
}
