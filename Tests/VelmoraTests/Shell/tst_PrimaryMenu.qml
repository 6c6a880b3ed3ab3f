// The primary menu and the command keys in a small window of their own: the
// menu lists the command list in order with its titles and keys, runs what
// is clicked or chosen by keyboard, and the keys work with the menu closed or
// open, and Ctrl+Q over a modal popup as well, and after another window
// closed on its own Ctrl+W; a hidden entry is neither listed nor run by its key. The About box closes on Escape and Return. In
// the main window's content the button ends the toolbar.
import QtQuick
import QtQuick.Window
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 200
    height: 100

    Component { id: fixtureComponent; FakeCommands {} }

    // The main window's content over a world's shell, without a state: its
    // toolbar holds the menu button that the window's command list fills.
    Component {
        id: mainWindowComponent
        Window {
            property alias fixture: mainFixture
            property alias content: content
            width: 1280
            height: 820
            color: Theme.colors.page
            FakeCommands { id: mainFixture; tray: true }
            ShellWorld { id: shellWorld }
            MainContentView {
                id: content
                anchors.fill: parent
                shell: shellWorld.shell
                reduceMotion: true
                commands: mainFixture.commands
            }
        }
    }

    // A second window with the command keys, as the Settings window has them:
    // Ctrl+W of its own closes it.
    Window {
        id: second
        width: 300
        height: 200
        Shortcut { sequence: "Ctrl+W"; onActivated: second.close() }
        CommandShortcuts { commands: host.fixture ? host.fixture.commands : null; exceptKeys: ["Ctrl+W"] }
    }

    Window {
        id: host
        width: 640
        height: 420
        color: Theme.colors.page
        property var fixture: null

        PrimaryMenuButton {
            id: button
            x: parent.width - width - 10
            y: 10
            commands: host.fixture ? host.fixture.commands : null
        }
        CommandShortcuts { commands: host.fixture ? host.fixture.commands : null }

        TestCase {
            name: "PrimaryMenu"
            when: windowShown

            function init() {
                host.fixture = createTemporaryObject(fixtureComponent, root, { window: host })
                host.show()
                host.requestActivate()
                tryVerify(function () { return host.active })
            }
            function cleanup() {
                button.menu.close()
                button.aboutBox.close()
                tryVerify(function () { return !button.menu.visible && !button.aboutBox.visible })
                host.fixture = null
            }

            // The menu's entries as "title|key", with "---" for each line between groups.
            function shownEntries() {
                var out = []
                var delegates = button.menu.contentItem.children
                for (var i = 0; i < delegates.length; ++i) {
                    var parts = delegates[i].children
                    if (!parts || parts.length < 2) continue
                    if (parts[0].visible) out.push("---")
                    out.push(parts[1].title + "|" + parts[1].key)
                }
                return out
            }
            function entryNamed(title) {
                var delegates = button.menu.contentItem.children
                for (var i = 0; i < delegates.length; ++i) {
                    var parts = delegates[i].children
                    if (parts && parts.length >= 2 && parts[1].title === title) return parts[1]
                }
                return null
            }
            function openMenu() {
                mouseClick(button)
                tryVerify(function () { return button.menu.opened })
                // The entries are laid out before anything points at them.
                tryVerify(function () {
                    var items = button.menu.contentItem.children
                    for (var i = 0; i < items.length; ++i)
                        if (isPolishScheduled(items[i])) return false
                    return !isPolishScheduled(button.menu.contentItem)
                })
            }

            function test_listsEntriesInOrder_data() {
                return [
                    { tag: "tray, every owner wired", tray: true, owners: true, expected: [
                        "About Velmora|", "Welcome Guide…|", "Check for Updates…|", "What’s New|",
                        "---", "Settings…|Ctrl+,",
                        "---", "Report a Problem…|", "Send Feedback…|",
                        "---", "Hide to Tray|Ctrl+W", "Quit Velmora|Ctrl+Q"] },
                    { tag: "tray, later owners not wired", tray: true, owners: false, expected: [
                        "About Velmora|", "---", "Settings…|Ctrl+,", "---", "Hide to Tray|Ctrl+W", "Quit Velmora|Ctrl+Q"] },
                    { tag: "no tray", tray: false, owners: true, expected: [
                        "About Velmora|", "Welcome Guide…|", "Check for Updates…|", "What’s New|",
                        "---", "Settings…|Ctrl+,",
                        "---", "Report a Problem…|", "Send Feedback…|",
                        "---", "Close Window|Ctrl+W", "Quit Velmora|Ctrl+Q"] }
                ]
            }
            function test_listsEntriesInOrder(data) {
                host.fixture.tray = data.tray
                if (data.owners) host.fixture.wireOwners()
                openMenu()
                compare(shownEntries(), data.expected)
                if (!data.tray) {
                    for (var i = 0; i < data.expected.length; ++i)
                        verify(data.expected[i].toLowerCase().indexOf("tray") < 0, data.expected[i])
                }
            }

            function test_clickRunsEntryAndCloses() {
                openMenu()
                mouseClick(entryNamed("Settings…"))
                compare(host.fixture.ran, ["settings"])
                tryVerify(function () { return !button.menu.visible })
            }

            function test_aboutEntryOpensAboutBox() {
                openMenu()
                mouseClick(entryNamed("About Velmora"))
                tryVerify(function () { return button.aboutBox.opened })
                compare(host.fixture.aboutRequests, 1)
                compare(findChild(button.aboutBox.contentItem, "aboutVersion").text, "Version " + host.fixture.commands.version)
            }

            // The About box takes the keys while open: Escape and Return close
            // it, and run nothing.
            function test_aboutBoxClosesOnItsKeys_data() {
                return [
                    { tag: "Escape", key: Qt.Key_Escape },
                    { tag: "Return", key: Qt.Key_Return },
                    { tag: "Enter", key: Qt.Key_Enter }
                ]
            }
            function test_aboutBoxClosesOnItsKeys(data) {
                verify(host.fixture.commands.trigger("about"))
                tryVerify(function () { return button.aboutBox.opened })
                tryVerify(function () { return button.aboutBox.contentItem.activeFocus })
                keyClick(data.key)
                tryVerify(function () { return !button.aboutBox.visible })
                compare(host.fixture.ran, [])
            }

            // A modal popup holds back the window's keys, but for Ctrl+Q, which quits.
            function test_keysOverAModalPopup() {
                verify(host.fixture.commands.trigger("about"))
                tryVerify(function () { return button.aboutBox.opened })
                keyClick(Qt.Key_Comma, Qt.ControlModifier)
                compare(host.fixture.ran, [])
                keyClick(Qt.Key_Q, Qt.ControlModifier)
                compare(host.fixture.ran, ["quit"])
            }

            // Another window with the keys comes and closes on its own Ctrl+W;
            // back in this one, over a sheet closed with Escape, Ctrl+Q quits.
            function test_quitAfterAnotherWindowClosedOnItsKey() {
                second.show()
                second.requestActivate()
                tryVerify(function () { return second.active })
                keyClick(Qt.Key_W, Qt.ControlModifier)
                tryVerify(function () { return !second.visible })
                compare(host.fixture.ran, [])
                host.requestActivate()
                tryVerify(function () { return host.active })
                verify(host.fixture.commands.trigger("about"))
                tryVerify(function () { return button.aboutBox.opened })
                tryVerify(function () { return button.aboutBox.contentItem.activeFocus })
                keyClick(Qt.Key_Escape)
                tryVerify(function () { return !button.aboutBox.visible })
                keyClick(Qt.Key_Q, Qt.ControlModifier)
                compare(host.fixture.ran, ["quit"])
                // Once per press, whichever window takes it.
                second.show()
                second.requestActivate()
                tryVerify(function () { return second.active })
                keyClick(Qt.Key_Q, Qt.ControlModifier)
                compare(host.fixture.ran, ["quit", "quit"])
                second.close()
            }

            function test_keyboardChoosesEntry() {
                openMenu()
                keyClick(Qt.Key_Down)   // About Velmora
                keyClick(Qt.Key_Down)   // Settings…
                keyClick(Qt.Key_Return)
                compare(host.fixture.ran, ["settings"])
                tryVerify(function () { return !button.menu.visible })
            }

            function test_keysWithMenuClosed_data() {
                return [
                    { tag: "Ctrl+Q quits", key: Qt.Key_Q, tray: false, ran: ["quit"], closed: false },
                    { tag: "Ctrl+, opens Settings", key: Qt.Key_Comma, tray: false, ran: ["settings"], closed: false },
                    { tag: "Ctrl+W closes the window", key: Qt.Key_W, tray: false, ran: ["closeWindow"], closed: true },
                    { tag: "Ctrl+W hides to the tray", key: Qt.Key_W, tray: true, ran: ["hideToTray"], closed: false }
                ]
            }
            function test_keysWithMenuClosed(data) {
                host.fixture.tray = data.tray
                verify(!button.menu.visible)
                keyClick(data.key, Qt.ControlModifier)
                compare(host.fixture.ran, data.ran)
                compare(host.visible, !data.closed)
            }

            function test_keysWithMenuOpen() {
                openMenu()
                keyClick(Qt.Key_Q, Qt.ControlModifier)
                compare(host.fixture.ran, ["quit"])
            }

            function test_escapeClosesMenu() {
                openMenu()
                keyClick(Qt.Key_Escape)
                tryVerify(function () { return !button.menu.visible })
                compare(host.fixture.ran, [])
            }

            function test_hiddenEntryNeitherShownNorRunByKey() {
                host.fixture.unwire("settings")
                openMenu()
                compare(entryNamed("Settings…"), null)
                button.menu.close()
                keyClick(Qt.Key_Comma, Qt.ControlModifier)
                compare(host.fixture.ran, [])
                verify(!host.fixture.commands.trigger("settings"))
            }

            // In the main window the menu button ends the toolbar, right of
            // everything else on it, and opens the same list.
            function test_toolbarEndsWithTheMenuButton() {
                var main = createTemporaryObject(mainWindowComponent, root)
                main.show()
                main.requestActivate()
                tryVerify(function () { return main.active })
                var toolbar = findChild(main.content, "toolbar")
                var trailing = findChild(toolbar, "toolbarTrailing")
                var menuButton = findChild(toolbar, "primaryMenuButton")
                verify(menuButton !== null)
                compare(menuButton.parent, trailing)
                verify(menuButton.visible)
                var left = menuButton.mapToItem(toolbar, 0, 0).x
                verify(left + menuButton.width > toolbar.width - 24, "right end: " + (left + menuButton.width))
                var row = trailing.parent
                for (var i = 0; i < row.children.length; ++i) {
                    var item = row.children[i]
                    if (item === trailing || !item.visible || item.width === 0) continue
                    verify(item.mapToItem(toolbar, item.width, 0).x <= left, "item " + i + " ends before the button")
                }
                mouseClick(menuButton)
                tryVerify(function () { return menuButton.menu.opened })
                var titles = menuButton.entries.map(function (entry) { return entry.title })
                compare(titles, ["About Velmora", "Settings…", "Hide to Tray", "Quit Velmora"])
                menuButton.menu.close()
                tryVerify(function () { return !menuButton.menu.visible })
            }

            function test_disabledEntryDoesNothing() {
                host.fixture.setEnabled("quit", false)
                openMenu()
                var quit = entryNamed("Quit Velmora")
                verify(quit !== null)
                verify(!quit.entryEnabled)
                mouseClick(quit)
                keyClick(Qt.Key_Q, Qt.ControlModifier)
                compare(host.fixture.ran, [])
            }
        }
    }
}
