// The explain buttons' label: the "sparkles" symbol in the brand's light colour.
import QtQuick
import Velmora.Design

Image {
    objectName: "aiSparkle"
    sourceSize.width: 14
    sourceSize.height: 14
    source: SymbolImage.source("sparkles", Theme.colors.brandLight)
}
