// The investigation charts as drawn: the children bar's hover (moving from
// A straight onto B leaves B hovered and every other segment at 0.45 on its
// even/odd fill), a path hovered from outside dimming every segment, a
// click selecting the child, "Other" taking no hover or click; the
// histogram's bars (none, the fullest at 38, a 2-point sliver, the undated
// colour) and its six labels; the chip's pill, fill and one-line text.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Investigation

Item {
    id: root
    width: 800
    height: 400

    property var selected: []

    function children(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push({ path: "/h/x/c" + i, name: "c" + i, bytes: 100, category: "Media" })
        return list
    }
    function slices(bytes) {
        var names = ["last7Days", "last30Days", "last6Months", "lastYear", "older", "undated"]
        var list = []
        for (var i = 0; i < 6; ++i) list.push({ bucket: names[i], bytes: bytes[i] })
        return list
    }
    function findAll(item, name, out) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) out.push(c)
            findAll(c, name, out)
        }
        return out
    }

    Component {
        id: barComponent
        ChildrenBar { width: 403; otherBytes: 100; total: 400; onSelect: function (child) { root.selected.push(child.path) } }
    }
    Component {
        id: histogramComponent
        AgeHistogram { width: 300 }
    }
    Component {
        id: chipComponent
        ReclaimChip { icon: "shippingbox" }
    }

    TestCase {
        name: "InvestigationCharts"
        when: windowShown

        function test_hoverAndClick() {
            root.selected = []
            var bar = createTemporaryObject(barComponent, root, { folderChildren: root.children(3) })
            waitForRendering(bar)
            var segments = findAll(bar, "childSegment", [])
            compare(segments.length, 3)
            compare(findAll(bar, "otherSegment", []).length, 1)
            compare(segments[0].opacity, 1)
            compare(segments[1].opacity, 0.72)
            mouseMove(segments[0], segments[0].width / 2, 8)
            compare(bar.hovered, "/h/x/c0")
            mouseMove(segments[1], segments[1].width / 2, 8)
            compare(bar.hovered, "/h/x/c1")
            compare(segments[1].opacity, 0.72)
            compare(segments[0].opacity, 0.45)
            compare(segments[2].opacity, 0.45)
            // Onto "Other": it takes no hover, and leaving c1 clears it.
            var other = findAll(bar, "otherSegment", [])[0]
            mouseMove(other, other.width / 2, 8)
            verify(bar.hovered === undefined)
            mouseClick(other, other.width / 2, 8)
            compare(root.selected.length, 0)
            mouseClick(segments[2], segments[2].width / 2, 8)
            compare(root.selected, ["/h/x/c2"])
            // A path hovered elsewhere dims every segment.
            mouseMove(root, 790, 390)
            bar.hovered = "/h/x/elsewhere"
            for (var i = 0; i < 3; ++i) verify(segments[i].dim === 0.45)
            compare(bar.Accessible.name.split(", ").length, 3)
        }

        function test_theHistogram() {
            var histogram = createTemporaryObject(histogramComponent, root, { slices: root.slices([0, 0, 0, 0, 0, 0]) })
            waitForRendering(histogram)
            compare(findAll(histogram, "ageLabel", []).length, 6)
            var bars = findAll(histogram, "ageBar", [])
            for (var i = 0; i < 6; ++i) verify(!bars[i].visible)
            histogram.slices = root.slices([1, 0, 0, 0, 1e12, 5e12])
            waitForRendering(histogram)
            bars = findAll(histogram, "ageBar", [])
            compare(bars[0].height, 2)
            compare(bars[5].height, 38)
            compare(bars[5].color, Theme.colors.catOther)
            compare(bars[4].color, Theme.colors.accent)
            compare(findAll(histogram, "ageLabel", []).map(function (l) { return l.text }),
                    ["7d", "30d", "6mo", "1y", "Older", "None"])
        }

        function test_theChip() {
            var chip = createTemporaryObject(chipComponent, root, { text: "npm cache", bytes: 2000000, tier: "auto" })
            waitForRendering(chip)
            compare(findAll(chip, "chipPill", [])[0].text, "auto")
            compare(findAll(chip, "chipPill", [])[0].tone, "ok")
            verify(findAll(chip, "chipBytes", [])[0].visible)
            compare(chip.color.a.toFixed(2), "0.06")
            var bare = createTemporaryObject(chipComponent, root, { text: "Part of npm cache", tier: "destructive" })
            waitForRendering(bare)
            verify(!findAll(bare, "chipBytes", [])[0].visible)
            compare(findAll(bare, "chipPill", [])[0].tone, "danger")
            var cut = createTemporaryObject(chipComponent, root, { width: 160, tier: "confirm",
                text: "A very long name of a group of reclaimable bytes that does not fit" })
            waitForRendering(cut)
            compare(findAll(cut, "chipText", [])[0].lineCount, 1)
            verify(findAll(cut, "chipText", [])[0].truncated)
        }
    }
}
