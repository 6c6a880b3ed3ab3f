// "Dev caches": one bar per developer-cache detector, split by safety tier
// (auto, confirm, destructive); a row or "Details" opens the Dev caches section.
import QtQuick
import Velmora.Features.Overview

BarsCard {
    property OverviewCardsModel cards
    figures: cards ? cards.devCaches : ({})
    title: qsTr("Dev caches")
    subtitle: qsTr("By detector and safety tier")
    buttonText: qsTr("Details")
    emptyText: qsTr("No developer caches detected.")
    onButtonClicked: if (cards) cards.openDevCaches()
    onBarClicked: if (cards) cards.openDevCaches()
}
