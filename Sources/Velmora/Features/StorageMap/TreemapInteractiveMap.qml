// The interactive storage map of one folder level: the painted map, the
// selection frame, the hover highlight and a tooltip that follows the
// pointer, over one layout whose size is the map's. It reports a click as
// select (the tile, or null on a gap) and a double-click on a folder tile as
// open; what selecting and opening mean is the page's. A page that shows one
// map after another gives them one clickCounter, so a click series carries
// on across the map a double-click opened.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.StorageMap

Item {
    id: map
    property var layout: null  // untyped: a TreemapLayoutValue, or null
    property string selectedPath: ""
    property VelmoraAppState appState: null
    property ClickCounter clickCounter: null
    signal select(var tile)
    signal open(var tile)
    // The pointer state: the hovered tile, the pointer and the selected tile.
    readonly property alias interaction: interaction
    // The painted base, whose picture the page keeps while it fades to another folder.
    readonly property alias canvas: canvas

    implicitWidth: layout ? layout.width : 0
    implicitHeight: layout ? layout.height : 0

    TreemapInteraction {
        id: interaction
        objectName: "treemapInteraction"
        layout: map.layout
        selectedPath: map.selectedPath
        clickCounter: map.clickCounter
        onSelect: (tile) => map.select(tile)
        onOpen: (tile) => map.open(tile)
    }

    TreemapCanvas {
        id: canvas
        objectName: "treemapCanvas"
        anchors.fill: parent
        layout: map.layout
        appState: map.appState
        // The page describes the map as one element.
        Accessible.ignored: true
    }

    TreemapSelectionLayer {
        objectName: "treemapSelection"
        anchors.fill: parent
        tile: interaction.selectedTile
    }

    TreemapHoverLayer {
        objectName: "treemapHover"
        anchors.fill: parent
        tile: interaction.hoverTile
    }

    TreemapTooltip {
        id: tooltip
        objectName: "treemapTooltip"
        readonly property point place: interaction.placeTooltip(interaction.pointer, Qt.size(width, height),
                                                                Qt.size(map.width, map.height))
        // The last hovered tile and its hint stay while the tooltip fades out.
        property var shown: null  // untyped: a TreemapTileValue, or null
        property string shownHint: ""
        tile: shown
        hint: shownHint
        x: place.x
        y: place.y
        opacity: interaction.hovered ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: !Motion.reduceMotion; NumberAnimation { duration: 150 } }
        Connections {
            target: interaction
            function onHoverStateChanged() {
                if (!interaction.hovered) return
                tooltip.shown = interaction.hovered
                tooltip.shownHint = interaction.hint
            }
        }
    }

    HoverHandler {
        objectName: "treemapHoverHandler"
        onPointChanged: if (hovered) interaction.hover(point.position.x, point.position.y)
        onHoveredChanged: hovered ? interaction.hover(point.position.x, point.position.y) : interaction.leave()
    }

    MouseArea {
        objectName: "treemapPointer"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: (mouse) => interaction.press(mouse.x, mouse.y, Motion.now)
        onReleased: (mouse) => {
            if (containsMouse) interaction.release(mouse.x, mouse.y)
        }
    }
}
