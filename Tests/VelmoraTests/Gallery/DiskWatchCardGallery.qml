// The disk watch card's view for scripts/screenshots.sh over built models, at
// the `wide` width (540) or narrow (400, half of a wide Overview): "measuring" (no sample, no volume),
// "placeholder" (one point), "calm", "growing", "below" (less free than the
// floor, notifications denied) and "editing" (a floor drag held, the legend a
// row when wide and a column when narrow).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DiskWatch

Window {
    id: window
    property string scene: "calm"
    property bool wide: true
    width: wide ? 580 : 440
    height: 380
    color: Theme.colors.page
    readonly property real gb: 1e9

    function series(count, below) {
        const out = []
        for (let day = 0; day < count; ++day) {
            const wobble = (day % 5) * 2
            out.push({ dateMs: 1.8e12 + day * 86400000, used: (below ? 930 + day : 610 + day * 4 + wobble) * gb })
        }
        return out
    }
    function model() {
        const measuring = scene === "measuring"
        const points = measuring ? [] : scene === "placeholder" ? series(1, false) : series(31, scene === "below")
        const last = points.length > 0 ? points[points.length - 1].used : 0
        const kind = measuring ? "" : scene === "growing" ? "growing" : scene === "below" ? "lowSpace" : "calm"
        return {
            subtitle: measuring ? "Measuring\u2026" : "Used " + Math.round(last / gb) + " GB, +" + (scene === "growing" ? "31.0" : "1.20") + " GB today",
            pillKind: kind,
            pillText: kind === "growing" ? "Grew 31 GB" : kind === "" ? "" : Math.round(1000 - last / gb) + " GB free",
            pillHelp: "",
            statusEventId: kind === "growing" ? 7 : null,
            lowFreeEventId: null,
            notificationsOn: scene === "calm" || scene === "editing",
            notificationsDenied: scene === "below",
            points: points,
            capacity: measuring ? 0 : 1000 * gb,
            floorBytes: 80 * gb,
            growthBytes: 20 * gb,
            forecast: null,
            growthAlert: kind === "growing",
            showsChart: points.length >= 2
        }
    }

    Component.onCompleted: Motion.freeze(0)

    DiskWatchCardView {
        x: 20
        y: 20
        width: window.width - 40
        model: window.model()
        previewEditing: window.scene === "editing"
        previewDrag: window.scene === "editing" ? { threshold: "floor", bytes: 150 * window.gb } : null
    }
}
