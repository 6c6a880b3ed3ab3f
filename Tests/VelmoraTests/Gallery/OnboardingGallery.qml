// The welcome guide over a dimmed window, for scripts/screenshots.sh: the
// card on each step of the three-step list and of this platform's, with and
// without a running scan or an access grant, the first-scan info open, and
// the welcome card with the focus where Tab first takes it.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Onboarding
import VelmoraFakes

Window {
    id: window
    width: 1000
    height: 680
    color: Theme.colors.page
    // welcome, welcome-focus, access, access-granted, access-denied, access-unknown,
    // first-scan, first-scan-scanning, first-scan-scans, linux-welcome,
    // linux-first-scan, info
    property string scene: "welcome"

    OnboardingWorld { id: world }

    // Something beneath the backdrop, as the main window's content would be.
    Column {
        x: 40; y: 40; spacing: 14
        Repeater {
            model: 6
            Rectangle { width: 920; height: 90; radius: 14; color: Theme.colors.card }
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: OnboardingOverlay { controller: world.controller; appState: world.state }
    }

    // The drawings hold one instant: the welcome map settled, elsewhere the
    // beam half-way across the grid.
    Component.onDestruction: IllustrationTime.unpin()
    Component.onCompleted: {
        IllustrationTime.pinned = scene.endsWith("welcome") || scene === "welcome-focus" ? Infinity : 1.35
        world.start(!window.scene.startsWith("linux"))
        const c = world.controller
        if (scene.startsWith("access")) c.step = 1
        if (scene.indexOf("first-scan") >= 0 || scene === "info") c.step = 3
        if (scene.startsWith("access-")) world.setAccess(scene.substring(7))
        if (scene === "first-scan-scanning") world.state.isScanning = true
        if (scene === "first-scan-scans") world.state.scanCount = 3
        if (scene === "info") world.setRoots(["/home/user", "/var/lib/flatpak/app"])
        loader.active = true
        if (scene === "info") loader.item.card.currentPage.page.title.infoButton.popover.open()
        if (scene === "welcome-focus") {
            const first = loader.item.card.nextItemInFocusChain(true)
            if (first) first.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
