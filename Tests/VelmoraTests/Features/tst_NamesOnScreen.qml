// What the application shows over files under every planted name (markup, a
// forged line, reversed text, a terminal escape, bytes that are not UTF-8,
// separators, isolates, characters that draw nothing, spaces at a name's
// ends, a slash's lookalike, 250 bytes) and over applications under every
// application name of the table (as desktop files give them): each page of
// the main window with the category and reclaim sheets it opens, the Apps
// page with each application's sheet and the review of its removal, the
// explain panel of each file and of their folder with its breakdown, the
// reclaim sheet, Dev Caches and Quick Clean, Duplicates, Unused, the Trash,
// the period explanation's rows and the preview window.
// Text a view paints itself (the Storage Map's tiles) is out of its reach;
// their tooltips and inspector have their own test. The test reads what is on
// screen, not the views' code: the text of every visible item, the tooltip
// each item would show and the window's title. No text holds a character the
// visible-name form would write out (the world judges by VisibleName itself,
// so the form and this test cannot drift apart), and each name a view lists
// is there in its visible form.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design
import Velmora.Shell
import Velmora.Features.DevCaches
import Velmora.Features.Duplicates
import Velmora.Features.Explain
import Velmora.Features.QuickClean
import Velmora.Features.QuickLook
import Velmora.Features.Reclaim
import Velmora.Features.Trash
import Velmora.Features.Unused
import VelmoraFakes

