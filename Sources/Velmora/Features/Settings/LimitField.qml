// The narrow number field of a watch rule's row: a limit in whole gigabytes,
// read in the display locale ("1,500" is 1500 in English). What the user types
// is kept as the draft and handed to the owner only on Return or when the
// field loses focus, and only when it differs from the stored limit; the
// owner brings it within its bounds. Text that reads as no whole number
// leaves the draft as it was and shows the stored limit again.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

TextField {
    id: field
    // The stored limit, shown while there is no draft.
    property int gigabytes: 0
    // The locale the number is read and written in.
    property var numberLocale: Qt.locale()  // untyped: a Locale object
    // The accepted entry not yet committed; undefined for none.
    property var draft: undefined  // untyped: a number being typed, or undefined when none is
    // Typed since the last commit step: the shown number stays until it runs.
    property bool edited: false
    readonly property string help: qsTr("Alert above this size, 1 to 2,000 GB")
    // A new whole number of gigabytes, differing from `gigabytes`.
    signal commit(int value)

    objectName: "limitField"
    width: 58
    horizontalAlignment: TextInput.AlignRight
    selectByMouse: true
    color: Theme.colors.fg
    font.family: "Velmora Tabular"
    font.pixelSize: 13
    leftPadding: 6
    rightPadding: 6
    topPadding: 3
    bottomPadding: 3
    Accessible.name: qsTr("Limit")
    ToolTip.visible: hovered
    ToolTip.text: help
    ToolTip.delay: 600
    background: Rectangle {
        radius: 5
        color: Theme.colors.elevated
        border.width: 1
        border.color: field.activeFocus ? Theme.colors.accent : Theme.colors.line
    }

    // The shown number: the draft when there is one, else the stored limit.
    function shownText() {
        const value = field.draft !== undefined ? field.draft : field.gigabytes
        return Number(value).toLocaleString(field.numberLocale, "f", 0)
    }
    // The typed text as a whole number in the locale; undefined when it is none.
    function readNumber(typed) {
        let value
        try {
            value = Number.fromLocaleString(field.numberLocale, typed.trim())
        } catch (error) {
            return undefined
        }
        if (!Number.isInteger(value) || Math.abs(value) > 2147483647) return undefined
        return value
    }
    function commitStep() {
        const typed = field.readNumber(field.text)
        if (typed !== undefined) field.draft = typed
        if (field.draft !== undefined) {
            const value = field.draft
            field.draft = undefined
            if (value !== field.gigabytes) field.commit(value)
        }
        field.edited = false
        field.text = field.shownText()
    }

    text: shownText()
    onTextEdited: edited = true
    onGigabytesChanged: if (!edited) text = shownText()
    onNumberLocaleChanged: if (!edited) text = shownText()
    onAccepted: commitStep()
    onActiveFocusChanged: if (!activeFocus) commitStep()
}
