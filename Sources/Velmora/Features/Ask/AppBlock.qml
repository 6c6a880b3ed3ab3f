// One application's cost: its row, its sources as chips, its largest items,
// then the other applications the name may mean.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State

Column {
    id: appBlock
    property var block: ({})  // untyped: a JavaScript object
    // Handed to the explain buttons of the rows.
    required property VelmoraAppState appState
    readonly property bool hasApp: block.hasApp === true
    readonly property var candidates: block.candidates || []  // untyped: a JavaScript array
    spacing: 8

    AppRow {
        objectName: "foundApp"
        visible: appBlock.hasApp
        width: appBlock.width
        app: appBlock.block.app || ({})
    }
    FlowChips {
        objectName: "sourceChips"
        width: appBlock.width
        chips: appBlock.block.chips || []
        tone: "grey"
    }
    RowList {
        objectName: "largestItems"
        width: appBlock.width
        model: appBlock.block.items || []
        delegate: ListRow {
            id: listRowDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            PathRow { appState: appBlock.appState; width: parent.width; row: listRowDelegate.modelData }
        }
    }
    Eyebrow {
        objectName: "candidatesTitle"
        visible: appBlock.candidates.length > 0
        caption: appBlock.block.candidatesTitle || ""
        color: Theme.colors.fg3
    }
    RowList {
        objectName: "candidates"
        width: appBlock.width
        model: appBlock.candidates
        delegate: ListRow {
            id: listRowDelegate2
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            AppRow { width: parent.width; app: listRowDelegate2.modelData }
        }
    }
}
