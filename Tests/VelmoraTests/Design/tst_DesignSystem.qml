// The design system's controls with animations off and a frozen clock:
// hover, press and disabled looks of the buttons, row hover, pill metrics
// and the info popover.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 600
    height: 520

    Column {
        x: 20; y: 20
        spacing: 10
        PrimaryButton { id: primary; text: "Reclaim" }
        PrimaryButton { id: primaryOff; text: "Reclaim"; enabled: false }
        SecondaryButton { id: secondary; text: "Cancel" }
        SecondaryButton { id: secondaryOff; text: "Cancel"; enabled: false }
        Row {
            spacing: 10
            PrimaryButton { id: primarySymbol; text: "Quick Scan"; symbol: "bolt.fill" }
            SecondaryButton { id: secondarySymbol; text: "Review"; symbol: "chevron.right"; symbolTrailing: true }
        }
        RowButton {
            id: row
            width: 300; height: 30
            Text { id: rowText; text: "A row"; color: row.rowHovered ? "white" : "grey" }
        }
        Pill { id: pill; text: "auto"; tone: "ok" }
        InfoButton { id: info; help: "What this means"; title: "Title"; paragraphs: ["First.", "", "Second one."] }
        Row {
            spacing: 4
            LedgerLoader { id: inlineLoader; size: "inline" }
            LedgerLoader { id: sectionLoader; size: "section" }
            LedgerLoader { id: sectionLoader2; size: "section" }
            LedgerProgressMark { id: progress; size: 40; phaseIndex: 4 }
            ShimmerBlock { id: shimmerBlock; width: 100; height: 12 }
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

    TestCase {
        name: "DesignSystem"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
            mouseMove(root, 590, 390)
        }

        function test_hoverAndPress() {
            mouseMove(primary, primary.width / 2, primary.height / 2)
            tryCompare(primary, "hovering", true)
            compare(primary.hoverLevel, 1)
            compare(find(primary, "plate").brightness.toFixed(2), "0.06")
            compare(find(primary, "shadow").color.a.toFixed(2), "0.55")
            compare(find(primary, "shadow").blur, 10)
            compare(find(primary, "highlight").colors[0].a.toFixed(2), "0.32")
            mousePress(primary, primary.width / 2, primary.height / 2)
            compare(primary.transform[0].y, 1)
            mouseRelease(primary, primary.width / 2, primary.height / 2)
            compare(primary.transform[0].y, 0)
            mouseMove(root, 590, 390)
            tryCompare(primary, "hovering", false)
        }

        // The drawn pixels of a symbol image, and whether each has the colour.
        function drawnPixels(image, color) {
            var grabbed = grabImage(image)
            var drawn = 0
            var tinted = 0
            for (var x = 0; x < grabbed.width; ++x) {
                for (var y = 0; y < grabbed.height; ++y) {
                    var pixel = grabbed.pixel(x, y)
                    if (pixel.a < 0.99) continue
                    drawn += 1
                    if (Math.abs(pixel.r - color.r) < 0.02 && Math.abs(pixel.g - color.g) < 0.02
                            && Math.abs(pixel.b - color.b) < 0.02) tinted += 1
                }
            }
            return { drawn: drawn, tinted: tinted }
        }

        function test_symbolsBesideTheText() {
            // Without a symbol the label is the text alone, as before.
            verify(!find(primary, "buttonSymbol").visible)
            compare(primary.width, find(primary, "buttonText").implicitWidth + 24)

            // Leading: the symbol, 6 pt, the text; the button grows by both.
            var symbol = find(primarySymbol, "buttonSymbol")
            var text = find(primarySymbol, "buttonText")
            verify(symbol.visible)
            tryCompare(symbol, "status", Image.Ready)
            compare(symbol.width, 13)
            compare(primarySymbol.width, text.implicitWidth + 13 + 6 + 24)
            var symbolX = symbol.mapToItem(primarySymbol, 0, 0).x
            var textX = text.mapToItem(primarySymbol, 0, 0).x
            compare(symbolX, 12)
            compare(textX, 12 + 13 + 6)
            // Tinted as the text: every drawn pixel of the bolt is white.
            var white = drawnPixels(symbol, Qt.color("white"))
            verify(white.drawn > 10, "the bolt is drawn")
            compare(white.tinted, white.drawn)

            // Trailing, in the secondary button's text colour.
            symbol = find(secondarySymbol, "buttonSymbol")
            text = find(secondarySymbol, "buttonText")
            tryCompare(symbol, "status", Image.Ready)
            verify(symbol.mapToItem(secondarySymbol, 0, 0).x > text.mapToItem(secondarySymbol, 0, 0).x + text.width)
            var fg = drawnPixels(symbol, Theme.colors.fg)
            verify(fg.drawn > 5, "the chevron is drawn")
            compare(fg.tinted, fg.drawn)

        }

        function test_disabledLooks() {
            compare(primaryOff.opacity, 0.55)
            compare(secondaryOff.opacity, 0.5)
            mousePress(primaryOff, 5, 5)
            compare(primaryOff.transform[0].y, 0)
            mouseRelease(primaryOff, 5, 5)
            compare(find(primaryOff, "plate").brightness, 0)
            compare(find(primaryOff, "shadow").color.a, 0)
            // Under the pointer a disabled button keeps no lift and no shadow,
            // but its top highlight still rises.
            mouseMove(primaryOff, 5, 5)
            tryCompare(primaryOff, "hovering", true)
            compare(find(primaryOff, "plate").brightness, 0)
            compare(find(primaryOff, "shadow").color.a, 0)
            compare(find(primaryOff, "highlight").colors[0].a.toFixed(2), "0.32")
            compare(find(primary, "shadow").color.a.toFixed(2), "0.40")
            compare(find(primary, "shadow").blur, 8)
        }

        function test_hoverAnimationFollowsReduceMotion() {
            // The Behavior animates only with motion allowed.
            Motion.reduceMotion = false
            mouseMove(secondary, 5, 5)
            tryCompare(secondary, "hovering", true)
            verify(secondary.hoverLevel < 1)
            tryCompare(secondary, "hoverLevel", 1, 1000)
            Motion.reduceMotion = true
            mouseMove(root, 590, 390)
            compare(secondary.hoverLevel, 0)
        }

        function test_rowHoveredInsideAndOutside() {
            mouseMove(row, 150, 15)
            tryCompare(row, "rowHovered", true)
            compare(rowText.color, Qt.color("white"))
            mouseMove(root, 590, 390)
            tryCompare(row, "rowHovered", false)
            compare(rowText.color, Qt.color("grey"))
        }

        function test_pillMetrics() {
            compare(pill.height, 17)
            compare(pill.width, find(pill, "pillContent").implicitWidth + 14)
        }

        function test_loadersRunFromTheSharedClock() {
            Motion.reduceMotion = false
            compare(inlineLoader.width, 14)
            compare(sectionLoader.width, 28)
            // An inline loader draws its grey tiles light; the others in the unlit tone.
            compare(inlineLoader.tileColor(5), Qt.rgba(1, 1, 1, 0.35))
            compare(sectionLoader.tileColor(5), Qt.rgba(46 / 255, 46 / 255, 54 / 255, 1))
            // Two loaders show the same frame at the same instant.
            Motion.freeze(0.432)
            compare(sectionLoader.tileLit(0), 1)
            verify(sectionLoader.tileLit(4) > 0 && sectionLoader.tileLit(4) < 1)
            compare(sectionLoader2.tileLit(4), sectionLoader.tileLit(4))
            Motion.advance(2.4)
            fuzzyCompare(sectionLoader.tileLit(4), sectionLoader2.tileLit(4), 1e-9)
            // Reduce motion: the resting mark, f and g hidden.
            Motion.reduceMotion = true
            compare(sectionLoader.tileLit(2), 1)
            compare(sectionLoader.tileOpacity(5), 0)
        }

        function test_progressMarkAnimatesAChangeOfPhase() {
            Motion.reduceMotion = false
            Motion.freeze(100)
            progress.loading = false
            progress.phaseIndex = 4
            Motion.advance(1)
            verify(!progress.animating)
            verify(!progress.running)
            compare(progress.accessibleValue, "Phase 5 of 5")
            progress.phaseIndex = 5
            verify(progress.animating)
            verify(progress.running)
            Motion.advance(0.2)
            // Tile e on its way up, f and g on their way out.
            verify(progress.tileLit(2) > 0.5 && progress.tileLit(2) < 1)
            verify(progress.tileOpacity(5) > 0 && progress.tileOpacity(5) < 1)
            Motion.advance(0.3)
            // The change is over and, complete, the mark needs no more frames.
            verify(!progress.animating)
            verify(!progress.running)
            compare(progress.tileLit(2), 1)
            compare(progress.tileOpacity(5), 0)
            compare(progress.accessibleValue, "Complete")
            // Loading below phase 5 breathes, unless motion is reduced.
            progress.phaseIndex = 2
            Motion.advance(1)
            progress.loading = true
            verify(progress.running)
            progress.reduceMotionOverride = true
            verify(!progress.running)
            compare(progress.tileLit(3), 0.5)
            progress.reduceMotionOverride = undefined
            progress.loading = false
        }

        function test_shimmerStandsStillWithReduceMotion() {
            Motion.reduceMotion = false
            Motion.freeze(0)
            fuzzyCompare(shimmerBlock.position, 1.2, 1e-9)
            Motion.advance(0.8)
            fuzzyCompare(shimmerBlock.position, 0, 1e-3)
            Motion.reduceMotion = true
            compare(shimmerBlock.position, 0)
            Motion.advance(0.3)
            compare(shimmerBlock.position, 0)
        }

        function test_infoPopover() {
            mouseClick(info)
            tryCompare(info.popover, "opened", true)
            compare(info.popover.width, 300)
            compare(info.popover.availableWidth, 272)
            compare(info.popover.shownParagraphs, ["First.", "Second one."])
            // Centred under a button near the window's left edge it would start
            // outside the window: it is pushed in, and its arrow follows the button.
            const left = info.mapToItem(root, 0, 0).x + info.popover.x
            compare(left, 8)
            compare(info.popover.arrowX, info.width / 2 - info.popover.x)
            mouseClick(info)
            tryCompare(info.popover, "visible", false)
        }
    }
}
