// The disk watch chart's handles through the pointer, the keys and the
// accessibility actions: a click on the floor strip commits at its height; a
// drag sends its changes, then the commit, then null; steps commit without a
// live change; the handles take pointer input only while the chart is active.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.DiskWatch

Item {
    id: root
    width: 500
    height: 300

    readonly property real gb: 1e9
    function tenDays() {
        const out = []
        for (let day = 0; day <= 10; ++day)
            out.push({ dateMs: 1.8e12 + day * 86400000, used: (600 + 9 * day) * gb })
        return out
    }

    Component {
        id: chartComponent
        DiskWatchChart {
            width: 400
            points: root.tenDays()
            capacity: 1000 * root.gb
            floorBytes: 50 * root.gb
            growthBytes: 10 * root.gb
            property var events: []
            onDragChange: (drag) => events.push(drag ? "change " + drag.threshold + " " + drag.bytes : "change none")
            onCommit: (drag) => events.push("commit " + drag.threshold + " " + drag.bytes)
        }
    }

    TestCase {
        name: "DiskWatchChart"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function make(editing) {
            Motion.reduceMotion = true
            return createTemporaryObject(chartComponent, root, { editing: editing })
        }

        function test_aClickOnTheStripCommitsAtItsHeight() {
            const chart = make(true)
            const strip = find(chart, "floorStrip")
            // 5 points under the floor line: more free space asked for.
            mouseClick(strip, 200, 11)
            compare(chart.events.length, 3)
            verify(chart.events[0].startsWith("change floor "))
            compare(chart.events[1], chart.events[0].replace("change", "commit"))
            compare(chart.events[2], "change none")
            verify(Number(chart.events[1].split(" ")[2]) > 50 * gb)
            verify(!chart.model.frozen)
        }

        function test_aDragSendsItsChangesThenTheCommitThenNothing() {
            const chart = make(true)
            const handle = find(chart, "floorHandle")
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 60)
            verify(chart.events.length >= 3)
            const last = chart.events.length - 1
            compare(chart.events[last], "change none")
            verify(chart.events[last - 1].startsWith("commit floor "))
            compare(chart.events[last - 1], chart.events[last - 2].replace("change", "commit"))
            // The labelled handle shows the committed floor again after release.
            compare(find(handle, "handleText").text, "50 GB")
        }

        function test_keysAndAccessibilityActionsCommitWithoutALiveChange() {
            const chart = make(true)
            const handle = find(chart, "floorHandle")
            handle.forceActiveFocus()
            compare(chart.model.focus, "floor")
            keyClick(Qt.Key_Down)
            compare(chart.events, ["commit floor " + 60 * gb])
            keyClick(Qt.Key_Up)
            compare(chart.events[1], "commit floor " + 45 * gb)
            const growth = find(chart, "growthHandle")
            growth.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(chart.events[2], "commit growth " + 15 * gb)
            growth.Accessible.decreaseAction()
            compare(chart.events[3], "commit growth " + 5 * gb)
            handle.Accessible.increaseAction()
            compare(chart.events[4], "commit floor " + 60 * gb)
            compare(chart.events.length, 5)
        }

        function test_theHandlesTakePointerInputOnlyWhileActive() {
            const chart = make(false)
            const handle = find(chart, "floorHandle")
            verify(!chart.active)
            verify(!handle.enabled)
            compare(handle.opacity, 0)
            verify(!find(chart, "floorStrip").enabled)
            // Not editing: no focus for the handles.
            verify(!handle.activeFocusOnTab)
            chart.hovering = true
            verify(chart.active)
            verify(handle.enabled)
            compare(handle.opacity, 1)
            compare(find(handle, "handleText").visible, false)
        }
    }
}
