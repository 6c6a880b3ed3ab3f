// The two-signal rule, readable with the thresholds in force: an eyebrow, the
// rule, one row per kind of item and what counts as unused for it (dimmed,
// with the reason, where the rule cannot apply on this system), and what high
// confidence means. Exactly 380 wide; long texts wrap and make it taller.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

Popup {
    id: popup
    objectName: "unusedRulePopover"
    // {symbol, title, line, applies} per row (UnusedTexts.ruleRows).
    property var rows: UnusedTexts.ruleRows  // untyped: a JavaScript array
    width: 380
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Rectangle {
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: Column {
        spacing: 12
        Eyebrow {
            caption: qsTr("The two-signal rule")
            color: Theme.colors.accentText
        }
        Text {
            width: parent.width
            text: qsTr("Velmora calls something unused only when two independent signals agree and none shows recent use. One old date is never enough.")
            wrapMode: Text.Wrap
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        Column {
            width: parent.width
            spacing: 7
            Repeater {
                model: popup.rows
                delegate: UnusedRuleLine { width: parent.width }
            }
        }
        Hairline { width: parent.width }
        Text {
            objectName: "ruleFooter"
            width: parent.width
            text: UnusedTexts.ruleFooter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Text {
            objectName: "ruleFooterNotHere"
            width: parent.width
            visible: text !== ""
            text: UnusedTexts.ruleFooterNotHere
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            opacity: 0.5  // dimmed like a rule that does not apply
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}
