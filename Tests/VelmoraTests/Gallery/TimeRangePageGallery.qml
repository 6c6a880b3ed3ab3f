// The Time Range page for scripts/screenshots.sh over its world: none (no
// scan), loading (the extent still read, "Reading"), noDated, full, reading
// (the results still read, "Reading"), failed (no results), added (Date
// Added, two roots), week and month (the bucket size pinned), strips (full
// with every growth strip's details open); 1100 x 800,
// or 1100 x 2000 when tall.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.TimeRange
import VelmoraFakes

Window {
    id: window
    property string scene: "full"
    property bool tall: false
    width: 1100
    height: tall ? 2000 : 800
    color: Theme.colors.page

    TimeRangePageWorld {
        id: world
        Component.onCompleted: scene(["week", "month"].includes(window.scene) ? "full" : window.scene)
    }

    TimeRangeView {
        id: page
        anchors.fill: parent
        appState: world.state
    }
    // Opens every growth strip's details (the "strips" scene).
    function openStrips(item) {
        if (!item) return
        if (item.objectName === "growthStrip") item.expanded = true
        for (let i = 0; i < item.children.length; ++i) openStrips(item.children[i])
    }
    Timer {
        running: window.scene === "strips"
        interval: 400
        onTriggered: window.openStrips(page)
    }
    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    // The Why card explains its period from the world's days, not from the
    // empty index; again whenever the period changes.
    Timer {
        property string explained: ""
        running: true
        repeat: true
        interval: 50
        onTriggered: {
            const view = window.find(window.find(page, "whyCard"), "explainGrowthView")
            if (!view || view.controller.subjectKey === "" || view.controller.subjectKey === explained) return
            explained = view.controller.subjectKey
            world.explain(view.controller)
        }
    }
    // Pins the bucket size once the page shows its chart.
    Timer {
        running: window.scene === "week" || window.scene === "month"
        interval: 150
        onTriggered: page.pageModel.chooseGranularity(window.scene)
    }
}
