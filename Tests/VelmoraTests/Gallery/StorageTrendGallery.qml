// The storage trend card for scripts/screenshots.sh, wide beside a stand-in
// for the disk-watch card (1100 wide) or alone and narrow (460): both (both
// series), hover (the tooltip), days30 and days90 (the ranges), none (no
// scan), recent-days30 (only one point in the last 30 days), one-day (five
// scans of one day).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Window {
    id: window
    property string scene: "both"
    width: scene === "narrow" ? 460 : 1100
    height: 560
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    TrendWorld { id: trends; world: toolbar }

    Row {
        x: 24
        y: 24
        spacing: 16
        StorageTrendCard {
            id: card
            width: window.scene === "narrow" ? window.width - 48 : (window.width - 48 - 16) / 2
            appState: toolbar.state
        }
        Card {
            visible: window.scene !== "narrow"
            width: card.width
            height: card.height
            CardHeader { title: "Disk watch"; subtitle: "Stand-in for the neighbouring card" }
        }
    }

    Component.onCompleted: {
        trends.pin(card.trend)
        trends.fill(scene === "none" ? "none" : scene === "one-day" ? "oneDay"
                    : scene.startsWith("recent") ? "recent" : "both")
        if (scene.endsWith("days30")) card.trend.range = "days30"
        if (scene === "days90") card.trend.range = "days90"
    }
}
