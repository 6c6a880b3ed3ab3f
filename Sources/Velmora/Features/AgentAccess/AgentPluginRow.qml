// One agent tool's row on the coding-agent plugin card: the agent's icon and
// name (and, after a failure, the failure line: cut at the end, the whole line
// as its tooltip and selectable), then the pill and button of its state or the
// loading mark while a command runs. Draws the values it is given.
import QtQuick
import QtQuick.Controls
import Velmora.Design

Item {
    id: rowView
    objectName: "pluginRow_" + (row ? row.tool : "")
    property var row: ({})  // untyped: a JavaScript object
    signal install(string tool)
    signal remove(string tool)
    signal dismiss(string tool)

    readonly property bool hovering: hover.hovered
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }
    readonly property string failure: row.failure || ""

    width: parent ? parent.width : implicitWidth
    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 18
    opacity: row.opacity !== undefined ? row.opacity : 1

    HoverHandler { id: hover }

    Rectangle {
        id: plate
        objectName: "rowPlate"
        anchors.fill: parent
        radius: 10
        color: Qt.tint(Theme.colors.elevated, Qt.rgba(Theme.colors.elevatedHover.r, Theme.colors.elevatedHover.g,
                                                      Theme.colors.elevatedHover.b, rowView.hoverLevel))
        border.width: 1
        border.color: rowView.row.installedBorder ? Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.35)
                                          : Theme.colors.line
    }

    Item {
        id: content
        x: 12
        y: 9
        width: rowView.width - 24
        height: implicitHeight
        implicitWidth: icon.width + 10 + names.implicitWidth + 8 + trailing.implicitWidth
        implicitHeight: Math.max(icon.height, names.implicitHeight, trailing.implicitHeight)

        AgentClientIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            client: rowView.row.client || ""
            appURL: rowView.row.appURL || ""
            size: 26
        }

        Column {
            id: names
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: icon.right
            anchors.leftMargin: 10
            width: Math.max(0, trailing.x - 8 - x)
            spacing: 2
            Text {
                objectName: "toolName"
                width: parent.width
                text: rowView.row.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            // Selectable so it can be copied; an ellipsis over its end when it does not fit.
            Item {
                visible: rowView.failure !== ""
                width: parent.width
                height: visible ? failureInput.implicitHeight : 0
                TextInput {
                    id: failureInput
                    objectName: "failureLine"
                    anchors.fill: parent
                    text: rowView.failure
                    readOnly: true
                    selectByMouse: true
                    autoScroll: false
                    clip: true
                    color: Theme.colors.dangerText
                    selectionColor: Theme.colors.accent
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                    readonly property bool truncated: contentWidth > width
                    readonly property string tip: ToolTip.text
                    HoverHandler { id: failureHover }
                    ToolTip.visible: failureHover.hovered
                    ToolTip.text: rowView.failure
                    ToolTip.delay: 600
                }
                Rectangle {
                    objectName: "failureEllipsis"
                    visible: failureInput.truncated && !failureInput.activeFocus
                    anchors.right: parent.right
                    height: parent.height
                    width: ellipsis.implicitWidth + 2
                    color: plate.color
                    Text {
                        id: ellipsis
                        anchors.right: parent.right
                        text: "\u2026"
                        color: Theme.colors.dangerText
                        font: failureInput.font
                    }
                }
            }
        }

        Row {
            id: trailing
            objectName: "trailing"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            spacing: 8
            Pill {
                id: pill
                objectName: "statePill"
                visible: (rowView.row.pill || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: rowView.row.pill || ""
                tone: rowView.row.tone || "grey"
                systemImage: rowView.row.symbol || ""
                readonly property string tip: ToolTip.text
                HoverHandler { id: pillHover; enabled: (rowView.row.tooltip || "") !== "" }
                ToolTip.visible: pillHover.hovered
                ToolTip.text: rowView.row.tooltip || ""
                ToolTip.delay: 600
            }
            LedgerLoader {
                objectName: "workingMark"
                visible: (rowView.row.workingText || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                size: "inline"
                label: rowView.row.workingText || ""
            }
            Text {
                objectName: "workingText"
                visible: (rowView.row.workingText || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: rowView.row.workingText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            PrimaryButton {
                objectName: "installButton"
                visible: rowView.row.button === "install"
                anchors.verticalCenter: parent.verticalCenter
                tone: "accent"
                buttonHeight: 26
                text: rowView.row.buttonText || ""
                onClicked: rowView.install(rowView.row.tool)
            }
            SecondaryButton {
                objectName: rowView.row.button === "dismiss" ? "dismissButton" : "removeButton"
                visible: rowView.row.button === "remove" || row.button === "dismiss"
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 26
                sidePadding: 10
                text: rowView.row.buttonText || ""
                onClicked: rowView.row.button === "remove" ? rowView.remove(row.tool) : rowView.dismiss(row.tool)
            }
        }
    }
}
