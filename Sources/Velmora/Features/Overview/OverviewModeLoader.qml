// One mode's loader on the Overview page. It holds the parts of the page that
// the mode's content reads; the content reaches them as its parent.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Overview

Loader {
    property VelmoraAppState appState
    property OverviewPageModel pageModel
    property OverviewCardsModel cards
    property ScanCardSpace scanSpace
    property bool wide: false
    property bool reduceMotion: false
    // The empty overview's Scan a Folder.
    signal folderRequested()
    // The disk watch card's settings link.
    signal settingsRequested()
}
