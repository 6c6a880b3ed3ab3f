// Key-figure tiles and a rolling byte figure for scripts/screenshots.sh: a
// plain and a hero tile, and a count-up inside the cascade on the frozen
// clock `seconds` after it appeared (0, 0.5 and 1.2 s).
import QtQuick
import QtQuick.Window
import Velmora.Design

Window {
    id: window
    property real seconds: 0
    width: 640
    height: 220
    color: Theme.colors.page

    Item {
        anchors.fill: parent
        OverviewCascade.active: true
        Row {
            x: 24
            y: 24
            spacing: 12
            KPITile {
                width: 180
                label: qsTr("Reclaims")
                info: "Every reclaim the undo log keeps."
                KPIValue { text: "12" }
            }
            KPITile {
                width: 180
                hero: true
                label: qsTr("Reclaimable")
                KPIValue { isBytes: true; bytes: 12345678901 }
            }
            KPITile {
                width: 180
                label: qsTr("Failed items")
                KPIValue { text: "0"; Pill { text: "none"; tone: "ok" } }
            }
        }
    }

    Component.onCompleted: {
        Motion.reduceMotion = false
        Motion.freeze(1000)
    }
    // After the figures have appeared on the frozen clock.
    Timer {
        interval: 50
        running: true
        onTriggered: Motion.advance(window.seconds)
    }
}
