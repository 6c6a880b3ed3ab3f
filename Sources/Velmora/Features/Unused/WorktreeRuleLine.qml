// One row of the worktree rules: an eyebrow (no symbol), a separator (no
// symbol, no title), or a rule with its symbol, title and wrapped detail.
// `modelData` is one row of StaleWorktreesPageModel.ruleRows,
// {symbol, title, detail, color}.
import QtQuick
import Velmora.Design

Item {
    id: slot
    required property var modelData  // untyped: a row of a JavaScript array model
    readonly property bool eyebrow: modelData.symbol === "" && modelData.title !== ""
    readonly property bool separator: modelData.symbol === "" && modelData.title === ""
    height: eyebrow ? caption.implicitHeight : separator ? rule.height : line.implicitHeight
    Eyebrow {
        id: caption
        visible: slot.eyebrow
        caption: slot.modelData.title
        color: slot.modelData.color === "dangerText" ? Theme.colors.dangerText : Theme.colors.accentText
    }
    Hairline {
        id: rule
        visible: slot.separator
        width: parent.width
    }
    Row {
        id: line
        objectName: "worktreeRule"
        visible: !slot.eyebrow && !slot.separator
        spacing: 8
        Item {
            width: 16
            height: 14
            Image {
                anchors.centerIn: parent
                source: slot.modelData.symbol === "" ? ""
                    : SymbolImage.source(slot.modelData.symbol, Theme.colors.accentText)
                sourceSize.width: 11
                sourceSize.height: 11
            }
        }
        Text {
            id: ruleTitle
            objectName: "ruleTitle"
            text: slot.modelData.title
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "ruleDetail"
            width: Math.max(0, slot.width - 16 - ruleTitle.implicitWidth - 2 * line.spacing)
            text: slot.modelData.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
        }
    }
}
