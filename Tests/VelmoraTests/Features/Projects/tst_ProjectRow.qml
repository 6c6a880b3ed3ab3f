// A project row over fixture records: the shimmers while sizing, the
// checkbox's opacity and help, the build bar and its tooltip, the empty and
// fallback columns, Space and Return, the arrow that only expands, the
// selected background under the pointer, and the details panel's lines.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Projects
import VelmoraFakes

Item {
    id: root
    width: 860
    height: 600

    ProjectsWorld { id: world }

    // Counts what reaches past the row.
    Item {
        id: holder
        width: 820
        height: 560
        property int keysPassed: 0
        Keys.onPressed: (event) => { holder.keysPassed += 1 }
    }

    Component {
        id: rowComponent
        ProjectRow {
            width: 820
            property int toggles: 0
            property int expands: 0
            onToggle: toggles += 1
            onExpand: expands += 1
        }
    }
    SignalSpy { id: spy }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }
    function first(item, name) { return findAll(item, name, [])[0] }
    function visibleAll(item, name) { return findAll(item, name, []).filter(found => found.visible) }

    function makeRow(name, props) {
        const made = testCase.createTemporaryObject(rowComponent, holder,
                                                    Object.assign({ row: world.row(name) }, props || {}))
        testCase.waitForRendering(made)
        return made
    }

    TestCase {
        id: testCase
        name: "ProjectRow"
        when: windowShown

        function test_sizingShimmersAndAClickFocusesAndToggles() {
            const row = makeRow("sizing")
            verify(first(row, "ageShimmer").visible)
            verify(first(row, "buildShimmer").visible)
            verify(first(row, "pillShimmer").visible)
            compare(row.checkbox.opacity, 0.3)
            compare(first(row, "selectionMark").help, "Still checking")
            compare(row.Accessible.description, "Still checking")
            verify(!row.activeFocus)
            mouseClick(first(row, "lineTarget"), 200, 10)
            verify(row.activeFocus)
            compare(row.toggles, 1)
            compare(row.expands, 0)
        }

        function test_readyRowFillsItsBarToTheBuildShare() {
            const row = makeRow("ready")
            verify(!first(row, "ageShimmer").visible)
            verify(!first(row, "pillShimmer").visible)
            compare(row.checkbox.opacity, 1)
            compare(first(row, "selectionMark").help, "Click the row to select its build folders")
            compare(row.Accessible.description, "Click to select its build folders")
            compare(first(row, "rowName").color, Theme.colors.fg)
            compare(first(row, "rowAge").text, "3 days")
            compare(first(row, "rowFolder").text, "~/Code/ready")
            const rects = row.bar.segmentRects()
            compare(rects.length, 1)
            fuzzyCompare(rects[0].width / row.bar.width, 0.4, 0.02)
            compare(row.bar.segments[0].opacity, 0.9)
            compare(first(row, "rowBuild").color, Theme.colors.fg)
            compare(first(row, "rowTotal").help, "Whole repo, source and history included")
        }

        function test_fallbackColumns_data() {
            return [
                { tag: "no total", name: "noTotal", total: "", age: "40 days" },
                { tag: "nothing", name: "nothing", total: "", age: "No commits", build: "None" },
                { tag: "unverified without a date", name: "unverified", age: "" },
            ]
        }
        function test_fallbackColumns(data) {
            const row = makeRow(data.name)
            if (data.total !== undefined) compare(first(row, "rowTotal").text, data.total)
            compare(first(row, "rowAge").text, data.age)
            if (data.build !== undefined) compare(first(row, "rowBuild").text, data.build)
            verify(!first(row, "ageShimmer").visible)
        }

        function test_noTotalFillsTheWholeBar() {
            const row = makeRow("noTotal")
            const rects = row.bar.segmentRects()
            fuzzyCompare(rects[0].width, row.bar.width, 0.5)
        }

        function test_noBuildOutputDrawsAnEmptyBar() {
            const row = makeRow("nothing")
            compare(row.bar.scale, 1)
            const rects = row.bar.segmentRects()
            verify(rects.length === 0 || rects[0].width === 0)
            const help = row.bar.help
            const zero = help.split(" of ")[0]
            compare(help, zero + " of " + zero + " is build output")
            compare(first(row, "rowAge").color, Theme.colors.fg3)
        }

        function test_unverifiedIsDimmedAndExplained() {
            const row = makeRow("unverified")
            compare(row.checkbox.opacity, 0.3)
            compare(first(row, "selectionMark").help, "git is not installed")
            compare(first(row, "rowName").color, Theme.colors.fg2)
            compare(first(row, "rowBuild").color, Theme.colors.fg3)
            compare(row.bar.segments[0].opacity, 0.4)
            const pills = findAll(row, "projectPill", [])
            compare(pills[0].text, "Unverified")
            compare(pills[0].help, "git is not installed")
        }

        function test_aWalkThatStoppedEarlyNamesALowerBound() {
            const row = makeRow("lowerBound")
            compare(first(row, "rowTotal").help, "At least this much (the walk stopped early)")
        }

        function test_spaceAndReturnToggleOnceAndAreTaken() {
            const row = makeRow("ready")
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(row.toggles, 1)
            keyClick(Qt.Key_Return)
            compare(row.toggles, 2)
            compare(holder.keysPassed, 0)
            compare(row.expands, 0)
        }

        function test_theArrowOnlyExpands() {
            const row = makeRow("ready")
            compare(row.arrow.help, "Details")
            mouseClick(row.arrow)
            compare(row.expands, 1)
            compare(row.toggles, 0)
            row.isExpanded = true
            compare(row.arrow.help, "Hide details")
            compare(row.arrow.Accessible.description, "expanded")
        }

        function test_withReduceMotionTheDetailsOpenAndCloseAtOnce() {
            const was = Motion.reduceMotion
            Motion.reduceMotion = true
            try {
                const row = makeRow("ready")
                row.isExpanded = true
                compare(first(row, "rowDetails").opacity, 1)
                compare(first(row.arrow, "chevron").rotation, 90)
                row.isExpanded = false
                compare(first(row, "rowDetails").opacity, 0)
                verify(!first(row, "rowDetails").active)
                compare(first(row.arrow, "chevron").rotation, 0)
            } finally {
                Motion.reduceMotion = was
            }
        }

        function test_aSelectedRowKeepsItsBackgroundUnderThePointer() {
            const row = makeRow("ready", { isSelected: true })
            mouseMove(first(row, "lineTarget"), 300, 10)
            tryVerify(() => row.hovering)
            const background = first(row, "rowBackground").color
            const accent = Theme.colors.accent
            fuzzyCompare(background.a, 0.07, 0.01)
            fuzzyCompare(background.r, accent.r, 0.01)
            verify(row.checkbox.isOn)
            row.isSelected = false
            compare(first(row, "rowBackground").color, Theme.colors.rowHover)
        }

        function test_detailsPanel_data() {
            return [
                { tag: "no build folders", name: "nothing", noFolders: true, keys: ["Branch"] },
                { tag: "unverified", name: "unverified", keys: ["Not checked"], warn: true },
                { tag: "ready", name: "ready", keys: ["Branch", "Commit", "Goes to"] },
            ]
        }
        function test_detailsPanel(data) {
            const row = makeRow(data.name, { isExpanded: true })
            const details = first(row, "projectDetails")
            verify(details)
            tryCompare(first(row, "rowDetails"), "opacity", 1)
            compare(first(details, "noBuildFolders").visible, data.noFolders === true)
            const lines = findAll(details, "infoLine", [])
            compare(lines.map(line => line.key), data.keys)
            if (data.warn) {
                compare(lines[0].tone, "warnText")
                compare(lines[0].value, "git is not installed")
            }
            if (data.name === "ready") {
                compare(lines[0].value, "main → origin/main")
                verify(lines[0].mono)
                compare(lines[2].value, "the Trash, logged in History. Undo any time. Source and .git stay.")
            }
        }

        function test_onlyFreeableFolderLinesCarryAnExplainButton() {
            const row = makeRow("mixed", { isExpanded: true })
            const lines = findAll(row, "folderLine", [])
            compare(lines.length, 3)
            compare(lines.map(line => first(line, "folderPath").text), ["web/node_modules", "dist", "target"])
            compare(lines.map(line => first(line, "folderStatus").text),
                    ["ignored by git", "tracked by git, kept", "in use by cargo (4242)"])
            compare(lines.map(line => first(line, "folderExplain").visible), [true, false, false])
            compare(lines.map(line => first(line, "folderExplainSpacer").visible), [false, true, true])
            // The sizes stand in one column.
            const sizes = lines.map(line => first(line, "folderSize"))
            const right = s => s.mapToItem(row, s.width, 0).x
            fuzzyCompare(right(sizes[1]), right(sizes[0]), 0.5)
            fuzzyCompare(right(sizes[2]), right(sizes[0]), 0.5)
            const pills = findAll(row, "projectPill", []).map(pill => pill.text)
            compare(pills, ["2 changes", "No remote", "1 in use", "node_modules, target"])
        }
    }
}
