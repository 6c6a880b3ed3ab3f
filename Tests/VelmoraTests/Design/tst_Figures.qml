// Key-figure tiles, rolling byte figures and card entrances on the frozen
// motion clock: the first roll inside the cascade (0 B for 0.25 s, then a
// 0.9 s ease-out), a change mid-roll going on from the figure shown, the
// final figure at once outside the cascade or under reduce motion, later
// changes over 0.6 s or at once; the cascade flag seen two items below the
// page and not outside it; the entrance delays; the tiles' caption row,
// info button and hero look.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 600
    height: 400

    // The page that opens its cascade window, with a figure two items below it.
    Component {
        id: pageComponent
        Item {
            property alias figure: figure
            property alias card: card
            property alias cascade: cascade
            OverviewCascade.active: true
            Item {
                Rectangle {
                    id: card
                    width: 200
                    height: 80
                    CascadeIn { id: cascade; index: 3 }
                    CountUpBytes { id: figure; bytes: 12345678901 }
                }
            }
        }
    }
    Component {
        id: outsideComponent
        Item {
            property alias figure: figure
            property alias cascade: cascade
            Rectangle {
                width: 200
                height: 80
                CascadeIn { id: cascade; index: 3 }
                CountUpBytes { id: figure; bytes: 12345678901 }
            }
        }
    }
    Component {
        id: tileComponent
        Row {
            property alias plain: plain
            property alias hero: hero
            property alias bare: bare
            property alias captioned: captioned
            KPITile { id: plain; width: 180; label: "Reclaims"; info: "Runs logged."; KPIValue { text: "4" } }
            KPITile { id: hero; width: 180; hero: true; label: "Total"; KPIValue { isBytes: true; bytes: 2000 } }
            KPITile { id: bare; width: 180; KPIValue { text: "7" } }
            KPITile { id: captioned; width: 180; label: "Failed items"; KPIValue { text: "0" } }
        }
    }

    TestCase {
        name: "Figures"
        when: windowShown

        function init() {
            Motion.freeze(100)
            Motion.reduceMotion = false
        }
        function cleanup() {
            Motion.reduceMotion = true
        }

        function test_theFirstRollInsideTheCascade() {
            const page = createTemporaryObject(pageComponent, root)
            const figure = page.figure
            compare(figure.text, "0 B")
            Motion.advance(0.24)
            compare(figure.text, "0 B")
            Motion.advance(0.01 + 0.45)
            verify(figure.shown > 12345678901 * 0.5 && figure.shown < 12345678901)
            Motion.advance(0.45)
            compare(figure.text, "12.35 GB")
            compare(figure.Accessible.name, "12.35 GB")
        }

        function test_aChangeMidRollGoesOnFromTheShownFigure() {
            const page = createTemporaryObject(pageComponent, root)
            const figure = page.figure
            Motion.advance(0.25 + 0.3)
            const shownThen = figure.shown
            verify(shownThen > 0 && shownThen < 12345678901)
            figure.bytes = 1000
            compare(figure.shown, shownThen)
            Motion.advance(0.3)
            verify(figure.shown < shownThen && figure.shown > 1000)
            Motion.advance(0.3)
            compare(figure.text, "1.00 KB")
        }

        function test_outsideTheCascadeOrWithReducedMotion() {
            const outside = createTemporaryObject(outsideComponent, root)
            compare(outside.figure.text, "12.35 GB")
            outside.figure.bytes = 2000
            Motion.advance(0.3)
            verify(outside.figure.shown > 2000 && outside.figure.shown < 12345678901)
            Motion.advance(0.3)
            compare(outside.figure.text, "2.00 KB")

            Motion.reduceMotion = true
            const reduced = createTemporaryObject(pageComponent, root)
            compare(reduced.figure.text, "12.35 GB")
            reduced.figure.bytes = 3000
            compare(reduced.figure.text, "3.00 KB")
        }

        function test_theTickerText() {
            compare(CountUp.tickerText(-2.5, 0), "-3 B")
            compare(CountUp.tickerText(NaN, 4000), "4.00 KB")
            verify(CountUp.tickerText(1e300, 0).length > 0)
            compare(CountUp.tickerText(1e300, 0), CountUp.tickerText(9.3e18, 0))
        }

        function test_theFlagReachesDownButNotOutside() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page.figure.cascading)
            const outside = createTemporaryObject(outsideComponent, root)
            verify(!outside.figure.cascading)
            compare(outside.cascade.progress, 1)
        }

        function test_entrances() {
            compare(Cascade.delayOf(0, false), 0.18)
            compare(Cascade.delayOf(1, false), 0.23)
            compare(Cascade.delayOf(2, false), 0.28)
            compare(Cascade.delayOf(3, false), 0.33)
            fuzzyCompare(Cascade.delayOf(1, true), 0.03, 1e-9)
            fuzzyCompare(Cascade.delayOf(3, true), 0.09, 1e-9)

            const page = createTemporaryObject(pageComponent, root)
            compare(page.card.opacity, 0)
            Motion.advance(0.32)
            compare(page.card.opacity, 0)
            Motion.advance(2)
            fuzzyCompare(page.card.opacity, 1, 0.001)

            Motion.reduceMotion = true
            const reduced = createTemporaryObject(pageComponent, root)
            compare(reduced.card.opacity, 0)
            Motion.advance(0.09 + 0.25)
            compare(reduced.card.opacity, 1)
        }

        function test_tiles() {
            const row = createTemporaryObject(tileComponent, root)
            verify(!row.bare.captionRow.visible)
            compare(findChild(row.bare, "tileContent").y, 0)
            verify(findChild(row.plain, "tileInfo").visible)
            compare(findChild(row.plain, "tileInfo").help, "About Reclaims")
            compare(findChild(row.plain, "tileInfo").paragraphs, ["Runs logged."])
            compare(findChild(row.plain, "tileInfo").title, "")
            verify(!findChild(row.plain, "accentGlow").visible)
            compare(row.plain.border.color, Theme.colors.line)
            verify(findChild(row.hero, "accentGlow").visible)
            verify(findChild(row.hero, "brandGlow").visible)
            verify(row.hero.border.color !== Theme.colors.line)
            compare(findChild(row.hero, "kpiBytes").text, "2.00 KB")
        }

        // Tiles side by side show their figures on one line: an info button
        // beside a caption neither lowers the figure nor makes the tile taller.
        function test_anInfoButtonKeepsTheFigureInLine() {
            const row = createTemporaryObject(tileComponent, root)
            compare(findChild(row.plain, "tileContent").y, findChild(row.captioned, "tileContent").y)
            compare(row.plain.implicitHeight, row.captioned.implicitHeight)
            compare(row.plain.captionRow.height, findChild(row.plain, "caption").implicitHeight)
        }
    }
}
