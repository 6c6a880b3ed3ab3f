// The keyboard's focus ring on the design system's controls: Tab and
// Backtab move focus from control to control and ring the one that has it;
// a click gives focus without a ring; inside a sheet the ring follows Tab
// too.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design

Item {
    id: root
    width: 600
    height: 400

    function ring(control) {
        for (let i = 0; i < control.children.length; ++i)
            if (control.children[i].objectName === "focusRing") return control.children[i]
        return control.indicator ? ring(control.indicator) : null
    }

    Row {
        id: controls
        x: 20
        y: 20
        spacing: 16
        PrimaryButton { id: primary; text: "Move to Trash" }
        SecondaryButton { id: secondary; text: "Cancel" }
        IconButton { id: icon; symbol: "xmark" }
        AccentSwitch { id: toggle; label: "Watch" }
        RowButton { id: rowButton; width: 120; height: 30; Text { text: "A row" } }
    }

    ModalPopup {
        id: sheet
        x: 100
        y: 150
        focus: true
        contentItem: Row {
            spacing: 10
            SecondaryButton { id: sheetCancel; text: "Cancel"; focus: true }
            PrimaryButton { id: sheetRun; text: "Run" }
        }
    }

    TestCase {
        name: "FocusRing"
        when: windowShown

        function test_tabRingsTheFocusedControlAndAClickDoesNot() {
            const order = [primary, secondary, icon, toggle, rowButton]
            for (const control of order) verify(!ring(control).visible, "a ring before any focus")
            primary.forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < order.length; ++i) {
                verify(order[i].activeFocus, "Tab reached " + i)
                verify(ring(order[i]).visible, "the ring of " + i)
                for (let j = 0; j < order.length; ++j)
                    if (j !== i) verify(!ring(order[j]).visible, "a second ring at " + j)
                keyClick(Qt.Key_Tab)
            }
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            verify(toggle.activeFocus && ring(toggle).visible)
            // Focus from a click is not the keyboard's: no ring.
            mouseClick(secondary)
            verify(secondary.activeFocus)
            verify(!ring(secondary).visible)
            verify(!ring(toggle).visible)
        }

        function test_theRingFollowsTabInASheet() {
            sheet.open()
            tryVerify(() => sheet.opened)
            // The sheet opens with its first button focused, without a ring.
            verify(sheetCancel.activeFocus)
            verify(!ring(sheetCancel).visible)
            keyClick(Qt.Key_Tab)
            verify(sheetRun.activeFocus)
            verify(ring(sheetRun).visible)
            verify(!ring(sheetCancel).visible)
            keyClick(Qt.Key_Backtab)
            verify(sheetCancel.activeFocus)
            verify(ring(sheetCancel).visible)
            verify(!ring(sheetRun).visible)
            sheet.close()
            tryVerify(() => !sheet.visible)
        }
    }
}
