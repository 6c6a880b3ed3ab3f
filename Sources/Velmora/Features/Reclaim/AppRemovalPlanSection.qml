// The review section of an app removal: the tags of what goes with the app,
// worked out over the paths the reclaim plan really moves (`moving`), so
// that what the protected list took out or what is already gone does not count.
import QtQuick
import Velmora

Column {
    id: section
    // [{text, tone, symbol, help}] from the sheet's model.
    property var tags: []
    // The paths the plan moves, as text.
    property var moving: []
    property bool showSkipped: false
    spacing: 8

    WrapLayout {
        objectName: "removalTags"
        width: section.width
        spacing: 6
        lineSpacing: 6
        Repeater {
            model: section.tags
            HelpPill {
                objectName: "removalTag" + index
                text: modelData.text
                tone: modelData.tone
                systemImage: modelData.symbol
                help: modelData.help
            }
        }
    }
}
