// The Docker card on fixed panel models: no card without an image, another
// engine or a row; the checking line before the first check; the part rows
// and their hairlines; the meter's prunable figure; the refresh button and
// the progress mark; the engine-state row; the other engines' list.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Explain
import Velmora.Features.DevCaches
import VelmoraFakes

Item {
    id: top
    width: 860
    height: 700

    DockerPanelWorld { id: world }
    Component { id: cardComponent; DockerPanelContent { width: 820 } }
    Component { id: explainComponent; DockerPartExplainPanel {} }

    TestCase {
        name: "DockerPanel"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function findAll(item, name, into) {
            into = into || []
            if (item.objectName === name && item.visible) into.push(item)
            for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
            return into
        }
        function card(scene) {
            const made = createTemporaryObject(cardComponent, top, { binding: world.panel(scene) })
            waitForRendering(made)
            return made
        }

        // The card's image comes and goes with its binding: its explain button
        // follows without reading the path of an image that is not there.
        function test_theImageComesAndGoes() {
            const made = card("running")
            const explain = find(made, "dockerExplain")
            verify(explain.visible)
            verify(explain.path !== "")
            made.binding = world.panel("others")
            verify(!explain.visible)
            compare(explain.path, "")
            made.binding = world.panel("running")
            verify(explain.visible)
            verify(explain.path !== "")
        }

        function test_nothingToShowLeavesTheCardOut() {
            const shown = card("nothing")
            verify(!shown.visible)
            compare(shown.height, 0)
        }

        function test_storedRowsBeforeTheFirstCheck() {
            const shown = card("unchecked")
            verify(shown.visible)
            verify(find(shown, "checkingDocker").visible)
            verify(!find(shown, "dockerStatus").visible)
            verify(!find(shown, "dockerExplain").visible)
            verify(!find(shown, "dockerMeter").visible)
            compare(findAll(shown, "dockerPartRow").length, 0)
        }

        function test_runningWithoutABuildCacheLineHasThreeParts() {
            const shown = card("noBuildCache")
            compare(find(shown, "dockerStatus").text, "Running")
            compare(find(shown, "dockerStatus").tone, "blue")
            const rows = findAll(shown, "dockerPartRow")
            compare(rows.length, 3)
            compare(rows.map(row => row.kind), ["images", "containers", "volumes"])
        }

        function test_withoutAnImagesLineTheContainersRowHasItsHairline() {
            const shown = card("noImages")
            const rows = findAll(shown, "dockerPartRow")
            compare(rows[0].kind, "containers")
            const section = find(shown, "sectionHairline")
            const first = findAll(shown, "partHairline")[0]
            verify(section.visible && first.visible)
            // The part's hairline sits right under the section's.
            const sectionBottom = section.mapToItem(shown, 0, section.height).y
            compare(first.mapToItem(shown, 0, 0).y, sectionBottom)
        }

        function test_theMetersPrunableLeavesTheWholeImageOut() {
            const shown = card("running")
            const meter = find(shown, "dockerMeter")
            verify(meter.visible)
            fuzzyCompare(meter.prunable, 8.9e9, 1)
            compare(meter.image.allocatedBytes, 21.4e9)
            verify(meter.followUp.measuring)
            verify(find(shown, "dockerExplain").visible)
            compare(findAll(shown, "dockerPartRow").length, 4)
            // The bell of the Docker watch rule, over every row of the card.
            compare(find(shown, "dockerBell").source, "Docker")
            fuzzyCompare(find(shown, "dockerBell").totalBytes, 8.9e9 + 21.4e9, 1)
        }

        function test_theBellsCustomLimitAsksTheCardForSettings() {
            const shown = card("running")
            let asked = 0
            shown.settingsRequested.connect(() => { asked += 1 })
            find(shown, "dockerBell").openSettings()
            compare(asked, 1)
        }

        function test_theProgressMarkStandsInForRefreshWhileChecking() {
            let shown = card("running")
            verify(find(shown, "dockerRefresh").visible)
            verify(!find(shown, "dockerProgress").visible)
            shown = card("checking")
            verify(!find(shown, "dockerRefresh").visible)
            verify(find(shown, "dockerProgress").visible)
        }

        function test_refreshAsksForAForcedCheck() {
            const shown = card("running")
            const binding = shown.binding
            mouseClick(find(shown, "dockerRefresh"))
            compare(binding.checks, 1)
        }

        function test_engineStateRowAndCheckAgain() {
            const shown = card("otherEngine")
            compare(find(shown, "dockerStatus").text, "Not running")
            const line = find(shown, "engineLine")
            verify(line.truncated)
            compare(line.lineCount, 1)
            verify(find(shown, "engineInfo").visible)
            compare(findAll(shown, "dockerPartRow").length, 0)
            compare(findAll(shown, "wholeImageRow").length, 1)
            mouseClick(find(shown, "checkAgain"))
            compare(shown.binding.checks, 1)
        }

        function test_statesWithoutDetailsHaveNoInfoButton_data() {
            return [{ tag: "daemonDown", info: false }, { tag: "cannotStart", info: false },
                    { tag: "notInstalled", info: false }, { tag: "noBreakdown", info: true }]
        }
        function test_statesWithoutDetailsHaveNoInfoButton(data) {
            const shown = card(data.tag)
            compare(find(shown, "engineInfo").visible, data.info)
        }

        function test_otherEnginesBySizeOnly() {
            const shown = card("others")
            verify(shown.visible)
            verify(!find(shown, "dockerStatus").visible)
            verify(!find(shown, "dockerMeter").visible)
            const rows = findAll(shown, "otherEngineRow")
            compare(rows.length, 2)
            compare(findAll(shown, "otherEngineHairline").length, 1)
            const path = find(rows[0], "enginePath")
            compare(path.text, "~/.colima/_lima/colima/diffdisk")
            verify(find(rows[0], "engineFile").text.startsWith("file "))
            compare(findAll(shown, "reviewButton").length, 0)
        }

        function explain(path, command) {
            return createTemporaryObject(explainComponent, top, { path: path, command: command || ({}) })
        }

        function test_explainWithoutARowShowsTheHeaderPlaceAndConsequence() {
            const shown = explain("docker://images")
            compare(find(shown, "dockerKindLabel").text, "Unused images")
            compare(find(shown, "dockerTier").text, "confirm")
            compare(find(shown, "dockerTier").tone, "warn")
            compare(find(shown, "dockerPlace").text, "Inside Docker Desktop's disk image")
            verify(!find(shown, "dockerDoes").visible)
            verify(!find(shown, "dockerCommandBox").visible)
            verify(find(shown, "dockerConsequence").text.startsWith("Every image no container uses is removed."))
        }

        function test_explainOfACommandThatIsNoToolCommandShowsOnlyWhatItDoes() {
            const shown = explain("docker://containers", { does: "Moves the folder to the Trash.", command: "" })
            verify(find(shown, "dockerDoes").visible)
            verify(!find(shown, "dockerCommandBox").visible)
        }

        function test_explainTiers_data() {
            return [{ tag: "volumes", path: "docker://volumes", pill: "destructive", tone: "danger",
                      color: Theme.colors.dangerText },
                    { tag: "build cache", path: "docker://build-cache", pill: "auto", tone: "ok",
                      color: Theme.colors.fg2 }]
        }
        function test_explainTiers(data) {
            const shown = explain(data.path)
            compare(find(shown, "dockerTier").text, data.pill)
            compare(find(shown, "dockerTier").tone, data.tone)
            compare(find(shown, "dockerConsequence").color, data.color)
        }

        function test_explainCommandLineIsSelectable() {
            const line = "/usr/bin/docker volume prune -a -f"
            const shown = explain("docker://volumes", { does: "Runs docker volume prune.", command: line })
            const box = find(shown, "dockerCommandBox")
            verify(box.visible)
            verify(box.readOnly && box.selectByMouse)
            box.selectAll()
            compare(box.selectedText, line)
        }
    }
}
