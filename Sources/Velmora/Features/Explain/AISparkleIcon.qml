// The explain buttons' label: the "sparkles" symbol in the brand's light colour.
import QtQuick
import Velmora

Image {
    objectName: "aiSparkle"
    sourceSize.width: 14; sourceSize.height: 14
    source: "image://symbol/sparkles?color=" + encodeURIComponent(Theme.colors.brandLight.toString())
}
