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

    // A month of daily use that grows 1.2 GB a day with a wobble that is
    // back to nothing on the last day; the growing scene's last day adds
    // 31 GB, the below scene sits at 930 GB and more.
    function series(count) {
        const out = []
        for (let day = 0; day < count; ++day) {
            const wobble = [0, 1, 2, 1, 0][day % 5] * 0.8
            let used = scene === "below" ? 930 + day : 694 + day * 1.2 + wobble
            if (scene === "growing" && day === count - 1) used = out[day - 1].used / gb + 31
            out.push({ dateMs: 1.8e12 + day * 86400000, used: used * gb })
        }
        return out
    }
    function model() {
        const measuring = scene === "measuring"
        const points = measuring ? [] : series(scene === "placeholder" ? 1 : 31)
        const last = points.length > 0 ? points[points.length - 1].used : 0
        // What the last day added to the one before, when there is one.
        const today = points.length >= 2 ? (last - points[points.length - 2].used) / gb : null
        const kind = measuring ? "" : scene === "growing" ? "growing" : scene === "below" ? "lowSpace" : "calm"
        return {
            subtitle: measuring ? "Measuring\u2026"
                : "Used " + Math.round(last / gb) + " GB" + (today === null ? "" : ", +" + today.toPrecision(3) + " GB today"),
            pillKind: kind,
            pillText: kind === "growing" ? "Grew " + Math.round(today) + " GB" : kind === "" ? "" : Math.round(1000 - last / gb) + " GB free",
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
