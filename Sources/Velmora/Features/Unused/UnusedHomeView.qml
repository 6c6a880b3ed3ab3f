// The Unused section's home: what the detection found (reclaimable bytes,
// items and kinds), the two whole-catalog selections, the notes of the last
// run, then one row per kind group; the loading card while nothing is listed
// yet and results are still being checked, else "Nothing unused found".
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

Column {
    id: home
    property UnusedHomeModel model
    readonly property bool empty: model === null || model.isEmpty
    width: parent ? parent.width : 800
    spacing: 12

    Card {
        objectName: "unusedHero"
        visible: !home.empty
        padding: 0
        Item {
            width: parent.width
            height: heroRow.height + 32
            Row {
                id: heroRow
                x: 18
                y: 16
                spacing: 28
                Column {
                    id: heroColumn
                    spacing: 4
                    Eyebrow {
                        caption: qsTr("Reclaimable")
                        color: Theme.colors.accentText
                    }
                    Text {
                        id: heroBytes
                        objectName: "heroBytes"
                        text: home.model ? home.model.heroBytes : ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.hero.family
                        font.pixelSize: Theme.fonts.hero.pixelSize
                        font.weight: Font.Bold
                        font.letterSpacing: -0.6
                    }
                }
                Text {
                    objectName: "heroCounts"
                    // On the figure's baseline.
                    y: heroColumn.y + heroBytes.y + heroBytes.baselineOffset - baselineOffset
                    text: home.model ? home.model.heroCounts : ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
            }
        }
    }

    Item {
        objectName: "unusedActions"
        visible: !home.empty
        width: parent.width
        height: 30
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - buttons.width - 8
            text: qsTr("Pick whole kinds here, or open one to pick items.")
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        Row {
            id: buttons
            anchors.right: parent.right
            spacing: 8
            SecondaryButton {
                objectName: "selectHighConfidence"
                text: qsTr("Select high confidence")
                enabled: home.model !== null && home.model.highConfidenceEnabled
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Items with three signals, or two strong ones. Never destructive or blocked items.")
                ToolTip.delay: 600
                onClicked: home.model.selectHighConfidence()
            }
            SecondaryButton {
                objectName: "selectAll"
                text: home.model ? home.model.selectAllLabel : ""
                onClicked: home.model.toggleEverything()
            }
        }
    }

    UnusedNotesCard {
        rows: home.model ? home.model.noteRows : []
    }

    LoadingCard {
        visible: home.empty && home.model !== null && home.model.checking
    }

    Card {
        objectName: "unusedEmptyCard"
        visible: home.empty && !(home.model !== null && home.model.checking)
        padding: 16
        EmptyStateView {
            systemImage: "checkmark.seal"
            title: qsTr("Nothing unused found")
            message: qsTr("No item had two signals agreeing.")
        }
    }

    Column {
        objectName: "kindList"
        visible: !home.empty
        width: parent.width
        spacing: 8
        move: Transition {
            enabled: !Motion.reduceMotion
            NumberAnimation { properties: "y"; duration: Spring.headerMs; easing: Spring.header }
        }
        Repeater {
            model: home.model ? home.model.kindRows : []
            delegate: UnusedKindRow {
                required property var modelData  // untyped: a row of a JavaScript array model
                figures: modelData
                onToggle: group => home.model.toggleGroup(group)
                onOpen: group => home.model.openGroup(group)
            }
        }
    }
}
