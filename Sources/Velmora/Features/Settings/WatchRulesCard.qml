// The watch rules card of the Disk watch settings tab: the header with its
// info and the add menu, the "Notifications off" notice, one row per rule (the
// tool, "Over", the measured size with its help, the limit field, remove) or
// "No rules yet", and the weekly summary switch. Every value comes from the
// watch rules model; the card keeps none of its own.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Services
import Velmora.Features.Settings

Card {
    id: card
    objectName: "watchRulesCard"
    // The watch rules model.
    property WatchRulesModel rules: null
    property bool notificationsOn: true
    // The help's "now" in ms (0: the system clock).
    property real nowMs: 0
    readonly property alias cardModel: cardModel
    readonly property alias addMenu: addMenu

    body.spacing: 12

    WatchRulesCardModel {
        id: cardModel
        rules: card.rules
        nowMs: card.nowMs
    }

    RowLayout {
        width: parent.width
        spacing: 8
        Text {
            text: qsTr("Watch rules")
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
        InfoButton {
            title: qsTr("Watch rules")
            paragraphs: [cardModel.info]
            help: qsTr("About watch rules")
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 - 8 }
        AbstractButton {
            id: addButton
            objectName: "addRuleButton"
            enabled: cardModel.addable.length > 0
            hoverEnabled: true
            opacity: enabled ? 1 : 0.5
            padding: 2
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Watch another tool")
            ToolTip.delay: 600
            contentItem: Row {
                spacing: 4
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("plus", Theme.colors.fg2)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Add")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    font.weight: Font.Medium
                }
            }
            onClicked: addMenu.visible ? addMenu.close() : addMenu.popupAt(addButton, Qt.point(0, addButton.height + 4))
            PointerMenu {
                id: addMenu
                objectName: "addRuleMenu"
                Instantiator {
                    model: cardModel.addable
                    delegate: ClosureMenuItem {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        objectName: "addRule_" + modelData.source
                        text: modelData.name
                        // The edit waits for the menu to close: it rebuilds the entries.
                        handler: function() { Qt.callLater(cardModel.add, modelData.source) }
                    }
                    onObjectAdded: (index, object) => addMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => addMenu.removeItem(object)
                }
            }
        }
    }

    Text {
        objectName: "notificationsOffNotice"
        visible: !card.notificationsOn
        text: qsTr("Notifications off")
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
        HoverHandler { id: noticeHover }
        ToolTip.visible: noticeHover.hovered
        ToolTip.text: qsTr("Rules still measure; turn on Notifications above to get alerts")
        ToolTip.delay: 600
    }

    Text {
        objectName: "noRules"
        visible: cardModel.rows.length === 0
        text: qsTr("No rules yet")
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
    }

    Column {
        objectName: "ruleRows"
        visible: cardModel.rows.length > 0
        width: parent.width
        spacing: 0
        Repeater {
            model: cardModel.rows
            delegate: Column {
                id: ruleRow
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: "ruleRow_" + modelData.source
                width: parent.width
                Hairline { objectName: "ruleDivider"; visible: ruleRow.index > 0; width: parent.width }
                RowLayout {
                    width: parent.width
                    height: implicitHeight + 12
                    spacing: 8
                    Item {
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        Image {
                            anchors.centerIn: parent
                            sourceSize.width: 12
                            sourceSize.height: 12
                            source: SymbolImage.source(ruleRow.modelData.symbol, Theme.colors.fg2)
                        }
                    }
                    Text {
                        objectName: "ruleName"
                        text: ruleRow.modelData.name
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.colors.fg
                        font: Theme.fonts.body
                    }
                    Pill {
                        objectName: "overPill"
                        visible: ruleRow.modelData.over
                        text: qsTr("Over")
                        tone: "warn"
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 - 8 }
                    Text {
                        objectName: "ruleSize"
                        readonly property string help: ruleRow.modelData.sizeHelp
                        text: ruleRow.modelData.sizeText
                        textFormat: Text.PlainText
                        color: Theme.colors[ruleRow.modelData.sizeColor]
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                        HoverHandler { id: sizeHover }
                        ToolTip.visible: sizeHover.hovered
                        ToolTip.text: help
                        ToolTip.delay: 600
                    }
                    LimitField {
                        Layout.preferredWidth: 58
                        gigabytes: ruleRow.modelData.gigabytes
                        onCommit: (value) => cardModel.commitLimit(ruleRow.modelData.source, value)
                    }
                    Text {
                        text: "GB"
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font: Theme.fonts.body
                    }
                    IconButton {
                        objectName: "removeRule"
                        symbol: "xmark"
                        ToolTip.visible: hovering
                        ToolTip.text: qsTr("Remove this rule")
                        ToolTip.delay: 600
                        Accessible.name: qsTr("Remove this rule")
                        onClicked: card.cardModel.remove(ruleRow.modelData.source)
                    }
                }
            }
        }
    }

    Hairline { width: parent.width }

    RowLayout {
        width: parent.width
        spacing: 8
        Text {
            text: qsTr("Weekly summary")
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
        InfoButton {
            title: qsTr("Weekly summary")
            paragraphs: [qsTr("One notification a week: how much the disk grew and which tools grew most. Skipped in a calm week unless a rule is over.")]
            help: qsTr("About the weekly summary")
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 - 8 }
        AccentSwitch {
            objectName: "weeklySwitch"
            label: qsTr("Weekly summary")
            checked: cardModel.weekly
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => cardModel.weekly)
                cardModel.setWeekly(wanted)
            }
        }
    }
}
