// The Docker panel's meter and rows for scripts/screenshots.sh: in the
// "meter" scene the disk-image meter without a follow-up, measuring and
// measured; in the "rows" scene the four part rows (one without a scan) and
// the whole-image row, with the meter above them.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DevCaches

Window {
    id: window
    property string scene: "meter"
    width: 860
    height: scene === "meter" ? 420 : 460
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    Rectangle {
        x: 20
        y: 20
        width: parent.width - 40
        height: parent.height - 40
        radius: 12
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line

        Column {
            visible: window.scene === "meter"
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 24
            DiskImageMeter {
                width: parent.width
                image: ({ apparentBytes: 64e9, allocatedBytes: 21.4e9 })
                prunable: 7.9e9
            }
            DiskImageMeter {
                width: parent.width
                image: ({ apparentBytes: 64e9, allocatedBytes: 21.4e9 })
                prunable: 7.9e9
                followUp: ({ baseline: 21.4e9, current: 21.4e9, measuring: true })
            }
            DiskImageMeter {
                width: parent.width
                image: ({ apparentBytes: 64e9, allocatedBytes: 14.2e9 })
                prunable: 0.6e9
                followUp: ({ baseline: 21.4e9, current: 14.2e9, measuring: false })
            }
        }
        Column {
            visible: window.scene === "rows"
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 0
            DiskImageMeter {
                width: parent.width
                image: ({ apparentBytes: 64e9, allocatedBytes: 21.4e9 })
                // What the rows below can reclaim together.
                prunable: 8.9e9
            }
            Item { width: 1; height: 16 }
            Hairline { width: parent.width }
            DockerPartRow {
                width: parent.width
                kind: "images"
                entry: ({ totalCount: 14, active: 3, sizeBytes: 8.1e9, reclaimableBytes: 5.3e9 })
                record: ({ path: "docker://images" })
                hasScan: true
            }
            Hairline { width: parent.width }
            DockerPartRow {
                width: parent.width
                kind: "containers"
                entry: ({ totalCount: 6, active: 2, sizeBytes: 0.4e9, reclaimableBytes: 0.3e9 })
                hasScan: false
            }
            Hairline { width: parent.width }
            DockerPartRow {
                width: parent.width
                kind: "volumes"
                entry: ({ totalCount: 5, active: 1, sizeBytes: 3.2e9, reclaimableBytes: 2.1e9 })
                record: ({ path: "docker://volumes" })
                hasScan: true
            }
            Hairline { width: parent.width }
            DockerPartRow {
                width: parent.width
                kind: "build-cache"
                entry: ({ totalCount: 40, active: 0, sizeBytes: 2.0e9, reclaimableBytes: 1.2e9 })
                hasScan: true
            }
            Hairline { width: parent.width }
            WholeImageRow {
                width: parent.width
                record: ({ sizeBytes: 21.4e9, safety: "confirm", note: "Docker is not running." })
            }
        }
    }
}
