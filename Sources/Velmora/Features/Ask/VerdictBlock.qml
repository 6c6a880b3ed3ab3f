// The built-in verdict on one path: its level, source and whether it comes
// back, the explain and reveal buttons, four figures, and its purpose (what
// it is for and what breaks on hover).
import QtQuick
import QtQuick.Layouts
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import QtQuick.Controls.Basic

Column {
    id: verdict
    property var block: ({})  // untyped: a JavaScript object
    required property VelmoraAppState appState
    readonly property bool hasSource: block.source !== undefined && block.source !== null
    readonly property bool hasRegenerates: block.regenerates !== undefined && block.regenerates !== null
    readonly property bool hasPurpose: block.purpose !== undefined && block.purpose !== null
    spacing: 10

    RowLayout {
        width: verdict.width
        spacing: 8
        Pill {
            objectName: "levelPill"
            text: verdict.block.label || ""
            tone: verdict.block.tone || "grey"
            systemImage: verdict.block.symbol || ""
        }
        Pill { objectName: "sourcePill"; visible: verdict.hasSource; text: verdict.hasSource ? verdict.block.source : ""; tone: "grey" }
        Pill {
            objectName: "regeneratesPill"
            visible: verdict.hasRegenerates
            text: verdict.hasRegenerates ? verdict.block.regenerates : ""
            tone: "grey"
        }
        Item { Layout.fillWidth: true }
        ExplainButton {
            objectName: "verdictExplain"
            style: "compact"
            path: verdict.block.path || ""
            allocSize: verdict.block.hasBytes === true ? verdict.block.bytes : undefined
            appState: verdict.appState
        }
        IconButton {
            objectName: "verdictReveal"
            symbol: "folder"
            Accessible.name: verdict.block.revealHelp || ""
            ToolTip.visible: hovering
            ToolTip.text: verdict.block.revealHelp || ""
            ToolTip.delay: 600
            onClicked: FileManagerReveal.reveal(verdict.block.path)
        }
    }
    Row {
        spacing: 8
        Repeater {
            model: verdict.block.tiles || []
            StatTile { required property var modelData; objectName: "verdictTile"; label: modelData.label; value: modelData.value }  // untyped: a row of a JavaScript array model
        }
    }
    RowLayout {
        objectName: "purposeRow"
        visible: verdict.hasPurpose
        width: verdict.width
        spacing: 6
        Image {
            sourceSize.width: 11
            sourceSize.height: 11
            source: SymbolImage.source("info.circle", Theme.colors.fg3)
        }
        Text {
            objectName: "purposeText"
            readonly property string help: verdict.block.purposeHelp || ""
            Layout.fillWidth: true
            text: verdict.hasPurpose ? verdict.block.purpose : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            HoverHandler { id: purposeHover }
            ToolTip.visible: purposeHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
        }
    }
}
