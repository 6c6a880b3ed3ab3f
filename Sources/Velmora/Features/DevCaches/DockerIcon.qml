// The Docker mark of the panel's header. Linux has no application lookup by
// bundle id, so it is always the package symbol in the secondary colour.
import QtQuick
import Velmora.Design

Item {
    objectName: "dockerIcon"
    width: 16
    height: 16
    Image {
        anchors.centerIn: parent
        sourceSize.width: 12
        sourceSize.height: 12
        source: SymbolImage.source("shippingbox", Theme.colors.fg2)
    }
}
