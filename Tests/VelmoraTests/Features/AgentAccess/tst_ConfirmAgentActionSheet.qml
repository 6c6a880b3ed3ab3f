// The confirmation sheet over requests the core plans on fixture files: a
// new file (every line added, "+n", "new file", Windsurf's restart pill),
// an existing file ("backup first" with the backup as its help, the long
// diff at most 260 high and scrolling, an empty line at normal height),
// Windsurf's disconnect (only "−n", no restart pill, the danger button),
// Claude Code's command (summary, "user scope", the whole line tinted and
// scrolled sideways by a mouse's wheel),
// Escape and Return, a confirm after the request went, and Zed's step in
// the client starting its desktop entry (or only closing without one).
import QtQuick
import QtTest
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 800

    Component {
        id: worldComponent
        AgentSheetWorld {}
    }
    Component {
        id: sheetComponent
        ConfirmAgentActionSheet {}
    }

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
    function pillTexts(sheet) {
        var texts = []
        var pills = findAll(sheet.contentItem, "editPill", [])
        for (var i = 0; i < pills.length; ++i) texts.push(pills[i].text)
        return texts
    }

    TestCase {
        name: "ConfirmAgentActionSheet"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        function make() {
            var world = createTemporaryObject(worldComponent, root)
            var sheet = createTemporaryObject(sheetComponent, root, { agents: world.agents })
            return { world: world, sheet: sheet }
        }
        function opened(made, client, connecting) {
            made.world.request(client, connecting)
            tryVerify(function() { return made.sheet.opened })
            waitForRendering(made.sheet.contentItem)
            return made.sheet
        }
        function openDetail(sheet, name) {
            mouseClick(find(find(sheet.contentItem, name), "disclosureHeader"))
            waitForRendering(sheet.contentItem)
        }

        function test_aNewFile() {
            var made = make()
            var sheet = opened(made, "windsurf", true)
            compare(find(sheet.contentItem, "sheetTitle").text, "Connect Windsurf")
            verify(shown(find(sheet.contentItem, "editContent")))
            verify(!shown(find(sheet.contentItem, "commandContent")))
            compare(find(sheet.contentItem, "editFile").text, "~/.codeium/windsurf/mcp_config.json")
            compare(find(sheet.contentItem, "editFile").help, made.world.home + "/.codeium/windsurf/mcp_config.json")
            var texts = pillTexts(sheet)
            compare(texts.length, 3)
            verify(/^\+\d+$/.test(texts[0]))
            compare(texts[1], "new file")
            compare(texts[2], "restart Windsurf after")
            var confirm = find(sheet.contentItem, "confirmButton")
            compare(confirm.text, "Connect")
            compare(confirm.tone, "accent")

            // The diff on request: every line added, its count the pill's.
            verify(!shown(find(sheet.contentItem, "diffView")))
            openDetail(sheet, "showChange")
            verify(shown(find(sheet.contentItem, "diffView")))
            var lines = findAll(sheet.contentItem, "diffLine", [])
            verify(lines.length > 0)
            compare("+" + lines.length, texts[0])
            for (var i = 0; i < lines.length; ++i) compare(lines[i].kind, "added")

            // Confirm writes the entry; the request and the sheet go.
            mouseClick(confirm)
            verify(!made.world.hasPending())
            tryVerify(function() { return !sheet.visible })
            verify(made.world.read("home/.codeium/windsurf/mcp_config.json").indexOf("\"velmora\"") >= 0)
            tryVerify(function() { return made.world.settled() })
        }

        function test_anExistingFileAndItsLongDiff() {
            var made = make()
            var text = "{\n\n  \"mcpServers\": {\n    \"other\": {\"command\": \"x\"}\n  },\n"
            for (var i = 0; i < 200; ++i) text += "  \"key" + i + "\": " + i + ",\n"
            text += "  \"last\": true\n}\n"
            made.world.write("home/.codeium/windsurf/mcp_config.json", text)
            var sheet = opened(made, "windsurf", true)
            var pills = findAll(sheet.contentItem, "editPill", [])
            var backup = null
            for (var p = 0; p < pills.length; ++p) if (pills[p].text === "backup first") backup = pills[p]
            verify(backup !== null)
            compare(backup.help, "~/.codeium/windsurf/mcp_config.json.velmora-backup")
            compare(backup.systemImage, "doc.on.doc")
            verify(pillTexts(sheet).indexOf("new file") < 0)

            openDetail(sheet, "showChange")
            var diff = find(sheet.contentItem, "diffView")
            compare(diff.height, 260)
            verify(diff.list.contentHeight > diff.list.height)
            // Its scroll bar shows at rest, so that the cut last line reads as more to come.
            var bar = diff.list.ScrollBar.vertical
            verify(bar.policy === ScrollBar.AlwaysOn && bar.visible && bar.width > 0)
            // An empty line keeps a row of normal height.
            var lines = findAll(sheet.contentItem, "diffLine", [])
            var empty = null
            var other = null
            for (var l = 0; l < lines.length; ++l) {
                var shownText = find(lines[l], "diffText").text
                if (shownText === " ") empty = lines[l]
                else if (!other) other = lines[l]
            }
            verify(empty !== null)
            compare(empty.height, other.height)
            // It scrolls.
            diff.list.contentY = diff.list.contentHeight - diff.list.height
            waitForRendering(diff)
            verify(diff.list.contentY > 0)

            // Written, then disconnected: the long unchanged runs fold.
            mouseClick(find(sheet.contentItem, "confirmButton"))
            tryVerify(function() { return made.world.settled() })
            sheet = opened(made, "windsurf", false)
            openDetail(sheet, "showChange")
            var folds = findAll(sheet.contentItem, "diffFold", [])
            verify(folds.length > 0)
            verify(/^\u22ef \d+ unchanged$/.test(find(folds[0], "diffFoldText").text))
        }

        function test_aDisconnectRemovesOnly() {
            var made = make()
            made.world.write("home/.codeium/windsurf/mcp_config.json", "{\"mcpServers\":{\"other\":{\"command\":\"x\"}}}")
            var sheet = opened(made, "windsurf", true)
            mouseClick(find(sheet.contentItem, "confirmButton"))
            tryVerify(function() { return made.world.settled() })
            sheet = opened(made, "windsurf", false)
            compare(find(sheet.contentItem, "sheetTitle").text, "Disconnect Windsurf")
            var texts = pillTexts(sheet)
            compare(texts.length, 2)
            verify(/^\u2212\d+$/.test(texts[0]))
            compare(texts[1], "backup first")
            var confirm = find(sheet.contentItem, "confirmButton")
            compare(confirm.text, "Disconnect")
            compare(confirm.tone, "danger")
        }

        function test_aCommand() {
            var made = make()
            var sheet = opened(made, "claudeCode", true)
            compare(find(sheet.contentItem, "sheetTitle").text, "Connect Claude Code")
            verify(shown(find(sheet.contentItem, "commandContent")))
            verify(!shown(find(sheet.contentItem, "editContent")))
            compare(find(sheet.contentItem, "commandSummary").text, "claude mcp add")
            verify(shown(find(sheet.contentItem, "userScopePill")))
            compare(findAll(sheet.contentItem, "editPill", []).length, 0)
            openDetail(sheet, "showCommand")
            var block = find(sheet.contentItem, "codeBlock")
            verify(shown(block))
            var line = sheet.controller.content.commandLine
            verify(line.indexOf("claude mcp add") === 0)
            compare(block.edit.text, line)
            // "claude" in the accent, the rest in the block's colour.
            verify(Qt.colorEqual(block.highlighter.colorAt(0), Theme.colors.accentText))
            compare(block.highlighter.colorAt(7), "")
            // The line to confirm shows whole inside the sheet: it wraps
            // rather than running past the block's edge.
            verify(block.edit.implicitWidth > 0)
            verify(block.edit.lineCount > 1, "the fixture's line fits on one line")
            verify(block.edit.mapToItem(block, block.edit.width, 0).x <= block.width, "the line runs past the block")
            verify(block.mapToItem(sheet.contentItem, block.width, 0).x <= sheet.contentItem.width)
            // Nothing is left to scroll sideways.
            var scroller = find(block, "codeScroller")
            mouseWheel(block, block.width / 2, block.height / 2, 0, -120 * 4)
            compare(scroller.contentX, 0)

            // Return confirms: the command runs after the sheet closed.
            keyClick(Qt.Key_Return)
            verify(!made.world.hasPending())
            tryVerify(function() { return made.world.commands.length === 1 })
            verify(made.world.commands[0].indexOf("mcp add") >= 0)
            tryVerify(function() { return made.world.settled() })
        }

        function test_escapeAndALateConfirm() {
            var made = make()
            var sheet = opened(made, "windsurf", true)
            keyClick(Qt.Key_Escape)
            verify(!made.world.hasPending())
            tryVerify(function() { return !sheet.visible })
            verify(!made.world.exists("home/.codeium/windsurf/mcp_config.json"))

            // A confirm after the request went performs nothing.
            sheet = opened(made, "windsurf", true)
            made.world.dropPending()
            sheet.controller.confirm()
            tryVerify(function() { return !sheet.visible })
            verify(!made.world.exists("home/.codeium/windsurf/mcp_config.json"))
            compare(made.world.commands.length, 0)
        }

        function test_aStepInTheClient() {
            var made = make()
            made.world.write("config/zed/settings.json", "{\"context_servers\":{\"velmora\":{}}}")
            made.world.installApp("dev.zed.Zed", "")
            var sheet = opened(made, "zed", false)
            verify(shown(find(sheet.contentItem, "inClientContent")))
            compare(find(sheet.contentItem, "instruction").text, "Zed settings.json, context_servers")
            var confirm = find(sheet.contentItem, "confirmButton")
            compare(confirm.text, "Open Zed")
            compare(confirm.tone, "accent")
            mouseClick(confirm)
            verify(!made.world.hasPending())
            tryVerify(function() { return !sheet.visible })
            // The stand-in ran with the entry's words, the field code gone.
            tryVerify(function() { return made.world.launched() !== "" }, 10000)
            compare(made.world.launched(), "--new-window\n")
            verify(made.world.read("config/zed/settings.json").indexOf("velmora") >= 0)

            // Without a desktop file the button only closes the sheet.
            var bare = make()
            bare.world.write("config/zed/settings.json", "{\"context_servers\":{\"velmora\":{}}}")
            sheet = opened(bare, "zed", false)
            mouseClick(find(sheet.contentItem, "confirmButton"))
            verify(!bare.world.hasPending())
            tryVerify(function() { return !sheet.visible })
            compare(bare.world.launched(), "")
        }
    }
}
