// The answer ladder as a strip: each rung with its status mark, its title
// and (unless compact) its short label and the mark of rungs whose questions
// leave the computer, hairlines between. `steps` come from LadderStepRules;
// `highlight` is the raw value of the rung in use (0: none). With
// `selectable`, clicking a rung reports it; an on-device rung still being
// prepared or switched off opens its setup popover instead, either way.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Row {
    id: ladder
    property var steps: []  // untyped: a JavaScript array
    property bool compact: false
    property int highlight: 0
    property bool selectable: false
    // A test's environment for the setup popover; the system's when empty.
    property QtObject setupEnvironment: null
    readonly property bool showSetup: setupPopover.opened
    readonly property alias setupPopoverItem: setupPopover
    signal selected(int rung)

    spacing: 6

    function statusColor(status) {
        return status === "ready" ? Theme.colors.ok : status === "waiting" ? Theme.colors.accent : Theme.colors.fg3
    }
    function inkColor(status) {
        return status === "ready" ? Theme.colors.okText
            : status === "waiting" ? Theme.colors.accentText : Theme.colors.fg3
    }

    Repeater {
        model: ladder.steps
        Row {
            id: step
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            objectName: "ladderStep"
            readonly property var info: modelData  // untyped: a JavaScript object
            readonly property string help: info.help
            readonly property bool highlighted: info.rung === ladder.highlight
            spacing: 6
            Rectangle {
                objectName: "ladderConnector"
                visible: step.index > 0
                anchors.verticalCenter: parent.verticalCenter
                width: ladder.compact ? 14 : 24
                height: 1
                color: Theme.colors.lineStrong
            }
            AbstractButton {
                id: face
                enabled: ladder.selectable || step.info.opensSetup === true
                implicitWidth: content.implicitWidth
                implicitHeight: content.implicitHeight
                hoverEnabled: true
                Accessible.name: step.info.title + ", " + step.info.shortLabel
                ToolTip.visible: hovered
                ToolTip.text: step.help
                ToolTip.delay: 600
                onClicked: {
                    if (step.info.opensSetup === true) {
                        setupPopover.parent = face
                        setupPopover.y = face.height + 6
                        setupPopover.state = step.info.modelState
                        setupPopover.open()
                    } else {
                        ladder.selected(step.info.rung)
                    }
                }
                background: Item {}
                contentItem: content
                Row {
                    id: content
                    spacing: 7
                    Rectangle {
                        objectName: "statusMark"
                        readonly property real across: ladder.compact ? 20 : 22
                        anchors.verticalCenter: parent.verticalCenter
                        width: across
                        height: across
                        radius: across / 2
                        readonly property color tone: ladder.statusColor(step.info.status)
                        color: Qt.rgba(tone.r, tone.g, tone.b, step.info.status === "ready" ? 0.18 : 0.12)
                        border.width: step.highlighted ? 1.5 : 1
                        border.color: step.highlighted ? Theme.colors.accent : Qt.rgba(tone.r, tone.g, tone.b, 0.5)
                        Image {
                            anchors.centerIn: parent
                            sourceSize.width: Math.round(parent.across * 0.42); sourceSize.height: Math.round(parent.across * 0.42)
                            source: SymbolImage.source(step.info.symbol, ladder.inkColor(step.info.status))
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            objectName: "stepTitle"
                            text: step.info.title
                            textFormat: Text.PlainText
                            color: step.info.status === "ready" ? Theme.colors.fg : Theme.colors.fg2
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                        Text {
                            objectName: "stepLabel"
                            visible: !ladder.compact
                            text: step.info.shortLabel
                            textFormat: Text.PlainText
                            color: ladder.inkColor(step.info.status)
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 11
                        }
                    }
                    Image {
                        objectName: "leavesMark"
                        visible: !ladder.compact && step.info.leaves === true
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("icloud", Theme.colors.fg3)
                        readonly property string help: step.info.leavesHelp || ""
                        HoverHandler { id: leavesHover }
                        ToolTip.visible: leavesHover.hovered
                        ToolTip.text: help
                        ToolTip.delay: 600
                    }
                }
            }
        }
    }

    AppleIntelligenceSetupPopover {
        id: setupPopover
        environmentSource: ladder.setupEnvironment
    }
}
