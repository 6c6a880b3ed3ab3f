// The growth explanation for scripts/screenshots.sh over sample explanations:
// "standalone" (details open, the key usable), "embedded", "loading" (the
// shimmer), "claude" (Claude's summary in place of the headline), "zero"
// (0 bytes), "error" (the summary's error under the ladder), "panel" (the
// period panel, details open) and "panel-noscan" (the panel with no scan);
// 640 x 900.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Explain
import VelmoraFakes

Window {
    id: window
    property string scene: "standalone"
    readonly property bool panelScene: scene.startsWith("panel")
    width: 640
    height: 900
    color: Theme.colors.page

    GrowthExplainWorld { id: world }

    Card {
        visible: !window.panelScene
        x: 30
        y: 30
        width: 560
        CardHeader { title: window.scene === "embedded" ? "Grew 14.2 GB" : "Why it is there" }
        ExplainGrowthView {
            id: view
            width: parent.width
            embedded: window.scene === "embedded"
            subject: world.period(1772000000, 1774592000)
            appState: window.scene === "loading" ? null : world.state
        }
    }
    Rectangle {
        visible: window.panelScene
        x: 30
        y: 30
        width: panel.width + 2
        height: panel.height + 2
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
        ExplainPeriodPanel {
            id: panel
            x: 1
            y: 1
            title: "Mar 1, 2026 to Mar 30, 2026, by Date Modified"
            subject: world.period(1772000000, 1774592000)
            appState: window.panelScene ? world.state : null
        }
    }

    Timer {
        interval: 300
        running: true
        onTriggered: {
            if (window.scene === "loading") return
            if (window.panelScene) {
                if (window.scene === "panel") world.sample(panel.growthView.controller, "full")
                return
            }
            world.useLadder(view.controller, true, true)
            world.sample(view.controller, window.scene === "zero" ? "nothing" : "full")
            if (window.scene === "claude") world.summary(view.controller, "claude")
            if (window.scene === "error") world.summary(view.controller, "error")
            if (window.scene !== "embedded") view.controller.showDetails = true
        }
    }
}
