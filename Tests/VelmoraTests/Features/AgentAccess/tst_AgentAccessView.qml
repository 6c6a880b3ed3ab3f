// The Agent access page over the real AI client model on a fixture home
// (desktop files, configuration files written here) with a fake probe: the
// cards before and after detection, the server command missing, clients not
// installed with or without the entry, Zed, Windsurf waiting for a restart,
// a running test; the macOS layout with Raycast; the answers card and its
// ladder; the error strip; the tools disclosure.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes
import "../../Quick/LaidOut.js" as Layout

Item {
    id: root
    width: 1100
    height: 1400

    Component {
        id: worldComponent
        AgentAccessWorld {}
    }
    Component {
        id: viewComponent
        AgentAccessView { width: 1100; height: 1400 }
    }

    readonly property string entry: "{\"mcpServers\":{\"velmora\":{\"command\":\"/x/velmora-mcp\"}}}"

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            var found = find(kids[i], name)
            if (found) return found
        }
        if (item.contentItem && item.contentItem !== item) {
            var inContent = find(item.contentItem, name)
            if (inContent) return inContent
        }
        return null
    }
    function findAll(item, name, out) {
        if (!item) return out
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === name) out.push(kids[i])
            findAll(kids[i], name, out)
        }
        return out
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        id: testCase
        name: "AgentAccessView"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        // The world set up by `prepare` before the page is made.
        function make(prepare) {
            var world = createTemporaryObject(worldComponent, root)
            if (prepare) prepare(world)
            var view = createTemporaryObject(viewComponent, root,
                                             { agents: world.agents, keySettings: world.keySettings })
            world.attach(view.page)
            return { world: world, view: view }
        }
        function loaded(made) {
            tryVerify(function() { return made.view.page.hasLoaded && made.world.settled() })
            wait(0)
        }
        function card(made, client) { return find(made.view, "clientCard_" + client) }
        function part(made, client, name) { return find(card(made, client), name) }
        function pill(made, client) { return part(made, client, "statusPill") }
        function main(made, client) {
            var c = card(made, client)
            for (var name of ["mainPrimary", "mainSecondary", "mainTesting"]) {
                var button = find(c, name)
                if (shown(button)) return button
            }
            return null
        }
        function menuTitles(made, client) {
            mouseClick(part(made, client, "moreButton"))
            var menu = card(made, client).menu
            tryVerify(function() { return menu.opened })
            var titles = []
            for (var i = 0; i < menu.count; ++i) {
                var item = menu.itemAt(i)
                if (item.text !== undefined && item.text !== "") titles.push(item.text)
            }
            return { menu: menu, titles: titles }
        }
        function choose(made, client, title) {
            var opened = menuTitles(made, client)
            for (var i = 0; i < opened.menu.count; ++i) {
                var item = opened.menu.itemAt(i)
                if (item.text === title) { item.triggered(); opened.menu.close(); return }
            }
            fail("no menu item " + title)
        }
        function clientNames(made) {
            var names = []
            for (var each of made.view.page.cards) names.push(each.name)
            return names
        }

        function test_beforeTheFirstDetectionEveryCardReadsNotConnected() {
            var made = make()
            compare(clientNames(made), ["Claude Code", "Cursor", "VS Code", "Codex", "Windsurf", "Zed"])
            verify(shown(find(made.view, "detectingApps")))
            for (var each of made.view.page.cards) {
                compare(pill(made, each.client).text, "Not connected")
                compare(main(made, each.client).text, "Connect")
            }
            compare(find(made.view, "pageHeader").title, "AI and agents")
            loaded(made)
            verify(!shown(find(made.view, "detectingApps")))
            // Nothing is installed in the fixture home.
            compare(pill(made, "cursor").text, "Not installed")
        }

        function test_withoutTheServerCommandNothingConnectsOrTests() {
            var made = make(function(world) {
                world.setServerBuilt(false)
                world.installApp("cursor")
                world.write("home/.cursor/mcp.json", root.entry)
                world.installApp("code")
                world.installApp("dev.zed.Zed")
                world.probeFails("The server command is not executable")
            })
            loaded(made)
            var server = find(made.view, "serverPill")
            compare(server.text, "server not built")
            compare(server.tone, "warn")
            compare(made.view.page.serverPill.help,
                    "Build it with: cmake --build build --target velmora-mcp (a Release build)")
            compare(main(made, "cursor").text, "Test")
            verify(!main(made, "cursor").enabled)
            compare(main(made, "vscode").text, "Connect")
            verify(!main(made, "vscode").enabled)
            // Zed's Copy still works: the snippet goes to the clipboard.
            compare(pill(made, "zed").text, "Manual")
            var copy = main(made, "zed")
            compare(copy.text, "Copy")
            verify(copy.enabled)
            mouseClick(copy)
            tryCompare(made.world.copied, "length", 1)
            verify(made.world.copied[0].indexOf("velmora-mcp") >= 0)
            // The menu's items still work: its Test ends in "Failed".
            choose(made, "cursor", "Test")
            tryVerify(function() { return shown(part(made, "cursor", "testResult")) })
            compare(part(made, "cursor", "testResultText").text, "Failed")
            // The probe's message is the result's help and the details' last test, in the danger colour.
            var cursor = made.view.page.cards.filter(function(each) { return each.client === "cursor" })[0]
            verify(cursor.result.help.indexOf("The server command is not executable") >= 0, cursor.result.help)
            var lastTest = cursor.details.filter(function(row) { return row.label === "Last test" })
            compare(lastTest.length, 1)
            compare(lastTest[0].value, cursor.result.help)
            compare(lastTest[0].tone, "dangerText")
            choose(made, "cursor", "Show config in the file manager")
            tryCompare(made.world.revealed, "length", 1)
            verify(made.world.revealed[0].endsWith(".cursor/mcp.json"))
        }

        function test_notInstalledClientsWithAndWithoutTheEntry() {
            var made = make(function(world) {
                world.write("home/.codeium/windsurf/mcp_config.json", root.entry)
            })
            loaded(made)
            // Codex: neither installed nor configured.
            compare(card(made, "codex").opacity, 0.6)
            compare(pill(made, "codex").text, "Not installed")
            compare(main(made, "codex").text, "Connect")
            verify(!main(made, "codex").enabled)
            var ok = Theme.colors.ok
            verify(Qt.colorEqual(part(made, "codex", "cardPlate").border.color, Theme.colors.line))
            var opened = menuTitles(made, "codex")
            compare(opened.titles, ["Show config in the file manager", "Copy setup snippet"])
            opened.menu.close()
            // Windsurf: not installed, but its file holds the entry.
            compare(card(made, "windsurf").opacity, 1)
            compare(pill(made, "windsurf").text, "Connected")
            compare(pill(made, "windsurf").systemImage, "checkmark")
            compare(main(made, "windsurf").text, "Test")
            verify(Qt.colorEqual(part(made, "windsurf", "cardPlate").border.color, Qt.rgba(ok.r, ok.g, ok.b, 0.35)))
        }

        function test_zedAndAWindsurfThatMustRestart() {
            var made = make(function(world) {
                world.installApp("dev.zed.Zed")
                world.installApp("windsurf")
                world.setRunning("windsurf", true)
            })
            loaded(made)
            compare(pill(made, "zed").text, "Manual")
            compare(main(made, "zed").text, "Copy")
            made.world.write("home/.config/zed/settings.json", "{\"context_servers\":{\"velmora\":{}}}")
            made.world.refresh()
            tryCompare(pill(made, "zed"), "text", "Connected")
            compare(main(made, "zed").text, "Test")

            // Connect Windsurf through the sheet while its stand-in runs.
            mouseClick(main(made, "windsurf"))
            var sheet = made.view.confirmSheet
            tryVerify(function() { return sheet.opened })
            sheet.controller.confirm()
            tryCompare(pill(made, "windsurf"), "text", "Restart Windsurf")
            compare(pill(made, "windsurf").tone, "warn")
            compare(pill(made, "windsurf").systemImage, "arrow.clockwise")
            verify(Qt.colorEqual(part(made, "windsurf", "cardPlate").border.color, Theme.colors.line))
            compare(main(made, "windsurf").text, "Test")
            var rows = made.view.page.cards[4].details
            var readsConfig = rows.filter(function(row) { return row.label === "Reads config" })
            compare(readsConfig.length, 1)
            compare(readsConfig[0].value, "at launch")
            mouseClick(part(made, "windsurf", "detailsButton"))
            var details = card(made, "windsurf").details
            tryVerify(function() { return details.opened })
            var labels = []
            for (var row of findAll(details.contentItem, "detailRow", [])) labels.push(row.label)
            compare(labels, ["Connects by", "Config", "Launches", "Reads config"])
            // Below its button, inside the window, never over the cards above.
            var button = part(made, "windsurf", "detailsButton")
            var under = button.mapToItem(null, 0, button.height).y
            var box = details.background.mapToItem(null, 0, 0, details.background.width, details.background.height)
            verify(box.y >= under, box.y + " above " + under)
            verify(box.x >= 0 && box.x + box.width <= root.width && box.y + box.height <= root.height)
            // A path too long for one line breaks after a "/", never inside a name.
            var wrapped = false
            for (var value of findAll(details.contentItem, "detailValue", [])) {
                var text = value.text
                var line = value.positionToRectangle(0).y
                for (var i = 1; i < text.length; ++i) {
                    var y = value.positionToRectangle(i).y
                    if (y === line) continue
                    verify("/ ".indexOf(text[i - 1]) >= 0, text + " breaks before " + text.substring(i))
                    line = y
                    wrapped = true
                }
            }
            verify(wrapped)
        }

        function test_duringATestTheEarlierResultStays() {
            var made = make(function(world) {
                world.installApp("cursor")
                world.write("home/.cursor/mcp.json", root.entry)
                world.probePasses(17, 0.4213)
            })
            loaded(made)
            mouseClick(main(made, "cursor"))
            tryCompare(part(made, "cursor", "testResultText"), "text", "17 tools \u00b7 0.42 s")
            made.world.holdProbe()
            made.world.probePasses(17, 12)
            mouseClick(main(made, "cursor"))
            tryCompare(pill(made, "cursor"), "text", "Testing")
            var testing = main(made, "cursor")
            compare(testing.objectName, "mainTesting")
            verify(!testing.enabled && testing.loading)
            compare(part(made, "cursor", "testResultText").text, "17 tools \u00b7 0.42 s")
            var opened = menuTitles(made, "cursor")
            compare(opened.titles, ["Show config in the file manager", "Copy setup snippet"])
            opened.menu.close()
            made.world.releaseProbe()
            tryCompare(part(made, "cursor", "testResultText"), "text", "17 tools \u00b7 12 s")
            compare(pill(made, "cursor").text, "Connected")
        }

        function test_theMenuIsAsWideAsItsWidestItem() {
            var made = make(function(world) {
                world.installApp("cursor")
                world.write("home/.cursor/mcp.json", root.entry)
            })
            loaded(made)
            var opened = menuTitles(made, "cursor")
            compare(opened.titles, ["Test", "Show config in the file manager", "Copy setup snippet", "Disconnect"])
            var menu = opened.menu
            tryVerify(function() { return Layout.laidOut(testCase, menu.contentItem) }, 5000, "the menu is laid out")
            for (var i = 0; i < menu.count; ++i) {
                var item = menu.itemAt(i)
                if (!item.text) continue
                var text = item.contentItem
                verify(!text.truncated && text.width >= text.implicitWidth,
                       item.text + " needs " + text.implicitWidth + " and has " + text.width)
            }
            menu.close()
        }

        function test_theMacLayoutWithRaycast() {
            var made = make(function(world) {
                world.macLayout = true
                world.markLinkOpened("raycast")
                world.write("data/applications/Raycast.app/Contents/Info.plist", "<plist/>")
            })
            loaded(made)
            compare(clientNames(made),
                    ["Claude", "Claude Code", "Cursor", "VS Code", "Codex", "Raycast", "Windsurf", "Zed"])
            compare(pill(made, "raycast").text, "Check in Raycast")
            compare(pill(made, "raycast").tone, "blue")
            compare(main(made, "raycast").objectName, "mainPrimary")
            compare(main(made, "raycast").text, "Connect")
            var opened = menuTitles(made, "raycast")
            compare(opened.titles, ["Test", "Copy setup snippet", "Disconnect"])
            opened.menu.close()
            var rows = made.view.page.cards[5].details.map(function(row) { return row.label })
            verify(rows.indexOf("Config") < 0)
            made.view.page.manualClient = "raycast"
            compare(made.view.page.manualCaption, "")
            verify(made.view.page.manualSnippet.startsWith("raycast://"))
            // The macOS words.
            compare(menuTitles(made, "cursor").titles[0], "Show config in Finder")
        }

        function test_theMacLayoutWithAClaudeThatMustRestart() {
            var made = make(function(world) {
                world.macLayout = true
                world.write("data/applications/Claude.app/Contents/Info.plist", "<plist/>")
                world.setRunning("claudeDesktop", true)
            })
            loaded(made)
            compare(pill(made, "claudeDesktop").text, "Not connected")
            mouseClick(main(made, "claudeDesktop"))
            var sheet = made.view.confirmSheet
            tryVerify(function() { return sheet.opened })
            sheet.controller.confirm()
            tryCompare(pill(made, "claudeDesktop"), "text", "Restart Claude")
            compare(pill(made, "claudeDesktop").tone, "warn")
            compare(pill(made, "claudeDesktop").systemImage, "arrow.clockwise")
            // Only a plain connected card is tinted.
            verify(Qt.colorEqual(part(made, "claudeDesktop", "cardPlate").border.color, Theme.colors.line))
            compare(main(made, "claudeDesktop").text, "Test")
        }

        function test_theAnswersCardAndItsLadder() {
            var made = make()
            loaded(made)
            var ladder = find(made.view, "pageLadder")
            var sheet = made.view.keySheet
            ladder.selected(1)
            ladder.selected(3)
            verify(!sheet.opened)
            ladder.selected(4)
            tryVerify(function() { return sheet.opened })
            sheet.close()
            compare(find(made.view, "answersPill").text, "Stays on this computer")
            made.world.setKey(true, true)
            tryCompare(find(made.view, "answersPill"), "text", "Leaves your computer")
            verify(shown(find(made.view, "leavesBanner")))
            made.world.setKey(true, false)
            tryCompare(find(made.view, "answersPill"), "text", "Stays on this computer")
            verify(!shown(find(made.view, "leavesBanner")))
        }

        function test_theErrorStripAndTheTools() {
            var made = make()
            loaded(made)
            var strip = find(made.view, "errorStrip")
            verify(!shown(strip))
            made.world.setError("Could not write ~/.cursor/mcp.json: permission denied")
            tryVerify(function() { return shown(strip) })
            compare(find(strip, "errorText").maximumLineCount, 2)
            made.world.setError("A newer error")
            tryCompare(find(strip, "errorText"), "text", "A newer error")
            mouseClick(find(strip, "closeError"))
            tryVerify(function() { return !shown(strip) })
            compare(made.view.page.errorText, "")

            var tools = find(made.view, "toolsDisclosure")
            compare(find(tools, "disclosureBadge").text, "17")
            compare(find(tools, "neverDeletes").text, "never deletes")
            tools.open = true
            var chips = findAll(tools, "toolChip", [])
            compare(chips.length, 17)
            compare(chips[0].name, "get_storage_overview")
            compare(chips[14].name, "preview_reclaim")
            compare(chips[16].name, "start_scan")
        }
    }
}
