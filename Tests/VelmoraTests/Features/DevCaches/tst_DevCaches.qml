// The Dev Caches page over a real application state with scripted rows: the
// empty state, a running scan, skeleton rows while the rows are read again,
// the detector groups (the first row without a hairline, Docker rows never
// listed) and a locked row's review.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: worldComponent; QuickCleanWorld {} }
    Component { id: viewComponent; DevCachesView { width: 1100; height: 900 } }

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
            compare(rows[0].facts.path, world.home + "/Library/Developer/CoreSimulator")
            compare(findAll(view, "rowHairline", []).filter(shown).length, 7)
            compare(findAll(view, "groupHeader", []).filter(shown).length, 8)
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
    }
}
