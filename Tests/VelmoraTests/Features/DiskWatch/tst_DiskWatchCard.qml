// The disk watch card's view on built models: the pill, the notification
// offer, the chart or its placeholder and the adjust button by the model; the
// pill opening its event; the header line and the legend while a threshold is
// dragged; editing started by the adjust button or by an edit request seen on
// screen, kept through commits, ended by "Done" or Escape (which takes a
// handle's focus), and not animated under reduce motion; the legend as a row
// or a column by the width.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.DiskWatch

Item {
    id: root
    width: 640
    height: 480

    readonly property real gb: 1e9
    function points(count) {
        const out = []
        for (let day = 0; day < count; ++day)
            out.push({ dateMs: 1.8e12 + day * 86400000, used: (600 + 5 * day) * gb })
        return out
    }
    function model(fields) {
        const base = {
            subtitle: "Used 620 GB, +1.20 GB today", pillKind: "calm", pillText: "380 GB free",
            pillHelp: "Calm", statusEventId: null, lowFreeEventId: null, notificationsOn: true,
            notificationsDenied: false, points: points(5), capacity: 1000 * gb, floorBytes: 50 * gb,
            growthBytes: 10 * gb, forecast: null, growthAlert: false, showsChart: true
        }
        for (const key in fields) base[key] = fields[key]
        base.showsChart = base.points.length >= 2 && base.capacity > 0
        return base
    }

    Component {
        id: cardComponent
        DiskWatchCardView {
            width: 560
            property var opened: []
            property var commits: []
            onOpenEvent: (eventId) => opened.push(eventId)
            onCommit: (drag) => commits.push(drag.threshold + " " + drag.bytes)
        }
    }

    TestCase {
        name: "DiskWatchCard"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function shown(item, name) {
            const found = find(item, name)
            return found !== null && found.visible
        }
        function make(fields, extra) {
            Motion.reduceMotion = true
            const properties = { model: root.model(fields) }
            for (const key in extra) properties[key] = extra[key]
            const card = createTemporaryObject(cardComponent, root, properties)
            verify(card)
            return card
        }

        function test_whatTheModelShows_data() {
            return [
                { tag: "measuring", fields: { subtitle: "Measuring\u2026", pillKind: "", pillText: "", points: [],
                                              capacity: 0, notificationsOn: false },
                  pill: false, chart: false, adjust: false, turnOn: true },
                { tag: "one point", fields: { points: points(1) }, pill: true, chart: false, adjust: false,
                  turnOn: false },
                { tag: "no capacity", fields: { capacity: 0 }, pill: true, chart: false, adjust: true,
                  turnOn: false },
                { tag: "two points", fields: { points: points(2) }, pill: true, chart: true, adjust: true,
                  turnOn: false },
                { tag: "off and denied", fields: { notificationsOn: false, notificationsDenied: true }, pill: true,
                  chart: true, adjust: true, turnOn: false },
                { tag: "on and denied", fields: { notificationsDenied: true }, pill: true, chart: true,
                  adjust: true, turnOn: false },
                // Without the watch service nothing is measured and nothing can be turned on.
                { tag: "no watch", fields: { subtitle: "", pillKind: "", pillText: "", points: [], capacity: 0,
                                             notificationsOn: false, watching: false },
                  pill: false, chart: false, adjust: false, turnOn: false },
            ]
        }
        function test_whatTheModelShows(data) {
            const card = make(data.fields)
            compare(shown(card, "statusPill"), data.pill)
            compare(find(card, "diskWatchChart") !== null, data.chart)
            compare(find(card, "chartPlaceholder") !== null, !data.chart)
            compare(shown(card, "adjustButton"), data.adjust)
            compare(shown(card, "turnOnButton"), data.turnOn)
            // No desktop page takes the user to this app's notification permission.
            compare(find(card, "allowButton"), null)
            verify(shown(card, "settingsLink"))
            verify(!shown(card, "doneButton"))
            verify(!shown(card, "legendSlot"))
            compare(find(card, "headerSubtitle").text,
                    "subtitle" in data.fields ? data.fields.subtitle : "Used 620\u00a0GB, +1.20\u00a0GB today")
        }

        function test_thePlaceholderIsDashed() {
            const card = make({ points: [] })
            const placeholder = find(card, "chartPlaceholder")
            compare(placeholder.height, 76)
            compare(find(card, "placeholderDash").radius, 10)
            compare(find(card, "placeholderDash").dashes, [4, 4])
        }

        function test_thePillOpensItsEvent_data() {
            return [
                { tag: "low space without an event", kind: "lowSpace", fields: {}, opened: [null],
                  tone: "danger", symbol: "exclamationmark.triangle.fill" },
                { tag: "low space with its event", kind: "lowSpace", fields: { lowFreeEventId: 4 }, opened: [4],
                  tone: "danger", symbol: "exclamationmark.triangle.fill" },
                { tag: "growing", kind: "growing", fields: { statusEventId: 7, lowFreeEventId: 4 }, opened: [7],
                  tone: "warn", symbol: "arrow.up.right" },
                { tag: "calm", kind: "calm", fields: {}, opened: [], tone: "grey", symbol: "" },
            ]
        }
        function test_thePillOpensItsEvent(data) {
            const fields = data.fields
            fields.pillKind = data.kind
            const card = make(fields)
            const face = find(card, "pillFace")
            compare(face.tone, data.tone)
            compare(face.systemImage, data.symbol)
            mouseClick(find(card, "statusPill"))
            compare(card.opened, data.opened)
        }

        function test_aDraggedFloorShowsInTheHeaderAndItsKeyOnly() {
            const card = make({}, { previewEditing: true })
            const chart = find(card, "diskWatchChart")
            const header = find(card, "headerSubtitle")
            const floorText = find(find(card, "floorKey"), "keyText")
            const growthText = find(find(card, "growthKey"), "keyText")
            const storedFloor = floorText.text
            compare(growthText.text, "Alert if it grows 10 GB in a day")
            chart.dragChange({ threshold: "floor", bytes: 40 * root.gb })
            verify(header.text.indexOf("40\u00a0GB") >= 0, header.text)
            compare(floorText.text.replace(" GB", "\u00a0GB"), header.text)
            compare(growthText.text, "Alert if it grows 10 GB in a day")
            chart.dragChange({ threshold: "growth", bytes: 25 * root.gb })
            compare(header.text, "Alert if it grows 25\u00a0GB in a day")
            compare(growthText.text, "Alert if it grows 25 GB in a day")
            compare(floorText.text, storedFloor)
            chart.dragChange(null)
            compare(header.text, "Used 620\u00a0GB, +1.20\u00a0GB today")
            compare(floorText.text, storedFloor)
            compare(growthText.text, "Alert if it grows 10 GB in a day")
        }

        function test_editingStartsFromTheButtonAndEndsWithDoneOrEscape() {
            const card = make({})
            mouseClick(find(card, "adjustButton"))
            verify(card.editing)
            verify(shown(card, "doneButton") && !shown(card, "adjustButton") && shown(card, "legendSlot"))
            verify(find(card, "diskWatchChart").editing)
            // A commit keeps editing.
            find(card, "diskWatchChart").commit({ threshold: "growth", bytes: 15 * root.gb })
            compare(card.commits, ["growth 15000000000"])
            verify(card.editing)
            mouseClick(find(card, "doneButton"))
            verify(!card.editing && shown(card, "adjustButton"))
            mouseClick(find(card, "adjustButton"))
            verify(card.editing)
            keyClick(Qt.Key_Escape)
            verify(!card.editing)
            verify(!shown(card, "legendSlot"))
        }

        // A handle that holds the focus when editing ends gives it up, and
        // leaves the tab chain, without a word from Qt.
        function test_endingEditingTakesTheHandlesFocus_data() {
            return [
                { tag: "floor", handle: "floorHandle" },
                { tag: "growth", handle: "growthHandle" }
            ]
        }
        function test_endingEditingTakesTheHandlesFocus(data) {
            failOnWarning(/activeFocusOnTab/)
            const card = make({})
            mouseClick(find(card, "adjustButton"))
            const handle = find(card, data.handle)
            verify(handle.activeFocusOnTab)
            handle.forceActiveFocus()
            verify(handle.activeFocus)
            keyClick(Qt.Key_Escape)
            verify(!card.editing)
            verify(!handle.activeFocus)
            verify(!handle.activeFocusOnTab)
        }

        function test_anEditRequestSeenOnScreenStartsEditing() {
            // The request made before the card was shown does not.
            const card = make({ points: points(1) }, { editRequest: 5 })
            verify(!card.editing)
            card.editRequest = 4
            verify(card.editing)
            // With one point: "Done" and the legend beside the placeholder.
            verify(shown(card, "doneButton") && shown(card, "legendSlot"))
            verify(find(card, "chartPlaceholder") !== null)
            keyClick(Qt.Key_Escape)
            verify(!card.editing)
            // Hidden: a change is not seen, and showing the card again starts nothing.
            card.visible = false
            card.editRequest = 6
            card.visible = true
            verify(!card.editing)
            card.editRequest = 7
            verify(card.editing)
        }

        function test_enteringEditingIsAnimatedUnlessMotionIsReduced() {
            const card = make({})
            const chart = find(card, "diskWatchChart")
            mouseClick(find(card, "adjustButton"))
            compare(chart.height, 184)
            compare(find(card, "legendSlot").opacity, 1)
            keyClick(Qt.Key_Escape)
            compare(chart.height, 76)
            Motion.reduceMotion = false
            mouseClick(find(card, "adjustButton"))
            verify(chart.height < 184, chart.height)
            tryCompare(chart, "height", 184)
            Motion.reduceMotion = true
        }

        // Beside a taller card the chart, and the used area it paints, reach
        // down to the card's padding; the card's own height stays the least one.
        function test_theChartFillsTheHeightOffered_data() {
            return [
                { tag: "at rest", extra: { fillsHeight: true, offeredHeight: 420 }, height: 420 },
                { tag: "editing", extra: { fillsHeight: true, offeredHeight: 420, previewEditing: true }, height: 420 },
                { tag: "offered less than it needs", extra: { fillsHeight: true, offeredHeight: 60 }, chart: 76 },
                { tag: "not filling", extra: { fillsHeight: false, offeredHeight: 420 }, chart: 76 },
            ]
        }
        function test_theChartFillsTheHeightOffered(data) {
            const card = make({}, data.extra)
            const chart = find(card, "diskWatchChart")
            const drawing = find(chart, "chartDrawing")
            compare(drawing.height, chart.height)
            if (data.chart !== undefined) {
                compare(chart.height, data.chart)
                return
            }
            compare(card.height, data.height)
            verify(card.implicitHeight < data.height, card.implicitHeight)
            const legend = find(card, "legendSlot")
            // Once the card's column is laid out.
            tryVerify(() => chart.mapToItem(card, 0, chart.height).y + legend.height === data.height - card.padding)
            verify(chart.height > (data.extra.previewEditing ? 184 : 76), chart.height)
        }

        function test_theLegendIsARowWhereItFitsElseAColumn() {
            const card = make({}, { previewEditing: true })
            const legend = find(card, "legend")
            verify(legend.asRow)
            const floorKey = find(card, "floorKey")
            const growthKey = find(card, "growthKey")
            compare(growthKey.y, floorKey.y)
            card.width = 260
            verify(!legend.asRow)
            verify(growthKey.y > floorKey.y)
            compare(growthKey.x, floorKey.x)
        }

        function test_previewFieldsSeedTheViewState() {
            const card = make({}, { previewEditing: true, previewDrag: { threshold: "floor", bytes: 150 * root.gb } })
            verify(card.editing)
            compare(card.dragging.bytes, 150 * root.gb)
            const chart = find(card, "diskWatchChart")
            compare(chart.model.drag.threshold, "floor")
            compare(chart.model.drag.bytes, 150 * root.gb)
            verify(find(card, "headerSubtitle").text.indexOf("150\u00a0GB") >= 0)
        }
    }
}
