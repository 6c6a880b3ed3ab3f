// One feature of the welcome tour's column: its timer icon, title and line
// on a rounded plate, the active one highlighted; a click calls `action`.
// Its tooltip is the feature's detail.
import QtQuick
import QtQuick.Controls
import Velmora.Design

Item {
    id: item
    property int feature: 0
    property bool isActive: false
    property real progress: 0
    property var action: function () {}  // untyped: a JavaScript function
    // "title", "line" and "detail".
    property var texts: ({ title: "", line: "", detail: "" })  // untyped: a JavaScript object
    readonly property var symbols: ["eye", "arrow.uturn.backward", "lock.shield"]  // untyped: a JavaScript array
    width: parent ? parent.width : 214
    height: 74

    Accessible.role: Accessible.Button
    Accessible.name: texts.title
    Accessible.description: texts.detail
    Accessible.selected: isActive
    Accessible.onPressAction: item.action.call(item)

    Rectangle {
        objectName: "plate"
        anchors.fill: parent
        radius: 12
        color: item.isActive
            ? Qt.rgba(Theme.colors.accentSoft.r, Theme.colors.accentSoft.g, Theme.colors.accentSoft.b,
                      Theme.colors.accentSoft.a * 0.45)
            : "transparent"
        border.width: 1
        border.color: item.isActive ? Theme.colors.lineStrong : Theme.colors.line
        Behavior on color { ColorAnimation { duration: Motion.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic } }
    }
    Row {
        objectName: "label"
        x: 12
        width: parent.width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        opacity: item.isActive ? 1 : 0.6
        Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic } }
        TimerIcon {
            objectName: "timerIcon"
            anchors.verticalCenter: parent.verticalCenter
            symbol: item.symbols[item.feature]
            progress: item.progress
            isActive: item.isActive
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 38 - 12
            spacing: 2
            // A text longer than the column (this computer's words run longer
            // than the Mac's) shrinks a little before it is cut short.
            Text {
                objectName: "itemTitle"
                width: parent.width
                text: item.texts.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "itemLine"
                width: parent.width
                text: item.texts.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
            }
        }
    }
    MouseArea {
        id: area
        objectName: "itemArea"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: item.action.call(item)
    }
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 600
    ToolTip.text: help
    // The tooltip: the feature's detail.
    readonly property string help: texts.detail
}
