// The Protected tab over a real application state and its protection model,
// with the open panels replaced by a picker that answers at once: the empty
// cards, drops (a skip list takes folders only), the notice line and its 4
// seconds on the state's clock, three picked files in one write, removing,
// a long path, the unreadable file with Reveal and Reset, and the file read
// afresh each time the tab is shown.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Settings
import VelmoraFakes

Item {
    id: root
    width: 640
    height: 460

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: protectionComponent; ProtectionWorld {} }
    Component {
        id: pickerComponent
        ProtectionPicker {
            property var next: []
            property var kinds: []
            function pick(kind, anchorItem, done) {
                kinds = kinds.concat([kind])
                done(next)
            }
        }
    }
    Component { id: viewComponent; ProtectionSettingsView { width: 640; height: 460 } }

    TestCase {
        name: "ProtectionSettings"
        when: windowShown

        property var toolbar: null
        property var world: null
        property var picker: null
        property var view: null

        function init() {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(protectionComponent, root, { state: toolbar.state })
            picker = createTemporaryObject(pickerComponent, root)
            view = createTemporaryObject(viewComponent, root, { appState: toolbar.state, picker: picker, shown: true })
            waitForRendering(view)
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
        function card(kind) { return find(view, kind + "Card") }
        function showAgain() {
            view.shown = false
            view.shown = true
        }

        function test_emptyListsShowTwoDropBoxes() {
            for (var kind of ["protected", "skipped"]) {
                verify(shown(card(kind)), kind)
                verify(shown(find(card(kind), "dropBox")), kind)
                verify(!shown(find(card(kind), "entries")), kind)
            }
            verify(!shown(find(view, "unreadableCard")))
            verify(!shown(find(view, "noticeLine")))
        }

        function test_aSkipListTakesFoldersOnly() {
            var file = world.file("notes.txt")
            var folder = world.folder("VMs")
            var skipped = card("skipped")
            compare(skipped.dropUrls([file]), false)
            compare(view.model.skippedPaths.length, 0)
            compare(view.model.revision, 0)
            compare(skipped.dropUrls([file, folder]), true)
            compare(view.model.skippedPaths, [folder.toString().replace("file://", "")])
            // A protected list takes files as well.
            compare(card("protected").dropUrls([file]), true)
            compare(view.model.protectedPaths.length, 1)
            // Nothing usable at all is refused without a line.
            compare(card("protected").dropUrls(["https://example.com/x"]), false)
            compare(view.model.notice, "")
        }

        function test_aCoveredDropShowsItsLineForFourSeconds() {
            var folder = world.folder("Work")
            var inner = world.folder("Work/app")
            var target = card("protected")
            target.dropUrls([folder])
            target.dropUrls([inner])
            var line = find(view, "noticeLine")
            verify(shown(line))
            compare(line.text, "Inside " + Format.path(folder.toString().replace("file://", "")))
            toolbar.advance(3999)
            verify(shown(line))
            toolbar.advance(1)
            verify(!shown(line))
            compare(view.model.notice, "")
            // The same folder again: "Already listed", and leaving the tab clears it at once.
            target.dropUrls([folder])
            compare(line.text, "Already listed")
            view.shown = false
            compare(view.model.notice, "")
        }

        function test_threePickedFilesAreOneWrite() {
            picker.next = [world.file("a.txt"), world.file("b.txt"), world.file("c.txt")]
            var add = find(card("protected"), "addButton")
            mouseClick(add)
            compare(picker.kinds, ["protected"])
            compare(view.model.protectedPaths.length, 3)
            compare(view.model.revision, 1)
            picker.next = [world.folder("Cache")]
            mouseClick(find(card("skipped"), "addButton"))
            compare(picker.kinds, ["protected", "skipped"])
            compare(view.model.skippedPaths.length, 1)
        }

        function test_removingTheLastEntryBringsTheDropBoxBack() {
            card("skipped").dropUrls([world.folder("One")])
            waitForRendering(view)
            var skipped = card("skipped")
            verify(!shown(find(skipped, "dropBox")))
            var removes = findAll(skipped, "entryRemove", [])
            compare(removes.length, 1)
            verify(removes[0].Accessible.name.startsWith("Remove "))
            mouseClick(removes[0])
            compare(view.model.skippedPaths.length, 0)
            verify(shown(find(skipped, "dropBox")))
        }

        function test_aLongPathIsShortenedInTheMiddle() {
            var deep = world.folder("a-rather-long-folder-name-that-goes-on/and-on-and-on/until-it-no-longer-fits-the-row")
            card("protected").dropUrls([deep])
            waitForRendering(view)
            var text = find(card("protected"), "entryPath")
            compare(text.elide, Text.ElideMiddle)
            verify(text.truncated)
            compare(text.parent.parent.shownPath, Format.path(deep.toString().replace("file://", "")))
        }

        function test_anUnreadableFileShowsTheRepairCardThenReset() {
            world.writeFile("{ not json")
            showAgain()
            waitForRendering(view)
            var repair = find(view, "unreadableCard")
            verify(shown(repair))
            verify(!shown(card("protected")))
            verify(!shown(card("skipped")))
            compare(find(repair, "unreadableTitle").text, "Could not read protection.json")
            var info = find(repair, "unreadableInfo")
            compare(info.help, "More info")
            compare(info.title, "Protected list unreadable")
            compare(info.paragraphs, ["Until it is fixed or reset, Velmora offers nothing for cleanup. Reset keeps the unreadable file next to it and starts empty lists."])
            compare(find(repair, "revealButton").text, "Reveal in the file manager")
            world.useMacWords(view.controller)
            compare(find(repair, "revealButton").text, "Reveal in Finder")
            // An edit from elsewhere while unreadable leaves the file alone; no line shows.
            view.model.addPaths([world.home + "/Music"], "protected")
            verify(!shown(find(view, "noticeLine")))
            compare(world.fileText(), "{ not json")

            mouseClick(find(repair, "resetButton"))
            verify(!shown(repair))
            verify(shown(find(card("protected"), "dropBox")))
            verify(shown(find(card("skipped"), "dropBox")))
            compare(world.asideCount(), 1)
            verify(!shown(find(view, "noticeLine")))
        }

        function test_theTabReadsTheFileEachTimeItIsShown() {
            world.writeFile("{ not json")
            showAgain()
            verify(shown(find(view, "unreadableCard")))
            // Repaired by hand while the tab was away.
            view.shown = false
            world.writeLists([world.home + "/Projects"], [world.home + "/VMs"])
            view.shown = true
            waitForRendering(view)
            verify(!shown(find(view, "unreadableCard")))
            compare(view.model.protectedPaths, [world.home + "/Projects"])
            compare(findAll(card("skipped"), "entryPath", [])[0].text, "~/VMs")
        }
    }
}
