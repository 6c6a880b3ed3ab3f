// The explain buttons' label: the "sparkles" symbol in the brand's light colour.
import QtQuick
import Velmora.Design

Image {
    objectName: "aiSparkle"
    sourceSize: Qt.size(14, 14)
    source: "image://symbol/sparkles?color=" + encodeURIComponent(Theme.colors.brandLight.toString())
}
