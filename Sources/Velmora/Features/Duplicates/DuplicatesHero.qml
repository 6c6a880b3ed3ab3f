// The Duplicates page's totals over a search result: what the current
// choices free now (and later, once local snapshots thin), how many files in
// how many groups, and what existing clones already save. `hero` is the page
// controller's hero values.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Card {
    id: card
    objectName: "duplicatesHero"
    property var hero: ({})  // untyped: a JavaScript object
    padding: 18

    RowLayout {
        width: parent.width
        spacing: 20

        Column {
            objectName: "savingsBlock"
            Layout.alignment: Qt.AlignBottom
            spacing: 2
            readonly property string help: card.hero.savingsHelp || ""
            HoverHandler { id: savingsHover }
            ToolTip.visible: savingsHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
            Eyebrow { caption: qsTr("Can free"); color: Theme.colors.accentText }
            Text {
                objectName: "canFree"
                text: card.hero.canFree || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.hero.family
                font.pixelSize: Theme.fonts.hero.pixelSize
                font.weight: Font.Bold
                font.letterSpacing: -0.6
            }
            Text {
                objectName: "laterLine"
                visible: text !== ""
                text: card.hero.laterLine || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11
                HoverHandler { id: laterHover }
                ToolTip.visible: laterHover.hovered
                ToolTip.text: card.hero.laterHelp || ""
                ToolTip.delay: 600
            }
        }
        Text {
            objectName: "countLine"
            Layout.alignment: Qt.AlignBottom
            textFormat: Text.StyledText
            // Counts semibold in the primary tone, the words secondary; the counts are digits only.
            text: "<span style='color:" + Theme.colors.fg + "'><b>" + (card.hero.files || "0") + "</b></span>"
                  + " files in "
                  + "<span style='color:" + Theme.colors.fg + "'><b>" + (card.hero.groups || "0") + "</b></span>"
                  + (card.hero.groupWord || " groups")
            readonly property string plain: (card.hero.files || "0") + " files in " + (card.hero.groups || "0")
                                            + (card.hero.groupWord || " groups")
            color: Theme.colors.fg2
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 13
        }
        Item { Layout.fillWidth: true; implicitHeight: 1 }
        Column {
            objectName: "cloneBlock"
            visible: (card.hero.cloneSaved || "") !== ""
            Layout.alignment: Qt.AlignBottom
            spacing: 2
            readonly property string help: card.hero.cloneHelp || ""
            HoverHandler { id: cloneHover }
            ToolTip.visible: cloneHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
            Eyebrow { anchors.right: parent.right; caption: qsTr("Clones already save"); color: Theme.colors.fg3 }
            Text {
                objectName: "cloneSaved"
                anchors.right: parent.right
                text: card.hero.cloneSaved || ""
                textFormat: Text.PlainText
                color: Theme.colors.okText
                font.family: Theme.fonts.mono.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
    }
}
