// "Top apps": the scan's seven largest applications, each bar split by where
// its bytes lie; a row opens the app's sheet, "All apps" the Apps section.
import QtQuick
import Velmora.Features.Overview

BarsCard {
    property OverviewCardsModel cards
    figures: cards ? cards.topApps : ({})
    title: qsTr("Top apps")
    subtitle: qsTr("Binary plus sprawl")
    buttonText: qsTr("All apps")
    emptyText: qsTr("No app rollups in this scan.")
    showsAppTile: true
    rowTooltips: true
    onButtonClicked: if (cards) cards.openApps()
    onBarClicked: function(id) { if (cards) cards.openApp(id) }
}
