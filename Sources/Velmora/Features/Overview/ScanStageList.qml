// The five scan stages in one centred row: a chip each (done with a check,
// running with the breathing dot, pending with a ring), short rules between
// them in the accent once the stage to their right is reached.
import QtQuick
import Velmora

Item {
    id: list
    property var chips: []
    property var accentRules: []
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: chips.map(function(chip) { return chip.accessible }).join(", ")

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: list.chips
            Row {
                objectName: "stage_" + index
                readonly property string state: modelData.state
                Item {
                    visible: index > 0
                    width: visible ? rule.width + 12 : 0
                    height: chip.height
                    Rectangle {
                        id: rule
                        objectName: "rule"
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        // The chips take about 500 points; the four rules share the rest.
                        width: Math.max(10, Math.min(28, (list.width - 500) / 4 - 12))
                        height: 1
                        color: list.accentRules[index - 1]
                            ? Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.45)
                            : Theme.colors.line
                    }
                }
                Row {
                    id: chip
                    spacing: 5
                    Item {
                        width: 12
                        height: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Image {
                            anchors.centerIn: parent
                            visible: modelData.state === "done"
                            source: "image://symbol/checkmark.circle.fill?color=" + Theme.colors.accentText
                            sourceSize.width: 11; sourceSize.height: 11
                        }
                        Loader {
                            anchors.centerIn: parent
                            active: modelData.state === "running"
                            sourceComponent: RunningDot { animated: !Motion.reduceMotion }
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            visible: modelData.state === "pending"
                            width: 9
                            height: 9
                            radius: 4.5
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.colors.fg3
                        }
                    }
                    Text {
                        objectName: "stageName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                        textFormat: Text.PlainText
                        color: modelData.state === "running" ? Theme.colors.fg
                             : modelData.state === "done" ? Theme.colors.fg2 : Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                        font.weight: modelData.state === "running" ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
    }
}
