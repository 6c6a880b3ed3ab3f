// The Dev Caches page over a real application state with scripted rows: the
// empty state, a running scan, skeleton rows while the rows are read again,
// the detector groups (the first row without a hairline, Docker rows never
// listed), a locked row's review, an unreadable protected list, and the
// model library (its duplicate pill and total, "Keep in", locked ticks,
// collapsing, the date column).
import QtQuick
import QtQuick.Window
import QtTest
import Velmora.Features.DevCaches
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: worldComponent; QuickCleanWorld {} }
    Component { id: viewComponent; DevCachesView { width: 1100; height: 900 } }
    Component { id: spyComponent; SignalSpy {} }
    Component { id: shellComponent; ShellWorld {} }
    // The main window at 1600 x 1000, its pages entering as the application's do.
    Component {
        id: windowComponent
        Window {
            property alias content: windowContent
            width: 1600
            height: 1000
            visible: true
            MainContentView { id: windowContent; anchors.fill: parent }
        }
    }

    TestCase {
        name: "DevCaches"
        when: windowShown

        property var toolbar: null
        property var world: null
        property var view: null

        function init() {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(worldComponent, root, { state: toolbar.state })
            view = createTemporaryObject(viewComponent, root, { appState: toolbar.state })
        }
        function find(item, name) {
            if (item.objectName === name) return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function findAll(item, name, into) {
            if (item.objectName === name) into.push(item)
            for (var i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
            return into
        }
        function shown(item) {
            for (var at = item; at; at = at.parent) if (!at.visible) return false
            return true
        }

        function test_noRowsShowTheEmptyStateUnderTheDockerPanel() {
            world.showRows(false)
            const header = find(view, "pageHeader")
            compare(header.subtitle, "Developer tool, agent and local model leftovers.")
            verify(find(view, "dockerPanel").visible)
            verify(shown(find(view, "contentEmpty")))
            compare(find(view, "contentEmpty").title, "No dev caches detected")
        }

        function test_aRunningScanShowsOnlyItsProgress() {
            world.showRows(true)
            toolbar.setRunning(0.4, 2)
            verify(shown(find(view, "scanInProgress")))
            verify(!find(view, "dockerPanel").visible)
            compare(findAll(view, "devCacheRow", []).filter(shown).length, 0)
        }

        function test_reReadingWithoutRowsShowsSkeletons() {
            world.showRows(false)
            world.setRefreshing(true, true)
            verify(shown(find(view, "contentSkeleton")))
            compare(find(view, "pageHeader").fetch.label, "Reading")
        }

        function test_groupsListEveryRowButDockers() {
            world.showRows(true)
            waitForRendering(view)
            const header = find(view, "pageHeader")
            compare(header.subtitle, "Found by 9 detectors.")
            const rows = findAll(view, "devCacheRow", []).filter(shown)
            compare(rows.length, 8)
            verify(rows.every(row => row.facts.path.indexOf("docker://") !== 0))
            // The largest group comes first, and its first row has no hairline.
            compare(rows[0].facts.path, world.home + "/.android/avd")
            compare(findAll(view, "rowHairline", []).filter(shown).length, 7)
            compare(findAll(view, "groupHeader", []).filter(shown).length, 8)
        }

        // The rows and the models above them arrive after the page was made;
        // the page still shows its title.
        function test_thePageOpensAtItsTop_data() {
            return [{ tag: "rows", models: false }, { tag: "rows and models", models: true }]
        }
        function test_thePageOpensAtItsTop(data) {
            if (data.models) world.showModels(true)
            else world.showRows(true)
            waitForRendering(view)
            compare(find(view, "pageHeader").mapToItem(view, 0, 0).y, 22)
        }

        // The first visit in a large window: the page is made by the window's
        // page area and rises in, and its rows and models arrive after it was
        // laid out; it opens at its top, its title in sight.
        function test_theFirstVisitInALargeWindowOpensAtTheTop_data() {
            return [{ tag: "rows", models: false, skeleton: false }, { tag: "rows and models", models: true, skeleton: false },
                    { tag: "rows after skeleton rows", models: false, skeleton: true },
                    { tag: "rows and models after skeleton rows", models: true, skeleton: true }]
        }
        function test_theFirstVisitInALargeWindowOpensAtTheTop(data) {
            const shell = createTemporaryObject(shellComponent, root, { appState: toolbar.state })
            const window = createTemporaryObject(windowComponent, root)
            window.content.shell = shell.shell
            window.content.appState = toolbar.state
            tryVerify(() => window.content.width === 1600)
            if (data.skeleton) world.setRefreshing(true, true)
            toolbar.selectTab(10)
            let page = null
            tryVerify(() => (page = find(window.content.pages, "page10")) !== null)
            const list = find(page, "devCachesList")
            waitForRendering(window.content)
            if (data.models) world.showModels(true)
            else world.showRows(true)
            if (data.skeleton) world.setRefreshing(false, false)
            tryVerify(() => list.count > 0)
            tryVerify(() => !window.content.pages.busy)  // the page's entrance ended
            waitForRendering(window.content)
            compare(list.contentY, list.originY - list.topMargin,
                    "contentY " + list.contentY + ", origin " + list.originY + ", content " + list.contentHeight
                    + " in " + list.height)
            compare(find(page, "pageHeader").mapToItem(list, 0, 0).y, 22)
            window.visible = false
        }

        function test_aLockedRowCannotBeReviewed() {
            world.showRows(true)
            waitForRendering(view)
            const rows = findAll(view, "devCacheRow", []).filter(shown)
            const gradle = rows.filter(row => row.facts.path === world.home + "/.gradle/caches")[0]
            verify(gradle.facts.locked)
            verify(!find(gradle, "rowReview").enabled)
            verify(gradle.facts.lockReason !== "")
            const npm = rows.filter(row => row.facts.path === world.home + "/.npm/_cacache")[0]
            verify(find(npm, "rowReview").enabled)
        }

        // An empty cache gives nothing back: no review is offered, and no
        // lock reason stands in as its tooltip.
        function test_anEmptyCacheCannotBeReviewed() {
            world.showRows(true)
            waitForRendering(view)
            const rows = findAll(view, "devCacheRow", []).filter(shown)
            const zero = rows.filter(row => row.facts.path === world.home + "/.cache/empty")[0]
            compare(zero.facts.bytes, 0)
            verify(!zero.facts.locked)
            verify(!find(zero, "rowReview").enabled)
            compare(zero.facts.lockReason, "")
            verify(find(zero, "rowInfo").enabled)
        }

        function test_groupHeadersAndRowInfo() {
            world.showRows(true)
            waitForRendering(view)
            const headers = findAll(view, "groupHeader", []).filter(shown)
            const zero = headers.filter(header => header.group.detectorName === "zero")[0]
            // A name the catalog does not know: the name itself, the package symbol, no info button.
            compare(find(zero, "groupName").text, "zero")
            compare(find(zero, "detectorIcon").systemImage, "shippingbox")
            verify(!find(zero, "groupInfo").visible)
            compare(find(zero, "groupCount").text, "1")
            const rows = findAll(view, "devCacheRow", []).filter(shown)
            // No note and no consequence: the placeholder keeps the buttons in place.
            const npm = rows.filter(row => row.facts.path === world.home + "/.npm/_cacache")[0]
            verify(!find(npm, "rowInfoButton").visible)
            compare(find(npm, "rowInfo").width, 24)
            const xcode = rows[0]
            verify(find(xcode, "rowInfoButton").visible)
            compare(find(npm, "rowReview").mapToItem(view, 0, 0).x, find(xcode, "rowReview").mapToItem(view, 0, 0).x)
        }
        // "Custom limit in Settings" in a tool group's bell asks the page for Settings, and
        // so does the Docker panel's bell (its card passes the request on: tst_DockerPanel).
        function test_theBellsCustomLimitAsksThePageForSettings() {
            world.showRows(true)
            waitForRendering(view)
            const spy = createTemporaryObject(spyComponent, root, { target: view, signalName: "settingsRequested" })
            const headers = findAll(view, "groupHeader", []).filter(shown)
            verify(headers.length > 1)
            for (let i = 0; i < 2; ++i) {
                const bell = find(headers[i], "watchRuleHeaderMenu")
                verify(bell && shown(bell), "bell " + i)
                bell.clicked()
                tryCompare(bell.menu, "opened", true)
                let entry = null
                for (let at = 0; at < bell.menu.count; ++at)
                    if (bell.menu.itemAt(at).text === "Custom limit in Settings") entry = bell.menu.itemAt(at)
                verify(entry, "bell " + i)
                mouseClick(entry, entry.width / 2, entry.height / 2)
                tryCompare(bell.menu, "opened", false)
                compare(spy.count, i + 1, "bell " + i)
            }
            find(view, "dockerPanel").settingsRequested()
            compare(spy.count, 3)
        }
        function test_anUnreadableProtectedListLocksEveryReview() {
            world.showRows(true)
            world.breakProtection()
            waitForRendering(view)
            const rows = findAll(view, "devCacheRow", []).filter(shown)
            compare(rows.length, 8)
            for (const row of rows) {
                verify(!find(row, "rowReview").enabled)
                compare(row.facts.lockReason, "Protected list unreadable")
                // Info and explain stay usable.
                verify(find(row, "rowInfo").enabled)
            }
        }

        function test_onlyModelRowsShowTheModelsWithoutTheContentCard() {
            world.showModels(false, [])
            waitForRendering(view)
            verify(shown(find(view, "dockerPanel")))
            verify(shown(find(view, "modelsSection")))
            verify(!find(view, "contentCard").visible)
            compare(findAll(view, "devCacheRow", []).filter(shown).length, 0)
        }

        function test_noScanShowsNoModelsSection() {
            world.showRows(false)
            verify(!find(view, "modelsSection").visible)
        }

        function modelRow(path) {
            return findAll(view, "modelRow", []).filter(shown).filter(row => row.entry.path === path)[0]
        }

        function test_theLibraryCountsSharedWeightsOnce() {
            world.showModels(true, [])
            waitForRendering(view)
            compare(find(view, "modelsCount").text, "4")
            compare(find(view, "modelsDuplicate").text, "4.00 GB duplicate")
            verify(find(view, "modelsDuplicate").visible)
            compare(find(view, "modelsTotal").text, "7.00 GB")
            const ollama = modelRow(world.modelPath("ollama"))
            compare(find(ollama, "duplicateLabel").text, "Also in Hugging Face")
            verify(!find(modelRow(world.modelPath("lmStudio")), "duplicateBadge").visible)
            verify(find(modelRow(world.modelPath("mlx")), "modelMLX").visible)
            // No probe found a date (the fixture's folders do not exist).
            compare(find(ollama, "modelDate").text, "-")
            compare(ollama.revealHelp, "Reveal in the file manager")
            // The columns: the date 96 wide, the size 76 wide.
            compare(find(ollama, "modelDate").width, 96)
            compare(find(ollama, "modelSize").width, 76)
        }

        function keepIn(row, title) {
            const badge = find(row, "duplicateBadge")
            mouseClick(badge)
            tryVerify(() => badge.menu.visible)
            let item = null
            for (let i = 0; i < badge.menu.count; ++i)
                if (badge.menu.itemAt(i).text === title) item = badge.menu.itemAt(i)
            verify(item !== null, title)
            item.triggered()
            badge.menu.close()
            wait(0)
        }

        function test_keepingOneCopyTicksTheOtherToolsCopies() {
            world.showModels(true, [])
            waitForRendering(view)
            const lm = modelRow(world.modelPath("lmStudio"))
            mouseClick(find(lm, "modelTick"))
            tryCompare(find(view, "modelsSelected"), "text", "1 selected")
            keepIn(modelRow(world.modelPath("ollama")), "Keep in Hugging Face")
            tryCompare(find(view, "modelsSelected"), "text", "2 selected")
            verify(modelRow(world.modelPath("ollama")).ticked)
            verify(!modelRow(world.modelPath("huggingFace")).ticked)
            // The tick outside the group stays.
            verify(modelRow(world.modelPath("lmStudio")).ticked)
            const menu = find(modelRow(world.modelPath("ollama")), "duplicateBadge").menu
            compare(menu.itemAt(0).text, "Keep one")
        }

        function test_lockedCopiesAreNeverTicked() {
            world.showModels(true, [world.modelPath("ollama")])
            waitForRendering(view)
            const ollama = modelRow(world.modelPath("ollama"))
            verify(ollama.locked)
            verify(find(ollama, "modelLock").visible)
            verify(!find(ollama, "modelTick").visible)
            keepIn(modelRow(world.modelPath("huggingFace")), "Keep in Hugging Face")
            verify(!find(view, "modelsSelectionBar").visible)
            // A click on a locked row changes nothing.
            mouseClick(modelRow(world.modelPath("ollama")), 300, 10)
            verify(!find(view, "modelsSelectionBar").visible)
        }

        function test_aLockedTickStillCountsAndCollapsingKeepsTheSelection() {
            world.showModels(true, [])
            waitForRendering(view)
            mouseClick(find(modelRow(world.modelPath("mlx")), "modelTick"))
            mouseClick(modelRow(world.modelPath("lmStudio")), 300, 10)
            tryCompare(find(view, "modelsSelected"), "text", "2 selected")
            compare(find(view, "modelsSelectedBytes").text, "3.00 GB")
            // MLX becomes protected after it was ticked: still counted.
            world.showModels(true, [world.modelPath("mlx")])
            tryCompare(find(view, "modelsSelected"), "text", "2 selected")
            verify(!modelRow(world.modelPath("mlx")).ticked)
            // Collapsing hides rows and bar, and keeps the selection.
            // The button's own signal: after the rows were made again under
            // the pointer, the offscreen window delivers no press to the header.
            find(view, "modelsExpand").clicked()
            verify(!find(view, "modelsSection").expanded)
            tryVerify(() => findAll(view, "modelRow", []).filter(shown).length === 0)
            verify(!find(view, "modelsSelectionBar").visible)
            find(view, "modelsExpand").clicked()
            tryCompare(find(view, "modelsSelected"), "text", "2 selected")
            verify(shown(find(view, "modelsSelectionBar")))
            mouseClick(find(view, "modelsClear"))
            verify(!find(view, "modelsSelectionBar").visible)
        }
    }
}
