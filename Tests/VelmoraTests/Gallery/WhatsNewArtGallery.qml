// The What's New drawings on their stage at pinned times, for
// scripts/screenshots.sh: `scene` is "<drawing>-<time>" with a drawing of
// "ai", "storage", "devcaches", "reclaim", "support", "unused" or "watch" and a time of "rest" for the rest pose (a
// pin that is not finite), or "style" for the card style and icon tiles.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.WhatsNew

Window {
    id: window
    width: 600
    height: 300
    color: Theme.colors.elevated
    property string scene: "ai-rest"
    readonly property string drawing: scene.split("-")[0]
    readonly property string when: scene.split("-").slice(1).join("-")
    readonly property var timings: ({ ai: [0, 4, 3], storage: [1.3, 3.6, 1.9], devcaches: [0, 4, 2.6],
                                      reclaim: [0.5, 4, 2.4], support: [0, 4, 2.9],
                                      unused: [0.8, 4, 2.5], watch: [0, 4, 2.9] })

    Component.onCompleted: IllustrationTime.pinned = when === "rest" ? Infinity : Number(when)
    Component.onDestruction: IllustrationTime.unpin()

    IllustrationStage {
        visible: window.drawing !== "style"
        x: 20
        y: 20
        width: 560
        height: 260
        backdrop: Theme.colors.elevated
        ArtClock {
            id: clock
            x: 20
            y: 10
            entrance: (window.timings[window.drawing] || [0, 4, 0])[0]
            period: (window.timings[window.drawing] || [0, 4, 0])[1]
            restLoop: (window.timings[window.drawing] || [0, 4, 0])[2]
            Loader {
                sourceComponent: window.drawing === "ai" ? ai : window.drawing === "storage" ? storage
                               : window.drawing === "devcaches" ? devCaches : window.drawing === "reclaim" ? reclaim
                               : window.drawing === "support" ? support
                               : window.drawing === "unused" ? unused
                               : window.drawing === "watch" ? watch : null
            }
        }
    }
    Component { id: ai; AIArt { t: clock.time } }
    Component { id: storage; StorageArt { t: clock.time } }
    Component { id: devCaches; DevCachesArt { t: clock.time } }
    Component { id: reclaim; ReclaimArt { t: clock.time } }
    Component { id: support; SupportArt { t: clock.time } }
    Component { id: unused; UnusedArt { t: clock.time } }
    Component { id: watch; WatchArt { t: clock.time } }

    Item {
        visible: window.drawing === "style"
        anchors.fill: parent
        Row {
            x: 40
            y: 60
            spacing: 40
            Item {
                width: 180
                height: 100
                ArtCard { anchors.fill: parent; radius: 12; shadow: 0.5 }
                Text {
                    x: 13
                    y: 13
                    text: "radius 12, shadow 0.5"
                    color: Theme.colors.fg2
                    font.pixelSize: 11
                }
            }
            Item {
                width: 140
                height: 70
                ArtCard { anchors.fill: parent; radius: 11; shadow: 1 }
                Text {
                    x: 11
                    y: 9
                    text: "radius 11, shadow 1"
                    color: Theme.colors.fg2
                    font.pixelSize: 11
                }
            }
            Column {
                spacing: 16
                ArtIconTile { symbol: "trash"; color: "#4A7DFF"; side: 44 }
                ArtIconTile { symbol: "sparkles"; color: "#AC4BFF"; side: 30 }
            }
        }
    }
}
