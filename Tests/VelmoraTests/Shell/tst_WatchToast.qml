// The disk watch's toast over a window: 380 wide with its route's help text,
// the close button's "Dismiss", clicks that open and close through the
// center, the slide from the top and, under reduce motion, the fade alone.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell

Item {
    id: root
    width: 900
    height: 500

    // The center as the overlay reads it.
    QtObject {
        id: center
        property bool visible: false
        property string title: ""
        property string body: ""
        property string helpText: ""
        property int opens: 0
        signal currentChanged()
        function show(t, b, help) {
            title = t; body = b; helpText = help; visible = true
            currentChanged()
        }
        function open() { opens += 1; visible = false; currentChanged() }
        function close() { visible = false; currentChanged() }
    }

    WatchToastOverlay { id: overlay; anchors.fill: parent; center: center }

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
            center.visible = false
            center.currentChanged()
            var view = child(overlay, "watchToast")
            tryCompare(view, "opacity", 0)
        }

        function test_rowAndHelpTextPerRoute() {
            var helps = ["Open in Time Range", "Review & reclaim", "Show results", "Open Dev Caches"]
            for (var i = 0; i < helps.length; ++i) {
                center.show("Velmora", "Your disk grew by 31 GB", helps[i])
                var view = child(overlay, "watchToast")
                compare(view.width, 380)
                compare(child(view, "toastText").tip, helps[i])
                tryCompare(view, "opacity", 1)
                tryCompare(view, "y", 14)
                compare(view.x, (root.width - 380) / 2)
            }
            compare(child(overlay, "toastClose").tip, "Dismiss")
        }

        function test_clicksOpenAndClose() {
            center.show("Velmora", "Scan complete", "Show results")
            var view = child(overlay, "watchToast")
            tryCompare(view, "opacity", 1)
            mouseClick(child(view, "toastText"))
            compare(center.opens, 1)
            tryCompare(view, "visible", false)
            center.show("Velmora", "Scan complete", "Show results")
            tryCompare(view, "opacity", 1)
            mouseClick(child(view, "toastClose"))
            verify(!center.visible)
            compare(center.opens, 1)
            tryCompare(view, "visible", false)
        }

        function test_slidesInUnlessMotionIsReduced() {
            var view = child(overlay, "watchToast")
            center.show("Velmora", "Slides", "Show results")
            verify(view.y < 14)
            compare(overlay.duration, 250)
            tryCompare(view, "y", 14)
            center.close()
            tryCompare(view, "visible", false)

            Motion.reduceMotion = true
            compare(overlay.duration, 150)
            center.show("Velmora", "Fades", "Show results")
            compare(view.y, 14)
            verify(view.opacity < 1)
            tryCompare(view, "opacity", 1)
            compare(view.y, 14)
        }
    }
}
