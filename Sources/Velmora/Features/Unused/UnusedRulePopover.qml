// The two-signal rule, readable with the thresholds in force: an eyebrow, the
// rule, one row per kind of item and what counts as unused for it, and what
// high confidence means. Exactly 380 wide; long texts wrap and make it taller.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

Popup {
    id: popup
    objectName: "unusedRulePopover"
    // {symbol, title, line} per row (UnusedTexts.ruleRows).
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
            width: parent.width
            text: qsTr("High confidence: three signals, or two strong ones. Camera raws, video masters and anything in Pictures or Movies stay at medium, and nothing inside a Photos, Lightroom, Capture One or Final Cut library is listed. Running apps, apps that start at login, and repos with recent edits are never listed. Paths go to the Trash; Docker images are removed by Docker itself. Nothing happens until you review the plan.")
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}
