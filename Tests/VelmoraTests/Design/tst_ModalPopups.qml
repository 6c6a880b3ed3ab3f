// The registry of open modal popups: a modal popup counts while open, a plain
// popover never does, and a popup destroyed while open leaves the registry.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design

Item {
    id: root
    width: 400
    height: 300

    ModalPopup { id: confirmation; width: 100; height: 60 }
    ModalPopup { id: alert; width: 100; height: 60 }
    Popup { id: popover; width: 100; height: 60 }
    Loader { id: loader; active: false; sourceComponent: ModalPopup { width: 50; height: 50 } }

    TestCase {
        name: "ModalPopups"
        when: windowShown

        function cleanup() {
            confirmation.close(); alert.close(); popover.close(); loader.active = false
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
    }
}
