// The page building blocks: card and page headers, stat tiles, swatches,
// the segmented control, checkbox glyphs, initial tiles, fetch lines,
// skeleton rows, the wrap layout, the page frame and the scan progress pill.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    TextMetrics { id: metrics }
    // Beside the column, so that its width is its own.
    CardHeader {
        id: figureHeader
        x: 720; y: 10
        width: 160
        title: "Disk watch"
        subtitle: "Used 742 GB, +31.0 GB today"
    }

    Column {
        id: column
        x: 10; y: 10
        width: 700
        spacing: 8
        CardHeader {
            id: cardHeader
            title: "Largest folders"
            subtitle: "Where the space goes."
            info: "The folders that hold the most bytes."
        }
        CardHeader { id: plainHeader; title: "Plain" }
        ViewHeader {
            id: viewHeader
            title: "Overview"
            subtitle: "A long subtitle that goes on and on so that it has to wrap well before the page's edge, because the header never lets it grow wider than five hundred and sixty points."
        }
        ViewHeader { id: bareViewHeader; title: "Bare" }
        StatTile { id: statTile; width: 120; label: "Files scanned"; value: "1,234,567,890,123,456 items" }
        Row {
            spacing: 4
            Swatch { id: swatchSmall; size: 9.99 }
            Swatch { id: swatchTen; size: 10 }
        }
        ChartLegend { id: emptyLegend; items: [] }
        SegmentedControl {
            id: segmented
            options: [{value: "a", label: "All"}, {value: "b", label: "Big"}, {value: "c", label: "Old"}]
            selection: "a"
            disabled: ["c"]
        }
        Row {
            spacing: 4
            CheckboxGlyph { id: glyphBoth; isOn: true; mixed: true }
            CheckboxGlyph { id: glyphMixed; mixed: true }
            CheckboxGlyph { id: glyphOff }
            Checkbox { id: checkbox; text: "Include hidden files" }
        }
        Row {
            spacing: 4
            AppInitialTile { id: tileEmpty; name: ""; seed: "x"; size: 28 }
            AppInitialTile { id: tileAccent; name: "e\u0301clair"; seed: "x"; size: 28 }
        }
        SkeletonRows { id: skeleton; width: 600; count: 5 }
        WrapLayout {
            id: wrap
            width: 135
            spacing: 8
            lineSpacing: 6
            Rectangle { implicitWidth: 40; implicitHeight: 20 }
            Rectangle { implicitWidth: 40; implicitHeight: 20 }
            Rectangle { id: wrapThird; implicitWidth: 40; implicitHeight: 14 }
        }
        WrapLayout {
            id: repeatedWrap
            width: 136
            spacing: 8
            lineSpacing: 6
            Repeater {
                id: wrapRepeater
                model: 3
                Rectangle { implicitWidth: 40; implicitHeight: 20 }
            }
            Rectangle { visible: false; implicitWidth: 40; implicitHeight: 20 }
        }
    }

    SectionPage {
        id: sectionPage
        x: 0; y: 0
        width: 900; height: 300
        visible: false
        maxWidth: 500
        Rectangle { id: pageBlock; width: parent.width; height: 40 }
    }

    // The pill over a real application state, its live progress fed with reports.
    ToolbarWorld { id: toolbarWorld }
    ScanProgressPill { id: pill; x: 600; y: 600; appState: toolbarWorld.state }
    SignalSpy { id: tabSpy; target: toolbarWorld.state; signalName: "selectedTabChanged" }

    // Every self-painting item at a size that rounds to nothing in one direction.
    Component {
        id: slivers
        Row {
            property real across: 20
            property real down: 20
            GradientFill { width: parent.across; height: parent.down; colors: ["#123456", "#654321"] }
            GradientStroke { width: parent.across; height: parent.down; colors: ["#123456", "#654321"]; positions: [0, 1] }
            Meter { width: parent.across; height: parent.down; fraction: 0.5 }
            DropShadow { width: parent.across; height: parent.down; color: "black"; blur: 4 }
            Sparkline { width: parent.across; height: parent.down; values: [1, 3, 2]; color: "red" }
            StackedTrack { width: parent.across; height: parent.down; trackColor: "grey" }
            CornerCover { width: parent.across; height: parent.down; backdrop: "white"; radius: 4 }
        }
    }

    // A chart tooltip as the charts fill it: a short title, then rows whose
    // label and value may need more room than the title.
    Component {
        id: chartTooltip
        ChartTooltip {
            id: tip
            property string title
            property var rows: []
            centre: Qt.point(400, 300)
            Text { objectName: "tipTitle"; text: tip.title; font.pixelSize: 10 }
            Repeater {
                model: tip.rows
                ChartTooltipRow {
                    required property var modelData
                    objectName: "tipRow"
                    width: tip.contentWidth
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }

    function find(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }

    function findAll(item, name, out) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) out.push(c)
            findAll(c, name, out)
        }
        return out
    }

    TestCase {
        name: "Components"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        function test_cardHeaderInfoOverlaps() {
            var info = find(cardHeader, "headerInfo")
            var title = find(cardHeader, "headerTitle")
            var row = find(cardHeader, "titleRow")
            var top = info.mapToItem(row, 0, 0)
            compare(info.height, 24)
            // Overlapping 4 pt above and below: the row is only as tall as its tallest other child.
            compare(row.height, Math.max(title.height, 16))
            compare(info.parent.height, 16)
            compare(top.y, info.parent.y - 4)
            // 12 pt under the header.
            compare(cardHeader.height, cardHeader.children[0].height + 12)
            compare(plainHeader.height, find(plainHeader, "headerTitle").height + 12)
            verify(!find(plainHeader, "headerSubtitle").visible)
        }

        function test_headerFetchLineSprings() {
            var slot = find(plainHeader, "headerFetchSlot")
            var title = find(plainHeader, "headerTitle")
            var titleX = title.x
            verify(!slot.visible)
            plainHeader.fetch = {fraction: 0.5, label: "Reading"}
            verify(slot.visible)
            verify(slot.width < find(plainHeader, "headerFetch").width + 4, "the line springs in")
            var line = find(plainHeader, "headerFetch")
            tryVerify(function() { return line.width > 18 && slot.width === line.width + 4 })
            tryCompare(slot, "opacity", 1)
            compare(title.x, titleX)
            plainHeader.fetch = null
            tryCompare(slot, "visible", false)
            compare(title.x, titleX)
            // The spring settles within 0.1 % (0.25 s response, 0.85 damping: about 0.37 s).
            verify(Spring.headerMs > 300 && Spring.headerMs < 450, Spring.headerMs)
            verify(Spring.progressMs > Spring.headerMs)
        }

        // Wrapped just after a figure, the subtitle takes the figure to the
        // next line with its unit rather than leave the unit alone there.
        function test_aWrappedSubtitleKeepsEachFigureWithItsUnit() {
            var sub = find(figureHeader, "headerSubtitle")
            var textColumn = find(figureHeader, "headerText")
            metrics.font = sub.font
            metrics.text = "Used 742 GB, +31.0"
            var upToFigure = metrics.advanceWidth
            metrics.text = "Used 742 GB, +31.0 GB"
            var withUnit = metrics.advanceWidth
            metrics.text = "+31.0 GB today"
            verify(metrics.advanceWidth < upToFigure - 2)
            figureHeader.width = 400
            waitForItemPolished(figureHeader.children[0])
            figureHeader.width = 400 - textColumn.width + (upToFigure + withUnit) / 2
            waitForItemPolished(figureHeader.children[0])
            verify(textColumn.width > upToFigure && textColumn.width < withUnit, textColumn.width)
            compare(sub.lineCount, 2)
            verify(sub.contentWidth < upToFigure - 1, "a line ends between 31.0 and its unit")
        }

        function test_pageSubtitleWrapsAt560() {
            var sub = find(viewHeader, "headerSubtitle")
            compare(sub.width, 560)
            verify(sub.lineCount > 1)
            verify(!find(bareViewHeader, "headerSubtitle").visible)
            compare(bareViewHeader.height, find(bareViewHeader, "titleRow").height)
        }

        function test_statTile() {
            compare(find(statTile, "statLabel").text, "FILES SCANNED")
            var value = find(statTile, "statValue")
            compare(value.lineCount, 1)
            verify(value.truncated)
            compare(value.mapToItem(statTile, 0, 0).x, 12)
            compare(value.mapToItem(statTile, 0, 0).y, 10 + find(statTile, "statLabel").height + 2)
        }

        function test_swatchRadius() {
            compare(swatchSmall.radius, 2.5)
            compare(swatchTen.radius, 3)
            compare(emptyLegend.width, 0)
        }

        function test_segmentedControl() {
            var segments = findAll(segmented, "segment", [])
            compare(segments.length, 3)
            compare(segments[2].opacity, 0.45)
            compare(segments[0].opacity, 1)
            var writes = 0
            var count = function() { writes += 1 }
            segmented.activated.connect(count)
            mouseClick(segments[0])
            compare(writes, 1, "pressing the selected segment writes again")
            compare(segmented.selection, "a")
            mouseClick(segments[2])
            compare(writes, 1, "a disabled segment ignores presses")
            compare(segmented.selection, "a")
            mouseClick(segments[1])
            compare(segmented.selection, "b")
            verify(segments[1].isSelected)
            segmented.selection = "nothing"
            for (var i = 0; i < segments.length; ++i) verify(!segments[i].isSelected)
            segmented.activated.disconnect(count)
            segmented.selection = "a"
        }

        function test_checkboxGlyph() {
            compare(glyphBoth.symbol, "checkmark")
            compare(glyphMixed.symbol, "minus")
            compare(glyphOff.symbol, "")
            compare(glyphBoth.width, 16)
            verify(!checkbox.checked)
            mouseClick(checkbox)
            verify(checkbox.checked)
            mouseClick(checkbox)
            verify(!checkbox.checked)
        }

        function test_initialTile() {
            compare(tileEmpty.stableIndexOf("", 12), 5)
            compare(tileEmpty.stableIndexOf("abc", 12), 3)
            compare(tileEmpty.stableIndexOf("abc", 1), 0)
            compare(tileEmpty.stableIndexOf("abc", 0), 0)
            compare(tileEmpty.letter, "?")
            compare(tileAccent.letter, "E\u0301")
            compare(tileEmpty.tileColor, tileAccent.tileColor, "the seed picks the colour")
        }

        function test_fetchText_data() {
            return [
                {tag: "no fraction", fraction: undefined, text: "Reading"},
                {tag: "zero", fraction: 0, text: "Reading 0%"},
                {tag: "almost", fraction: 0.999, text: "Reading 99%"},
                {tag: "whole", fraction: 1.0, text: "Reading 100%"},
                {tag: "over", fraction: 1.5, text: "Reading 150%"},
                {tag: "nan", fraction: NaN, text: "Reading 0%"},
                {tag: "infinite", fraction: Infinity, text: "Reading 0%"},
                {tag: "negative infinite", fraction: -Infinity, text: "Reading 0%"},
                {tag: "huge", fraction: 1e20, text: "Reading 1000000%"},
                {tag: "negative", fraction: -0.5, text: "Reading 0%"},
            ]
        }

        function test_fetchText(data) {
            compare(Percent.fetchText("Reading", data.fraction), data.text)
        }

        function test_scanTimeShort_data() {
            return [
                {tag: "0", seconds: 0, text: "<1 min"},
                {tag: "44", seconds: 44, text: "<1 min"},
                {tag: "45", seconds: 45, text: "1 min"},
                {tag: "89", seconds: 89, text: "1 min"},
                {tag: "90", seconds: 90, text: "2 min"},
                {tag: "3539", seconds: 3539, text: "59 min"},
                {tag: "3570", seconds: 3570, text: "1 h"},
                {tag: "5340", seconds: 5340, text: "1 h 25 min"},
                {tag: "7200", seconds: 7200, text: "2 h"},
                {tag: "nan", seconds: NaN, text: "<1 min"},
            ]
        }

        function test_scanTimeShort(data) {
            compare(ScanTimeFormat.shortForm(data.seconds), data.text)
        }

        function test_skeletonRows() {
            var rows = findAll(skeleton, "skeletonRow", [])
            compare(rows.length, 5)
            var widths = []
            for (var i = 0; i < rows.length; ++i) {
                compare(rows[i].height, 26)
                widths.push(find(rows[i], "skeletonBar").width)
            }
            compare(widths, [320, 260, 300, 220, 320])
            compare(skeleton.height, 130)
        }

        function test_wrapLayout() {
            var sizes = [[40, 20], [40, 20], [40, 20]]
            compare(wrap.measureSizes(sizes, 8, 6, 136), Qt.size(136, 20))
            compare(wrap.measureSizes(sizes, 8, 6, 135), Qt.size(88, 46))
            compare(wrap.measureSizes([[40, 20], [40, 14]], 8, 6, 60), Qt.size(40, 40))
            compare(wrap.measureSizes([[200, 20]], 8, 6, 100), Qt.size(100, 20))
            compare(wrap.measureSizes([], 8, 6, 100), Qt.size(0, 0))
            compare(wrap.measureSizes(sizes, 8, 6, -1), Qt.size(136, 20))
            // The item itself: 135 wide, the third child starts a second line.
            tryCompare(wrap, "implicitHeight", 40)
            compare(wrapThird.x, 0)
            compare(wrapThird.y, 26)
            // The Repeater and a hidden child take no place: three fit in 136.
            tryCompare(repeatedWrap, "implicitHeight", 20)
            compare(wrapRepeater.itemAt(0).x, 0)
            compare(wrapRepeater.itemAt(2).x, 96)
            compare(wrapRepeater.itemAt(2).y, 0)
        }

        function test_sectionPage() {
            var col = sectionPage.column
            compare(col.y, 22)
            compare(col.width, 500)
            compare(col.x, (sectionPage.width - 500) / 2)
            compare(col.spacing, 16)
            sectionPage.width = 400
            compare(col.width, 400 - 52)
            compare(col.x, 26)
            sectionPage.width = 900
        }

        function test_progressPill() {
            // The estimate is read on the shared clock, frozen where the report came.
            const at = 800000000
            Motion.freeze(at)
            toolbarWorld.beginLive()
            verify(!find(pill, "pillBar").visible, "a scan at 0 % has no bar")
            compare(find(pill, "pillPercent").text, "0%")
            toolbarWorld.reportLive(1, 0.424, 600, at)
            compare(find(pill, "pillPercent").text, "42%")
            verify(find(pill, "pillTimeLeft").visible)
            compare(find(pill, "pillTimeLeftText").text, "10 min")
            compare(pill.help, "Scanning: Sorting. Click to see progress.")
            compare(pill.accessibleLabel, "Scan 42 percent, Sorting")
            toolbarWorld.finishLive()
            verify(!find(pill, "pillTimeLeft").visible)
            compare(find(pill, "pillPercent").text, "100%")
            compare(find(pill, "pillBar").width, pill.width)

            toolbarWorld.beginLive()
            compare(find(pill, "pillBar").width, 0)
            toolbarWorld.reportLive(1, 0.999, undefined, at)
            verify(!find(pill, "pillTimeLeft").visible, "no estimate, no time left")
            compare(find(pill, "pillPercent").text, "99%")
            Motion.resume()

            toolbarWorld.selectTab(3)
            tabSpy.clear()
            mouseClick(pill)
            compare(toolbarWorld.state.selectedTab, 0)
            mouseClick(pill)
            compare(toolbarWorld.state.selectedTab, 0)
            compare(tabSpy.count, 1, "a click on the Overview changes nothing")
        }

        function test_aChartTooltipHoldsItsWidestRow_data() {
            return [
                {tag: "a row wider than the title", title: "Mar 12", minimumWidth: 0,
                 rows: [{label: "Added", value: "170.0 MB"}, {label: "Developer Caches", value: "120.0 MB"}]},
                {tag: "a title wider than the rows", title: "Mar 12, 2026 \u00b7 inside range, every category",
                 minimumWidth: 0, rows: [{label: "Added", value: "1 B"}]},
                {tag: "the minimum width wider than both", title: "Mar 12", minimumWidth: 300,
                 rows: [{label: "Media", value: "30.00 MB"}]},
                {tag: "the day's tooltip at its minimum width", title: "Mar 12, 2026 \u00b7 inside range",
                 minimumWidth: 150,
                 rows: [{label: "Added", value: "170.0 MB"}, {label: "Developer Caches", value: "120.0 MB"},
                        {label: "Media", value: "30.00 MB"}]},
            ]
        }

        function test_aChartTooltipHoldsItsWidestRow(data) {
            const tip = createTemporaryObject(chartTooltip, root,
                                              {title: data.title, rows: data.rows, minimumWidth: data.minimumWidth})
            verify(tip)
            const title = find(tip, "tipTitle")
            const rows = findAll(tip, "tipRow", [])
            compare(rows.length, data.rows.length)
            let widest = title.implicitWidth
            for (const row of rows) widest = Math.max(widest, row.implicitWidth)
            // The card is the widest child or the minimum, in whole points, with 10 at each side.
            compare(tip.width, Math.ceil(Math.max(data.minimumWidth, widest)) + 20)
            for (const row of rows) {
                // Every row gets the room its label, the 12-point gap and its value need,
                // and its value ends 10 inside the card's right edge.
                verify(row.width >= row.implicitWidth, row.width + " < " + row.implicitWidth)
                const value = find(row, "value")
                const end = value.mapToItem(tip, value.width, 0).x
                compare(end, tip.width - 10)
            }
            // Still centred on its point.
            compare(tip.x + tip.width / 2, 400)
        }

        function test_subPixelItemsPaintNothing_data() {
            return [
                {tag: "narrow", across: 0.4, down: 20},
                {tag: "low", across: 20, down: 0.3},
                {tag: "half a pixel each way", across: 0.5, down: 0.5},
            ]
        }

        function test_subPixelItemsPaintNothing(data) {
            failOnWarning(/QPainter/)
            const row = createTemporaryObject(slivers, root, {across: data.across, down: data.down})
            verify(row)
            waitForRendering(row)
            // And from nothing to a whole pixel and back, as a springing width does.
            row.across = 1.2
            waitForRendering(row)
            row.across = data.across
            waitForRendering(row)
        }
    }
}
