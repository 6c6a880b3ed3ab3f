// The limit field of a watch rule's row, in English: a grouped number and
// Return commit it, letters commit nothing and bring the stored limit back, a
// click elsewhere commits what was typed, and Return on the untouched number
// commits nothing.
import QtQuick
import QtTest
import Velmora.Features.Settings

Item {
    id: top
    width: 300
    height: 120

    Component {
        id: fieldComponent
        LimitField {
            x: 20
            y: 20
            gigabytes: 20
            numberLocale: Qt.locale("en_US")
        }
    }
    // Something else to click, which takes the focus.
    TextInput {
        id: elsewhere
        x: 150
        y: 20
        width: 100
        height: 24
    }
    Component { id: spyComponent; SignalSpy { signalName: "commit" } }

    TestCase {
        name: "LimitField"
        when: windowShown

        function field() {
            const made = createTemporaryObject(fieldComponent, top)
            const spy = createTemporaryObject(spyComponent, top, { target: made })
            return [made, spy]
        }
        function type(made, text) {
            mouseClick(made)
            made.selectAll()
            keySequence(StandardKey.Delete)
            for (const character of text) keyClick(character)
        }

        function test_theStoredLimitIsShownInTheLocale() {
            const [made] = field()
            compare(made.text, "20")
            made.gigabytes = 1500
            compare(made.text, "1,500")
            compare(made.width, 58)
            compare(made.horizontalAlignment, TextInput.AlignRight)
            compare(made.help, "Alert above this size, 1 to 2,000 GB")
        }

        function test_aGroupedNumberAndReturnCommit() {
            const [made, spy] = field()
            type(made, "1,500")
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 1500)
            compare(made.draft, undefined)
        }

        function test_lettersCommitNothingAndShowTheStoredLimit() {
            const [made, spy] = field()
            type(made, "abc")
            keyClick(Qt.Key_Return)
            compare(spy.count, 0)
            compare(made.text, "20")
        }

        function test_leavingTheFieldCommitsWhatWasTyped() {
            const [made, spy] = field()
            type(made, "30")
            mouseClick(elsewhere)
            verify(!made.activeFocus)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 30)
        }

        function test_anUntouchedNumberCommitsNothing() {
            const [made, spy] = field()
            mouseClick(made)
            keyClick(Qt.Key_Return)
            mouseClick(elsewhere)
            compare(spy.count, 0)
            compare(made.text, "20")
        }
    }
}
