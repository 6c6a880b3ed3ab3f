// The registry of open modal popups: a modal popup counts while open, a plain
// popover never does, and a popup destroyed while open leaves the registry.
// An open modal popup holds the keyboard: Tab stays among its controls and
// Space never reaches the page beneath.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design

Item {
    id: root
    width: 400
    height: 300

    property int spacesBeneath: 0
    // A control of the page beneath, which Space would press.
    Item {
        id: beneath
        width: 20
        height: 20
        activeFocusOnTab: true
        Keys.onSpacePressed: root.spacesBeneath += 1
    }

    ModalPopup { id: confirmation; width: 100; height: 60 }
    ModalPopup {
        id: withButtons
        width: 200
        height: 60
        Row {
            Button { objectName: "first"; text: "One" }
            Button { objectName: "second"; text: "Two" }
        }
    }
    ModalPopup { id: alert; width: 100; height: 60 }
    Popup { id: popover; width: 100; height: 60 }
    Loader { id: loader; active: false; sourceComponent: ModalPopup { width: 50; height: 50 } }

    TestCase {
        name: "ModalPopups"
        when: windowShown

        function cleanup() {
            confirmation.close(); alert.close(); popover.close(); withButtons.close(); loader.active = false
            tryVerify(function() { return !ModalPopups.anyOpen })
        }

        function test_openModalPopupsCountUntilTheLastCloses() {
            verify(!ModalPopups.anyOpen)
            confirmation.open()
            tryVerify(function() { return ModalPopups.anyOpen })
            alert.open()
            confirmation.close()
            tryVerify(function() { return !confirmation.visible })
            verify(ModalPopups.anyOpen, "the alert is still open")
            alert.close()
            tryVerify(function() { return !ModalPopups.anyOpen })
        }

        function test_aPopoverDoesNotCount() {
            popover.open()
            tryVerify(function() { return popover.opened })
            verify(!ModalPopups.anyOpen)
        }

        function test_aPopupDestroyedWhileOpenLeaves() {
            loader.active = true
            loader.item.open()
            tryVerify(function() { return ModalPopups.anyOpen })
            loader.active = false
            tryVerify(function() { return !ModalPopups.anyOpen })
        }

        function test_anOpenModalPopupHoldsTheKeyboard() {
            root.spacesBeneath = 0
            beneath.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(root.spacesBeneath, 1)
            withButtons.open()
            tryVerify(function() { return withButtons.opened })
            const first = findChild(withButtons.contentItem, "first")
            const second = findChild(withButtons.contentItem, "second")
            verify(withButtons.activeFocus)
            const seen = []
            for (let i = 0; i < 4; ++i) {
                keyClick(Qt.Key_Tab)
                verify(!beneath.activeFocus, "Tab " + i + " left the popup")
                seen.push(first.activeFocus ? "first" : second.activeFocus ? "second" : "other")
            }
            compare(seen, ["first", "second", "first", "second"])
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(first.activeFocus)
            keyClick(Qt.Key_Space)
            compare(root.spacesBeneath, 1, "Space pressed the popup's button, not the page's")
        }
    }
}
