// The five scan stages in one centred row: a chip each (done with a check,
// running with the breathing dot, pending with a ring), short rules between
// them in the accent once the stage to their right is reached.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Item {
    id: list
    property var chips: []  // untyped: a JavaScript array
    property var accentRules: []  // untyped: a JavaScript array
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: chips.map(function(chip) { return chip.accessible }).join(", ")

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: list.chips
            Row {
                id: rowDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: "stage_" + index
                readonly property string state: modelData.state
                Item {
                    visible: rowDelegate.index > 0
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
                        color: list.accentRules[rowDelegate.index - 1]
                            ? Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.45)
                            : Theme.colors.line
                    }
                }
                Row {
                    id: chip
                    spacing: 5
                    ScanStageMark {
                        anchors.verticalCenter: parent.verticalCenter
                        stage: rowDelegate.modelData.state
                    }
                    Text {
                        objectName: "stageName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowDelegate.modelData.name
                        textFormat: Text.PlainText
                        color: rowDelegate.modelData.state === "running" ? Theme.colors.fg
                             : rowDelegate.modelData.state === "done" ? Theme.colors.fg2 : Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                        font.weight: rowDelegate.modelData.state === "running" ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
    }
}
