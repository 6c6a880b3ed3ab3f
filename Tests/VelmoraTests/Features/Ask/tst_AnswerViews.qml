// The answer views on blocks made by the application's rules: rows and their
// separators, path rows with and without sizes, short paths whole, meters,
// chips, every block kind, notices that switch the page, reveal, and the tool
// call card.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Ask
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 900

    AnswerWorld { id: world }

    Column {
        id: column
        width: 700
        spacing: 8
        RowList {
            id: oneRow
            width: parent.width
            model: [1]
            delegate: ListRow { first: index === 0; Rectangle { width: parent.width; height: 10 } }
        }
        RowList {
            id: threeRows
            width: parent.width
            model: [1, 2, 3]
            delegate: ListRow { first: index === 0; Rectangle { width: parent.width; height: 10 } }
        }
        FlowChips { id: noChips; width: parent.width; chips: [] }
        FlowChips { id: twinChips; width: parent.width; chips: ["same", "same"] }
        AnswerBlockView { id: view; width: parent.width; appState: world.state }
        ToolCallCard { id: card; width: parent.width; appState: world.state }
    }

    function find(item, name) {
        if (!item) return null
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }

    function findAll(item, name, out) {
        if (!item) return out
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) out.push(c)
            findAll(c, name, out)
        }
        return out
    }

    function visibleOnes(items) { return items.filter(function (i) { return i.visible }) }

    function show(name) {
        view.block = world.block(name)
        testCase.waitForRendering(view)
        return view.item
    }

    TestCase {
        id: testCase
        name: "AnswerViews"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        function test_separatorsOnlyBetweenRows() {
            compare(visibleOnes(findAll(oneRow, "rowSeparator", [])).length, 0)
            compare(visibleOnes(findAll(threeRows, "rowSeparator", [])).length, 2)
            compare(findAll(threeRows, "rowTint", []).length, 3)
        }

        function test_chips() {
            verify(!noChips.visible)
            compare(noChips.height, 0)
            compare(findAll(twinChips, "chip", []).length, 2)
        }

        function test_pathRows() {
            var block = show("files")
            var names = findAll(block, "rowName", [])
            compare(names.length, 3)
            compare(names[0].text, "Holiday in the mountains, the long version with every single take.mov")
            compare(names[0].textFormat, Text.PlainText)
            var paths = findAll(block, "rowPath", [])
            verify(paths[0].text.indexOf("~/Videos/") === 0)
            compare(paths[0].help, world.home + "/Videos/Holiday in the mountains, the long version with every single take.mov")
            compare(paths[0].elide, Text.ElideMiddle)
            compare(paths[2].text, "/opt/tools/archive.tar")
            var details = findAll(block, "rowDetail", [])
            verify(details[0].visible)
            verify(details[0].text.indexOf("· added ") === 0)
            verify(details[0].text.indexOf(" · modified ") > 0)
            verify(details[1].text.indexOf("· modified ") === 0)
            verify(!details[2].visible)  // no dates, no detail
            verify(!find(block, "notApplied").visible)
            compare(visibleOnes(findAll(block, "rowMeter", [])).length, 0)  // no fraction, no meter
            compare(findAll(block, "rowSize", [])[0].text, "4.20 GB")

            block = show("filesNotApplied")
            var pill = find(block, "notApplied")
            verify(pill.visible)
            compare(pill.text, "not applied: never opened")
        }

        function test_aLongPathIsCutInTheMiddle() {
            column.width = 320
            var block = show("files")
            var path = findAll(block, "rowPath", [])[0]
            verify(path.truncated)
            column.width = 700
        }

        function test_rowsWithoutSizesKeepTheirButtons() {
            var block = show("devCaches")
            compare(visibleOnes(findAll(block, "rowSize", [])).length, 0)
            var explains = findAll(block, "rowExplain", [])
            compare(explains.length, 3)
            verify(explains[0].visible)
            verify(explains[0].allocSize === undefined)
            compare(findAll(block, "rowReveal", []).length, 3)
            var tiers = findAll(block, "tierPill", [])
            compare(tiers[0].text, "auto"); compare(tiers[0].tone, "ok")
            compare(tiers[2].text, "destructive"); compare(tiers[2].tone, "danger")
            compare(findAll(block, "rowDetail", [])[1].text, "· Gradle")
        }

        // A short path with room to spare is shown whole, its detail right
        // after it; only a line too narrow for both cuts the path.
        function test_aShortPathIsShownWhole() {
            for (var width of [700, 560]) {
                column.width = width
                var block = show("devCaches")
                var paths = findAll(block, "rowPath", [])
                var details = findAll(block, "rowDetail", [])
                compare(paths.length, 3)
                for (var i = 0; i < paths.length; ++i) {
                    verify(!paths[i].truncated, width + ": " + paths[i].help + " is cut")
                    verify(paths[i].width >= paths[i].implicitWidth - 0.5, width + ": " + paths[i].help)
                    var gap = details[i].mapToItem(paths[i], 0, 0).x - paths[i].width
                    fuzzyCompare(gap, 6, 1, width + ": the detail after " + paths[i].help)
                }
            }
            column.width = 700
        }

        function test_folders() {
            var block = show("folders")
            var meters = findAll(block, "rowMeter", [])
            compare(visibleOnes(meters).length, 3)
            var details = findAll(block, "rowDetail", [])
            compare(details[0].text, "· 12 files")
            compare(details[2].text, "· file")
            block = show("foldersWithoutRoot")
            compare(visibleOnes(findAll(block, "rowMeter", [])).length, 0)
            var explain = findAll(block, "rowExplain", [])[0]
            compare(explain.allocSize, 6000000000)
        }

        function test_applications() {
            var block = show("app")
            verify(find(block, "foundApp").visible)
            compare(findAll(find(block, "sourceChips"), "chip", []).length, 2)
            compare(find(block, "candidatesTitle").text, "OTHER MATCHES")
            block = show("appCandidates")
            verify(!find(block, "foundApp").visible)
            compare(find(block, "candidatesTitle").text, "MATCHES")
            compare(findAll(find(block, "candidates"), "appName", []).length, 2)
            block = show("appWithoutBreakdown")
            verify(find(block, "foundApp").visible)
            verify(!find(block, "sourceChips").visible)
            block = show("appNothing")
            verify(!find(block, "foundApp").visible)
            verify(!find(block, "sourceChips").visible)
            verify(!find(block, "largestItems").visible)
            verify(!find(block, "candidatesTitle").visible)
            verify(!find(block, "candidates").visible)
            block = show("apps")
            var sizes = findAll(block, "appSize", [])
            compare(sizes[0].text, "3.40 GB")
            compare(findAll(block, "appBundle", [])[1].text, "org.example.player")
        }

        function test_categories() {
            var block = show("categories")
            var names = findAll(block, "categoryName", []).map(function (t) { return t.text })
            compare(names, ["Media", "Apps", "Documents", "Other"])
            var shares = findAll(block, "categoryShare", []).map(function (t) { return t.text })
            compare(shares, ["60%", "30%", "8%", "2%"])
            compare(find(block, "categoryTrack").scale, 100000000000)
        }

        function test_verdicts() {
            var block = show("verdict")
            var level = find(block, "levelPill")
            compare(level.text, "Rebuildable")
            compare(level.systemImage, "arrow.triangle.2.circlepath")
            compare(find(block, "sourcePill").text, "pip detector")
            compare(find(block, "regeneratesPill").text, "regenerates")
            compare(find(block, "verdictExplain").allocSize, 800000000)
            compare(find(block, "verdictExplain").style, "compact")
            verify(find(block, "purposeRow").visible)
            compare(find(block, "purposeText").help,
                    "Downloaded Python packages, kept to install them again faster.\nNothing: pip downloads what it needs again.")
            block = show("verdictUnindexed")
            var tiles = findAll(block, "verdictTile", [])
            compare(tiles[0].value, "-")
            compare(tiles[1].value, "-")
            compare(tiles[2].value, "pip")
            verify(find(block, "verdictExplain").allocSize === undefined)
        }

        function test_noticesOpenTheirPage_data() {
            return [
                {tag: "unused", name: "noticeUnused", symbol: "info.circle", button: "Open Unused", tab: 6},
                {tag: "rescan", name: "noticeRescan", symbol: "info.circle", button: "Open Overview", tab: 0},
                {tag: "empty", name: "noticeEmpty", symbol: "tray", button: ""},
                {tag: "not indexed", name: "noticeNotIndexed", symbol: "info.circle", button: ""}
            ]
        }
        function test_noticesOpenTheirPage(data) {
            world.selectedTab = -1
            var block = show(data.name)
            verify(find(block, "noticeSymbol").source.toString().indexOf("image://symbol/" + data.symbol + "?") === 0)
            var button = find(block, "noticeButton")
            compare(button.visible, data.button !== "")
            if (data.button === "") return
            compare(button.text, data.button)
            mouseClick(button)
            compare(world.selectedTab, data.tab)
        }

        function test_unusedAndRange() {
            var block = show("unused")
            compare(findAll(block, "signalsPill", [])[0].text, "3 signals")
            compare(findAll(block, "signalsPill", [])[1].text, "1 signal")
            verify(findAll(block, "rowDetail", [])[0].text.indexOf("· last sign of use ") === 0)
            verify(!findAll(block, "rowDetail", [])[1].visible)
            block = show("range")
            var tiles = findAll(block, "rangeTile", [])
            compare(tiles.map(function (t) { return t.label }), ["Added in range", "Files", "Everything else"])
            compare(tiles[1].value, "1,234")
            compare(tiles[2].value, "91.00 GB")
            // A tile is as wide as its value: nothing is cut.
            tiles.forEach(function (t) { verify(!find(t, "statValue").truncated) })
            compare(findAll(find(block, "rangeCategories"), "chip", []).length, 2)
            compare(findAll(find(block, "rangeFolders"), "rowDetail", [])[0].text, "· 400 files")
        }

        function test_revealGoesToTheFileManager() {
            world.revealed = []
            world.openedFolders = []
            var block = show("files")
            mouseClick(findAll(block, "rowReveal", [])[1])
            compare(world.revealed, ["file://" + world.home + "/Downloads/installer.iso"])
            world.setRevealFails(true)
            mouseClick(findAll(block, "rowReveal", [])[1])
            compare(world.openedFolders, ["file://" + world.home + "/Downloads"])
            world.setRevealFails(false)
        }

        function test_explainOpensThePathsPanel() {
            var block = show("files")
            var explain = findAll(block, "rowExplain", [])[0]
            mouseClick(find(explain, "explainButton"))
            verify(explain.presented)
            compare(explain.accessibleName, "Explain Holiday in the mountains, the long version with every single take.mov")
            keyClick(Qt.Key_Escape)
            verify(!explain.presented)
        }

        function test_toolCards() {
            card.call = world.card("noArguments")
            waitForRendering(card)
            verify(!find(card, "toolChips").visible)
            verify(find(card, "toolBlock").visible)
            verify(!find(card, "toolFailure").visible)
            compare(find(card, "toolName").text, "devCaches")

            card.call = world.card("failure")
            waitForRendering(card)
            var failure = find(card, "toolFailure")
            verify(failure.visible)
            compare(failure.text, "The index could not be read.")
            compare(failure.color, Theme.colors.dangerText)
            verify(!find(card, "toolBlock").visible)
            compare(findAll(find(card, "toolChips"), "chip", []).length, 1)

            card.call = world.card("range")
            waitForRendering(card)
            compare(find(card, "toolBlock").kind, "range")
            compare(find(card, "toolTitle").text, "Date range")

            card.call = world.card("appNothing")
            waitForRendering(card)
            verify(find(card, "toolTitle").visible)
            compare(findAll(find(card, "toolChips"), "chip", []).length, 1)
            var inner = find(card, "toolBlock").item
            verify(!find(inner, "foundApp").visible && !find(inner, "candidates").visible)
        }

        function test_aBlockLooksAndActsTheSameInACard() {
            card.call = world.card("files")
            var alone = show("files")
            waitForRendering(card)
            var inCard = find(card, "toolBlock").item
            var texts = function (item) { return findAll(item, "rowName", []).map(function (t) { return t.text }) }
            compare(texts(inCard), texts(alone))
            compare(findAll(inCard, "rowSize", []).map(function (t) { return t.text }),
                    findAll(alone, "rowSize", []).map(function (t) { return t.text }))
            world.revealed = []
            mouseClick(findAll(inCard, "rowReveal", [])[0])
            mouseClick(findAll(alone, "rowReveal", [])[0])
            compare(world.revealed.length, 2)
            compare(world.revealed[0], world.revealed[1])
        }

        function test_everyKindDraws() {
            var names = world.blockNames()
            for (var i = 0; i < names.length; ++i) {
                var block = show(names[i])
                verify(block !== null, names[i])
            }
        }
    }
}
