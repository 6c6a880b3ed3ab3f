// The Overview's result cards on the page over a real application state: the
// hero's two layouts, "Review & reclaim" while a cleanup runs, the
// incomplete-scan banner and its Quick Scan, the distribution's hover and
// clicks, the bar cards' buttons, skeletons and empty texts, and a bar row's
// hover.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 1400

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: pageComponent; OverviewView { anchors.fill: parent } }

    TestCase {
        name: "OverviewCards"
        when: windowShown

        property var toolbar: null
        property var world: null

        function init() { root.width = 1100 }

        // A page over a world of its own, filled with the scene.
        function page(scene) {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            world.fill(scene)
            const view = createTemporaryObject(pageComponent, root, { "appState": toolbar.state })
            waitForRendering(view)
            return view
        }

        function test_theHeroWideAndNarrow() {
            const view = page("banner")
            const hero = findChild(view, "overviewHero")
            verify(hero.wide)
            compare(findChild(hero, "reclaimColumn").width, 370)
            compare(findChild(hero, "heroDivider").width, 1)
            verify(findChild(hero, "heroBanner").visible)
            verify(findChild(hero, "reviewAndReclaim").visible)
            compare(findChild(hero, "usedText").text, "355 GB")
            compare(findChild(hero, "capacityText").text, "of 500 GB, 25 GB reserved for the administrator")

            root.width = 900
            waitForRendering(view)
            verify(!hero.wide)
            const disk = findChild(hero, "diskColumn")
            const divider = findChild(hero, "heroDivider")
            const reclaim = findChild(hero, "reclaimColumn")
            compare(divider.height, 1)
            compare(divider.width, disk.width)
            compare(divider.y - (disk.y + disk.height), 18)
            compare(reclaim.y - (divider.y + divider.height), 18)
        }

        function test_theCalmHeroAndTheMissingDrive() {
            const view = page("calm")
            const hero = findChild(view, "overviewHero")
            verify(findChild(hero, "heroCalm").visible)
            verify(!findChild(hero, "reviewAndReclaim").visible)
            compare(findChild(hero, "safeShortText").text, "600 MB safe to reclaim")
            verify(!findChild(hero, "unusedLink").visible)

            const drive = page("drive")
            const other = findChild(drive, "overviewHero")
            compare(findChild(other, "noVolumeText").text, "Drive not connected")
            verify(!findChild(other, "usageBar").visible)
        }

        // Right after launch the caches are not read yet: the hero does not
        // claim there is nothing to do until they are.
        function test_theHeroReadsBeforeItSaysNothingUrgent() {
            const view = page("loading")
            const hero = findChild(view, "overviewHero")
            verify(!findChild(hero, "calmRow").visible)
            const reading = findChild(hero, "heroReading")
            verify(reading.visible)
            compare(reading.text, "Reading")
            world.arrive()
            waitForRendering(view)
            verify(!reading.visible)
            verify(findChild(hero, "reviewAndReclaim").visible)
        }

        function test_reviewAndReclaimWhileACleanupRunsReopensItsSheet() {
            const view = page("banner")
            toolbar.reclaimWorking(1000, false)
            // The plan is built on the worker pool: the sheet opens when it lands.
            mouseClick(findChild(view, "reviewAndReclaim"))
            tryVerify(() => world.sheet() === "plan:5A1F0000-0000-4000-8000-0000000000A1", 10000)
            toolbar.clearReclaim()
            toolbar.clearSheet()
            mouseClick(findChild(view, "reviewAndReclaim"))
            tryVerify(() => world.sheet().startsWith("plan:"), 10000)
            verify(world.sheet() !== "plan:5A1F0000-0000-4000-8000-0000000000A1")
        }

        function test_theIncompleteBannerAndItsQuickScan() {
            const complete = page("banner")
            verify(!findChild(complete, "incompleteBanner").visible)
            const view = page("incomplete")
            const banner = findChild(view, "incompleteBanner")
            verify(banner.visible)
            mouseClick(findChild(banner, "incompleteQuickScan"))
            tryVerify(function() { return toolbar.state.isScanning || toolbar.scanEnded() && toolbar.scanKind() !== "" })
            compare(toolbar.scanKind(), "Quick scan")
            tryVerify(function() { return toolbar.scanEnded() }, 60000)
        }

        function test_theDistributionsHoverAndClicks() {
            const view = page("banner")
            const card = findChild(view, "distributionCard")
            const apps = findChild(card, "segment_Apps")
            const media = findChild(card, "segment_Media")
            const docs = findChild(card, "segment_Documents")
            mouseMove(apps, 2, 7)
            compare(card.hoveredSegment, "Apps")
            // Straight from one segment to the next keeps the next.
            mouseMove(media, 2, 7)
            compare(card.hoveredSegment, "Media")
            compare(media.opacity, 1)
            compare(apps.opacity, 0.55)
            compare(docs.opacity, 0.55)
            mouseMove(card, card.width / 2, card.height - 4)
            compare(card.hoveredSegment, "")

            mouseClick(media, 2, 7)
            compare(world.sheet(), "category:Media")
            toolbar.clearSheet()
            mouseClick(findChild(card, "row_Media"))
            compare(world.sheet(), "category:Media")
        }

        // The card is made before the scan's categories arrive, as right
        // after launch: the bar, its segments and the rows follow them.
        function test_theDistributionFollowsCategoriesThatArriveLater_data() {
            return [{ tag: "while loading", scene: "loading" }, { tag: "before loading", scene: "empty" }]
        }
        function test_theDistributionFollowsCategoriesThatArriveLater(data) {
            const view = page(data.scene)
            const card = findChild(view, "distributionCard")
            const bar = findChild(card, "stackBar")
            verify(!bar.visible)
            world.arrive()
            waitForRendering(view)
            verify(!findChild(card, "distributionEmpty").visible)
            verify(!findChild(card, "distributionSkeleton").visible)
            verify(bar.visible)
            verify(findChild(card, "row_Apps") !== null)
            // 280 GB in six segments 2 points apart: Apps 96 GB, Other 9 GB.
            const room = bar.width - 5 * 2
            verify(room > 0)
            fuzzyCompare(findChild(card, "segment_Apps").width, room * 96 / 280, 0.01)
            fuzzyCompare(findChild(card, "segment_Other").width, room * 9 / 280, 0.01)
        }

        function test_theBarCardsButtonsAndRows() {
            const view = page("banner")
            const apps = findChild(view, "topAppsCard")
            verify(findChild(apps, "bar_6") !== null)
            compare(findChild(apps, "bar_7"), null)
            mouseClick(findChild(apps, "bar_0"))
            compare(world.sheet(), "app:com.google.AndroidStudio")
            mouseClick(findChild(apps, "cardButton"))
            compare(world.selectedTab(), 9)
            const caches = findChild(view, "devCacheBarsCard")
            mouseClick(findChild(caches, "bar_1"))
            compare(world.selectedTab(), 10)
            toolbar.selectTab(0)
            mouseClick(findChild(caches, "cardButton"))
            compare(world.selectedTab(), 10)
        }

        function test_aRowsHoverBrightensItsTrack() {
            const view = page("banner")
            const row = findChild(findChild(view, "topAppsCard"), "bar_0")
            const value = findChild(row, "barValue")
            compare(value.color, Theme.colors.fg2)
            verify(!findChild(row, "barTrack").brighten)
            mouseMove(row, row.width / 2, row.height / 2)
            tryVerify(function() { return findChild(row, "barTrack").brighten })
            compare(value.color, Theme.colors.fg)
        }

        function test_skeletonsWhileLoadingAndEmptyTexts() {
            const loading = page("loading")
            verify(findChild(findChild(loading, "topAppsCard"), "barsSkeleton").visible)
            verify(findChild(findChild(loading, "devCacheBarsCard"), "barsSkeleton").visible)
            verify(findChild(findChild(loading, "distributionCard"), "distributionSkeleton").visible)
            verify(!findChild(findChild(loading, "distributionCard"), "distributionEmpty").visible)
            const empty = page("empty")
            verify(findChild(findChild(empty, "topAppsCard"), "barsEmpty").visible)
            compare(findChild(findChild(empty, "devCacheBarsCard"), "barsEmpty").text, "No developer caches detected.")
            verify(findChild(findChild(empty, "distributionCard"), "distributionEmpty").visible)
        }
    }
}
