// An item's confidence: "high" in the ok tone with a tick, "medium" grey
// with no symbol at all.
import QtQuick
import Velmora.Design
import Velmora.Features.Unused

Pill {
    property string confidence: "medium"
    readonly property var shown: UnusedTexts.confidencePill(confidence)  // untyped: a JavaScript object
    text: shown.text
    tone: shown.tone
    systemImage: shown.symbol
}