Item {
    id: top
    width: 1280
    height: 820

    IncubationProbe { id: incubation }
    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: plantedComponent; PlantedNamesWorld { everyName: true } }
    Component { id: shellComponent; ShellWorld {} }
    Component { id: growthWorldComponent; GrowthExplainWorld {} }
    Component { id: mainComponent; MainContentView { width: 1280; height: 820 } }
    Component { id: explainComponent; ExplainPathPanel { startExpanded: true } }
    Component { id: sheetComponent; ReclaimSheet { width: 620 } }
    Component { id: devCachesComponent; DevCachesView { width: 1100; height: 800 } }
    Component { id: quickCleanComponent; QuickCleanView { width: 1100; height: 800 } }
    Component { id: growthComponent; ExplainGrowthView { width: 520 } }
    Component { id: quickLookComponent; QuickLookWindow {} }
    Component { id: duplicatesWorldComponent; DuplicatesWorld {} }
    Component { id: unusedWorldComponent; UnusedWorld {} }
    Component { id: trashWorldComponent; TrashWorld {} }
    Component { id: trashComponent; TrashView { width: 1100; height: 800 } }
    Component { id: unusedComponent; UnusedView { width: 1100; height: 800 } }
    Component { id: duplicatesComponent; DuplicatesView { width: 1100; height: 800 } }

    TestCase {
        id: namesTest
        name: "NamesOnScreen"
        when: windowShown
        readonly property string root: "/data/planted"
        readonly property string folder: root + "/Downloads"
        property var world: null
        property var planted: null

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        // Every text the item and what it holds show: a visible item's text
        // and placeholder, and the tooltip it would show on hover.
        function shownTexts(item, where, out) {
            if (!item || !item.visible || item.opacity === 0) return out
            for (const key of ["text", "placeholderText", "title"]) {
                if (typeof item[key] === "string" && item[key] !== "")
                    out.push({ text: item[key], where: where + " " + key + " of " + (item.objectName || item) })
            }
            const tip = item.ToolTip.text
            if (typeof tip === "string" && tip !== "")
                out.push({ text: tip, where: where + " tooltip of " + (item.objectName || item) })
            for (let i = 0; i < item.children.length; ++i) shownTexts(item.children[i], where, out)
            return out
        }
        // What is on screen under `item` and in the window's popups; fails on
        // the texts that hold a character left raw.
        function expectNothingRaw(item, where) {
            const texts = shownTexts(item, where, [])
            shownTexts(top.Overlay.overlay, where + " (popup)", texts)
            const faults = []
            for (const shown of texts) {
                const raw = planted.rawIn(shown.text)
                if (raw !== "") faults.push(shown.where + ": " + raw + " in \"" + shown.text + "\"")
            }
            compare(faults, [], where)
            return texts
        }
        // Each application name at `indices` is on screen in its visible form.
        function expectApps(texts, indices, where) {
            const missing = []
            for (const i of indices) {
                const name = planted.appsShown[i]
                if (!texts.some(function(shown) { return shown.text.indexOf(name) >= 0 })) missing.push(name)
            }
            compare(missing, [], where)
        }
        function allApps() {
            return planted.appsShown.map(function(_, i) { return i })
        }
        // Each of the names at `indices` is on screen in its visible form.
        function expectNames(texts, indices, where) {
            const missing = []
            for (const i of indices) {
                const name = planted.shown[i]
                if (!texts.some(function(shown) { return shown.text.indexOf(name) >= 0 })) missing.push(name)
            }
            compare(missing, [], where)
        }
        function allNames() {
            return planted.shown.map(function(_, i) { return i })
        }
        function textNames() {
            return allNames().filter(function(i) { return planted.isText(i) })
        }
        // Whether each of the names at `indices` is on screen under `item`.
        function namesShown(item, indices) {
            const texts = shownTexts(item, "", [])
            return indices.every(function(i) {
                return texts.some(function(shown) { return shown.text.indexOf(planted.shown[i]) >= 0 })
            })
        }

        // A list makes the delegates beyond its view in the window's idle
        // time. A view taken down while one is being made leaves that making
        // unfinished for good, and the engine reports it when it goes: every
        // step that takes a view down (a page replaced, a sheet closed, a
        // panel destroyed, a test's cleanup) waits until nothing is made.
        function settle(what) {
            tryVerify(() => incubation.incubating(top) === 0, 10000, what + ": nothing is being made")
        }
        // A test takes its views down itself, before its worlds go (lists
        // make delegates anew when their models change).
        function cleanup() {
            settle("before the views go")
            for (let i = top.children.length - 1; i >= 0; --i) {
                if (top.children[i] !== namesTest) top.children[i].destroy()
            }
            tryVerify(() => top.children.length === 1 && incubation.incubating(top) === 0, 10000,
                      "the views are gone and nothing is being made")
        }
        // The last test's temporary objects go after its cleanup: what their
        // going starts is made before the engine goes.
        function cleanupTestCase() {
            settle("at the end")
        }

        function init() {
            Motion.freeze(1000)
            world = createTemporaryObject(worldComponent, top)
            planted = createTemporaryObject(plantedComponent, top)
            world.addScan("P", 1, true, root, 0)
            // Large enough that Large Files lists every one (500 MB at least).
            planted.addFiles(world, "P", folder, 2e10)
            planted.addDevCaches(world, "P", root + "/.cache")
            planted.addApps(world, "P", root + "/apps")
            world.load("P")
            tryVerify(function() { return world.state.currentScanId === "P" }, 10000)
        }

        // Each page of the main window, and the sheets it opens over them.
        function test_everyPageOfTheMainWindow() {
            const shell = createTemporaryObject(shellComponent, top, { appState: world.state })
            const main = createTemporaryObject(mainComponent, top,
                                               { appState: world.state, shell: shell.shell, reduceMotion: true })
            // The pages that list the planted files or caches.
            const listing = { 2: allNames(), 5: [0], 10: [0] }
            for (let tab = 0; tab < 15; ++tab) {
                if (tab > 0) settle("before page " + tab + " replaces the last")
                world.selectTab(tab)
                const page = main.pages.currentItem
                compare(page.objectName, "page" + tab)
                if (listing[tab] !== undefined)
                    tryVerify(function() { return namesShown(page, listing[tab]) }, 10000, "page " + tab)
                waitForRendering(main)
                const texts = expectNothingRaw(main, "page " + tab)
                if (listing[tab] !== undefined) expectNames(texts, listing[tab], "page " + tab)
            }
            shell.openCategory("Other")
            tryCompare(main.sheetPopup, "opened", true)
            waitForRendering(main)
            expectNothingRaw(main.sheetPopup.contentItem, "the category sheet")
            settle("before the category sheet goes")
            shell.clearSheet()
            tryCompare(main.sheetPopup, "visible", false)
            settle("before the reclaim sheet comes")
            shell.openPlan(planted.session(folder))
            tryCompare(main.sheetPopup, "opened", true)
            waitForRendering(main)
            expectNothingRaw(main.sheetPopup.contentItem, "the reclaim sheet")
        }

        // The explain panel of each file, of their folder with its "What is
        // inside" and its breakdown, and of a file of each application.
        function test_theExplainPanels() {
            for (const i of textNames()) {
                const panel = createTemporaryObject(explainComponent, top,
                                                    { appState: world.state, path: planted.pathOf(folder, i) })
                tryVerify(function() { return panel.loaded }, 10000)
                waitForRendering(panel)
                expectNames(expectNothingRaw(panel, "explain panel of " + planted.shown[i]), [i], "title")
                settle("before the panel goes")
                panel.destroy()
            }
            const panel = createTemporaryObject(explainComponent, top, { appState: world.state, path: folder })
            tryVerify(function() { return panel.loaded && panel.view.inside.bars.length > 0 }, 10000)
            waitForRendering(panel)
            // The five largest inside, as the table plants them.
            expectNames(expectNothingRaw(panel, "explain panel of the folder"), [0, 1, 2, 3, 4], "What is inside")
            // Its breakdown ("Why this size"), listing the folder's files.
            panel.controller.showInvestigation()
            tryVerify(function() { return namesShown(find(panel, "investigation"), [0, 1, 2, 3, 4]) }, 10000)
            waitForRendering(panel)
            expectNothingRaw(panel, "the folder's breakdown")
            settle("before the folder's panel goes")
            panel.destroy()
            // A file of each application: "Part of ..." and its owner name it.
            for (const i of allApps()) {
                const name = planted.appsShown[i]
                const file = root + "/apps/" + planted.app(i).bundleId + "/part-0.bin"
                const part = createTemporaryObject(explainComponent, top, { appState: world.state, path: file })
                tryVerify(function() { return part.loaded }, 10000)
                waitForRendering(part)
                const texts = expectNothingRaw(part, "explain panel of a file of " + name)
                verify(texts.some(function(shown) { return shown.text === "Part of " + name }), name)
                settle("before the panel of a file of " + name + " goes")
                part.destroy()
            }
        }

        // The Apps page, the Overview's Apps category, each application's
        // sheet (its title, "Files under ...", its removal button's tooltip)
        // and the review of its removal (the sheet's title, its rows, the
        // line it shows while the application runs).
        function test_theApplications() {
            const shell = createTemporaryObject(shellComponent, top, { appState: world.state })
            const main = createTemporaryObject(mainComponent, top,
                                               { appState: world.state, shell: shell.shell, reduceMotion: true })
            world.selectTab(9)
            const page = main.pages.currentItem
            compare(page.objectName, "page9")
            tryVerify(function() {
                const texts = shownTexts(page, "", [])
                return planted.appsShown.every(function(name) {
                    return texts.some(function(shown) { return shown.text.indexOf(name) >= 0 })
                })
            }, 10000, "the Apps page lists every application")
            waitForRendering(main)
            expectApps(expectNothingRaw(main, "the Apps page"), allApps(), "the Apps page")
            // The Overview's Apps category lists them too.
            settle("before the Apps category sheet")
            shell.openCategory("Apps")
            tryCompare(main.sheetPopup, "opened", true)
            tryVerify(function() {
                const texts = shownTexts(main.sheetPopup.contentItem, "", [])
                return planted.appsShown.every(function(name) {
                    return texts.some(function(shown) { return shown.text.indexOf(name) >= 0 })
                })
            }, 10000, "the Apps category lists every application")
            waitForRendering(main)
            expectApps(expectNothingRaw(main.sheetPopup.contentItem, "the Apps category"), allApps(),
                       "the Apps category")
            settle("before the Apps category sheet goes")
            shell.clearSheet()
            tryCompare(main.sheetPopup, "visible", false)
            for (const i of allApps()) {
                const app = planted.app(i)
                const name = planted.appsShown[i]
                settle("before the sheet of " + name)
                shell.openApp(app.bundleId, app.name, app.bytes)
                tryCompare(main.sheetPopup, "opened", true)
                tryVerify(function() { return !find(main.sheetPopup.contentItem, "appFetch").visible }, 10000)
                waitForRendering(main)
                const texts = expectNothingRaw(main.sheetPopup.contentItem, "the sheet of " + name)
                compare(find(main.sheetPopup.contentItem, "sheetTitle").text, name)
                verify(texts.some(function(shown) { return shown.text === "Files under " + name }), name)
                settle("before the sheet of " + name + " goes")
                shell.clearSheet()
                tryCompare(main.sheetPopup, "visible", false)
                settle("before the removal of " + name)
                shell.openPlan(planted.removal(root, i))
                tryCompare(main.sheetPopup, "opened", true)
                waitForRendering(main)
                expectApps(expectNothingRaw(main.sheetPopup.contentItem, "the removal of " + name), [i],
                           "the removal of " + name)
                verify(shownTexts(main.sheetPopup.contentItem, "", []).some(function(shown) {
                    return shown.text === "Remove " + name
                }), "the removal's title")
                // A long name is cut short: the tier pill stays on the sheet.
                const review = find(main.sheetPopup.contentItem, "review")
                const pill = find(review, "tierPill")
                verify(pill.mapToItem(review, pill.width, 0).x <= review.width, "the tier pill beside " + name)
                settle("before the removal of " + name + " goes")
                shell.clearSheet()
                tryCompare(main.sheetPopup, "visible", false)
            }
        }

        // The reclaim sheet's rows, scrolled through.
        function test_theReclaimSheet() {
            const sheet = createTemporaryObject(sheetComponent, top, { appState: world.state })
            sheet.session = planted.session(folder)
            sheet.model.appeared()
            const list = find(sheet, "planList")
            tryVerify(function() { return list.count === planted.shown.length + 2 })
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(sheet)
                for (const shown of expectNothingRaw(sheet, "sheet at row " + i)) texts.push(shown)
            }
            expectNames(texts, allNames(), "the reclaim sheet")
        }

        // Dev Caches and Quick Clean over caches named by the planted names,
        // the Dev Caches list scrolled through.
        function test_devCachesAndQuickClean() {
            const caches = createTemporaryObject(devCachesComponent, top, { appState: world.state })
            const list = find(caches, "devCachesList")
            tryVerify(function() { return list.count === planted.shown.length + 1 }, 10000)
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(caches)
                for (const shown of expectNothingRaw(caches, "Dev Caches at row " + i)) texts.push(shown)
            }
            expectNames(texts, allNames(), "Dev Caches")
            settle("before the caches go")
            caches.destroy()
            const clean = createTemporaryObject(quickCleanComponent, top, { appState: world.state })
            tryVerify(function() { return find(clean, "autoRow") !== null }, 10000)
            waitForRendering(clean)
            expectNothingRaw(clean, "Quick Clean")
        }

        // The Duplicates page over a pair under each name, every pair open,
        // and a swap left over under each, scrolled through.
        function test_theDuplicatesPage() {
            const state = createTemporaryObject(worldComponent, top)
            state.addScan("A", 1, true, "/home/u", 0)
            state.load("A")
            tryVerify(function() { return state.scansSettled() })
            const duplicates = createTemporaryObject(duplicatesWorldComponent, top)
            duplicates.scene("planted")
            const page = createTemporaryObject(duplicatesComponent, top,
                                               { appState: state.state, model: duplicates.model })
            const list = page.list
            tryVerify(function() { return list.count > 0 }, 10000)
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(page)
                for (const shown of expectNothingRaw(page, "Duplicates at row " + i)) texts.push(shown)
            }
            list.positionViewAtEnd()
            waitForRendering(page)
            for (const shown of expectNothingRaw(page, "Duplicates at the end")) texts.push(shown)
            expectNames(texts, textNames(), "Duplicates")
        }

        // The Unused page over a download never opened under each name:
        // its home, then the downloads' page scrolled through.
        function test_theUnusedPage() {
            const unused = createTemporaryObject(unusedWorldComponent, top, { world: world })
            const view = createTemporaryObject(unusedComponent, top, { appState: world.state })
            unused.scene("planted")
            waitForRendering(view)
            expectNothingRaw(view, "the Unused page")
            unused.open(view.pageModel, "downloads")
            tryVerify(function() { return namesShown(view, [0]) }, 10000)
            const list = find(view, "kindRows")
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(view)
                for (const shown of expectNothingRaw(view, "the downloads at row " + i)) texts.push(shown)
            }
            expectNames(texts, allNames(), "the downloads")
        }

        // The Trash page over an item and an item Velmora moved under each
        // name, labelled as its plan labelled it, and over the data folder
        // of each application its removal moved, labelled with its name;
        // scrolled through.
        function test_theTrashPage() {
            const trash = createTemporaryObject(trashWorldComponent, top)
            const view = createTemporaryObject(trashComponent, top, { trash: trash.trash("planted") })
            tryVerify(function() { return view.pageModel.hasLoaded })
            const list = find(view, "trashList")
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(view)
                for (const shown of expectNothingRaw(view, "the Trash at row " + i)) texts.push(shown)
            }
            list.positionViewAtEnd()
            waitForRendering(view)
            for (const shown of expectNothingRaw(view, "the Trash at the end")) texts.push(shown)
            expectNames(texts, allNames(), "the Trash")
            expectApps(texts, allApps(), "the Trash's labels")
        }

        // The period explanation's reclaimable rows and grown paths, the
        // names five at a time.
        function test_theGrowthExplanation() {
            const growth = createTemporaryObject(growthWorldComponent, top)
            const view = createTemporaryObject(growthComponent, top,
                                               { subject: growth.period(1772000000, 1774592000), appState: growth.state })
            tryCompare(view.controller, "loadError", "No scan loaded.")
            for (let first = 0; first < growth.plantedCount(); first += 5) {
                growth.plantedSample(view.controller, first)
                waitForRendering(view)
                const texts = expectNothingRaw(view, "growth from " + first)
                const shown = []
                for (let i = first; i < Math.min(first + 5, growth.plantedCount()); ++i) shown.push(i)
                expectNames(texts, shown, "growth from " + first)
            }
        }

        // The preview window of each file: its title and what it shows.
        function test_thePreviewWindow() {
            for (const i of textNames()) {
                const preview = planted.preview(i)
                tryVerify(function() { return preview.shown && preview.kind !== "loading" }, 10000)
                const window = createTemporaryObject(quickLookComponent, top, { controller: preview })
                window.show()
                tryVerify(function() { return window.visible })
                waitForRendering(window.contentItem)
                const texts = expectNothingRaw(window.contentItem, "preview of " + planted.shown[i])
                compare(planted.rawIn(window.title), "", "the preview's title")
                compare(window.title, planted.shown[i], "the preview's title")
                expectNames(texts, [i], "the preview")
                settle("before the window goes")
                window.close()
                window.destroy()
            }
        }
    }
}
