// The disk watch's toast over a window: 380 wide with its route's help text,
// the close button's "Dismiss", clicks that open and close through the
// center, the slide from the top and, under reduce motion, the fade alone;
// a long notice shown whole.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 500

    ToastWorld { id: world }

    WatchToastOverlay { id: overlay; anchors.fill: parent; center: world.center }

    function child(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = child(c, name)
            if (found) return found
        }
        return null
    }

    TestCase {
        name: "WatchToast"
        when: windowShown

        function cleanup() {
            Motion.reduceMotion = false
            world.center.close()
            var view = child(overlay, "watchToast")
            tryCompare(view, "opacity", 0)
        }

        function test_rowAndHelpTextPerRoute() {
            var routes = ["event", "rule", "scanResults", "devCaches"]
            var helps = ["Open in Time Range", "Review & reclaim", "Show results", "Open Dev Caches"]
            for (var i = 0; i < helps.length; ++i) {
                world.show("Velmora", "Your disk grew by 31 GB", routes[i])
                var view = child(overlay, "watchToast")
                compare(view.width, 380)
                compare(child(view, "toastText").tip, helps[i])
                tryCompare(view, "opacity", 1)
                tryCompare(view, "y", 14)
                compare(view.x, (root.width - 380) / 2)
            }
            compare(child(overlay, "toastClose").tip, "Dismiss")
        }

        // A notice is one sentence in the title's place: shown whole on
        // as many lines as it takes, never cut off.
        function test_aLongNoticeIsShownWhole() {
            world.show("Could not show the item: no file manager is available.", "", "notice")
            var view = child(overlay, "watchToast")
            tryCompare(view, "opacity", 1)
            var title = child(view, "toastTitle")
            compare(title.text, "Could not show the item: no file manager is available.")
            verify(!title.truncated, "the notice is cut to the toast's width")
            verify(title.lineCount > 1)
        }

        function test_clicksOpenAndClose() {
            world.show("Velmora", "Scan complete", "scanResults")
            var view = child(overlay, "watchToast")
            tryCompare(view, "opacity", 1)
            mouseClick(child(view, "toastText"))
            compare(world.opened, ["scanResults"])
            tryCompare(view, "visible", false)
            world.show("Velmora", "Scan complete", "scanResults")
            tryCompare(view, "opacity", 1)
            mouseClick(child(view, "toastClose"))
            verify(!world.center.visible)
            compare(world.opened, ["scanResults"])
            tryCompare(view, "visible", false)
        }

        function test_slidesInUnlessMotionIsReduced() {
            var view = child(overlay, "watchToast")
            world.show("Velmora", "Slides", "scanResults")
            verify(view.y < 14)
            compare(overlay.duration, 250)
            tryCompare(view, "y", 14)
            world.center.close()
            tryCompare(view, "visible", false)

            Motion.reduceMotion = true
            compare(overlay.duration, 150)
            world.show("Velmora", "Fades", "scanResults")
            compare(view.y, 14)
            verify(view.opacity < 1)
            tryCompare(view, "opacity", 1)
            compare(view.y, 14)
        }
    }
}
