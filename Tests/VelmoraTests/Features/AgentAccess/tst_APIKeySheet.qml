// The API key sheet over settings on an in-memory store: only line breaks
// pasted (Save enabled, nothing stored, no error, the field emptied); a
// failed save and then a good one (the old error stays until the sheet
// closes); the switch, which cannot turn on without a key, and removing the
// key, which turns it off and brings the entry back; the token notice only
// while a token and no key are stored; the key never in a property.
import QtQuick
import QtTest
import Velmora.Features.AgentAccess
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 600

    Component {
        id: worldComponent
        KeySheetWorld {}
    }
    Component {
        id: sheetComponent
        APIKeySheet {}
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
    function find(item, name) { return findAll(item, name, [])[0] || null }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        name: "APIKeySheet"
        when: windowShown

        function makeSheet(world) {
            var sheet = createTemporaryObject(sheetComponent, root, { settings: world.settings })
            verify(sheet)
            return sheet
        }
        function paste(sheet, text) {
            var entry = find(sheet, "keyEntry")
            entry.text = text
            return entry
        }

        function test_noKeyStored() {
            var world = createTemporaryObject(worldComponent, root)
            var sheet = makeSheet(world)
            verify(shown(find(sheet, "entryRow")))
            verify(!shown(find(sheet, "storedRow")))
            compare(find(sheet, "keyEntry").placeholderText, "sk-ant-...")
            compare(find(sheet, "keyEntry").echoMode, TextInput.Password)
            compare(find(sheet, "onPill").text, "Off")
            compare(find(sheet, "keySwitch").enabled, false)
            compare(find(sheet, "saveKey").enabled, false)
            paste(sheet, "  \t ")
            compare(find(sheet, "saveKey").enabled, false)
            verify(!shown(find(sheet, "tokenNotice")))
            verify(!shown(find(sheet, "errorText")))
            compare(find(sheet, "modelName").text, "claude-haiku-5-5")
        }

        function test_onlyLineBreaksPasted() {
            var world = createTemporaryObject(worldComponent, root)
            var sheet = makeSheet(world)
            var entry = paste(sheet, "\n\n")
            compare(find(sheet, "saveKey").enabled, true)
            mouseClick(find(sheet, "saveKey"))
            compare(world.writes, 0)
            compare(entry.text, "")
            verify(!shown(find(sheet, "errorText")))
            verify(shown(find(sheet, "entryRow")))
        }

        function test_aFailedSaveThenAGoodOne() {
            var world = createTemporaryObject(worldComponent, root)
            var sheet = makeSheet(world)
            var entry = paste(sheet, "sk-ant-short")
            mouseClick(find(sheet, "saveKey"))
            var error = find(sheet, "errorText")
            verify(shown(error))
            compare(error.text, "That does not look like an Anthropic API key. It starts with sk-ant- and has at least 40 characters.")
            compare(entry.text, "sk-ant-short")  // a failed save keeps the text as typed
            paste(sheet, " " + world.keyOf(33) + "\n")
            mouseClick(find(sheet, "saveKey"))
            compare(world.writes, 1)
            compare(entry.text, "")
            verify(shown(find(sheet, "storedRow")))
            verify(!shown(find(sheet, "entryRow")))
            compare(find(sheet, "placePill").text, "In the keyring")
            // The refusal went with the save that stored the key: no sentence
            // under the stored key says it does not look like one.
            verify(!shown(error))
            compare(sheet.model.errorText, "")
            // The key is in no property of the sheet or its model.
            for (var key in sheet.model) {
                var value = sheet.model[key]
                if (typeof value === "string") verify(value.indexOf(world.keyOf(33)) < 0, key)
            }
        }

        function test_theSwitchAndRemoving() {
            var world = createTemporaryObject(worldComponent, root)
            var sheet = makeSheet(world)
            var toggle = find(sheet, "keySwitch")
            // No key: the switch cannot turn on.
            sheet.model.setSwitch(true)
            compare(world.enabledInFile, false)
            compare(toggle.checked, false)
            paste(sheet, world.keyOf(40))
            mouseClick(find(sheet, "saveKey"))
            compare(toggle.enabled, true)
            compare(find(sheet, "onPill").text, "Off")
            mouseClick(toggle)
            compare(world.enabledInFile, true)
            compare(toggle.checked, true)
            compare(find(sheet, "onPill").text, "On")
            compare(find(sheet, "onPill").tone, "blue")
            // Removing turns it off and brings the entry back.
            mouseClick(find(sheet, "removeKey"))
            compare(world.enabledInFile, false)
            compare(toggle.checked, false)
            compare(toggle.enabled, false)
            verify(shown(find(sheet, "entryRow")))
            compare(find(sheet, "onPill").text, "Off")
        }

        function test_aFailingStore() {
            var world = createTemporaryObject(worldComponent, root)
            world.storeAndRestart(world.keyOf(40), true)
            var sheet = makeSheet(world)
            verify(shown(find(sheet, "storedRow")))
            world.failWith(-2)
            mouseClick(find(sheet, "removeKey"))
            compare(find(sheet, "errorText").text,
                    "The keyring is locked: unlock it in your desktop's password manager, then try again.")
            verify(shown(find(sheet, "storedRow")))  // the key row unchanged
            compare(find(sheet, "onPill").text, "On")
        }

        function test_theTokenNotice() {
            var world = createTemporaryObject(worldComponent, root)
            world.storeAndRestart("sk-ant-oat01-" + "b".repeat(40), false)
            var sheet = makeSheet(world)
            var notice = find(sheet, "tokenNotice")
            verify(shown(notice))
            verify(notice.text.indexOf("console.anthropic.com") > 0)
            verify(notice.text.indexOf("The saved value is a Claude subscription token (claude setup-token).") === 0)
            verify(shown(find(sheet, "entryRow")))
            paste(sheet, world.keyOf(40))
            mouseClick(find(sheet, "saveKey"))
            verify(!shown(notice))
            // A key stored: no notice, even before anything is pasted.
            world.storeAndRestart(world.keyOf(41), false)
            var again = makeSheet(world)
            verify(!shown(find(again, "tokenNotice")))
        }
    }
}
