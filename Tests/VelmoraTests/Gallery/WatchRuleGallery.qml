// The watch rule controls for scripts/screenshots.sh: three tool headers
// with their bell (no rule, a rule the tool is under, a tool over its
// rule) and a limit field; in the "menu" scene the gallery opens the menu
// of the rule under its limit.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DevCaches
import Velmora.Features.Settings
import VelmoraFakes

Window {
    id: window
    property string scene: "faces"
    width: 560
    height: 340
    color: Theme.colors.page

    WatchRulesWorld { id: world }
    readonly property var rules: world.rules([{ source: "npm", bytes: 7e9 }, { source: "Docker", bytes: 20e9 }])

    Component.onCompleted: Motion.freeze(0)

    component ToolHeader: Rectangle {
        property alias name: title.text
        property alias bell: bellSlot.data
        width: 360
        height: 36
        radius: 8
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line
        Text {
            id: title
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font: Theme.fonts.body
        }
        Item {
            id: bellSlot
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Column {
        x: 24
        y: 24
        spacing: 10
        ToolHeader {
            name: "Cargo · 3.1 GB"
            bell: WatchRuleHeaderMenu { source: "cargo"; totalBytes: 3.1e9; rules: window.rules }
        }
        ToolHeader {
            name: "npm · 3.4 GB"
            bell: WatchRuleHeaderMenu { objectName: "underBell"; source: "npm"; totalBytes: 3.4e9; rules: window.rules }
        }
        ToolHeader {
            name: "Docker · 25.2 GB"
            bell: WatchRuleHeaderMenu { source: "Docker"; totalBytes: 25.2e9; rules: window.rules }
        }
        Row {
            visible: window.scene === "faces"
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Limit"
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
            LimitField { gigabytes: 1500; numberLocale: Qt.locale("en_US") }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "GB"
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }
    }
}
