// The Docker card laid out from its binding: the header (icon, title, status
// pill, info, the bell menu, the refresh button or the progress mark, the
// image's explain button), the disk-image meter, the engine section (the part
// rows, or the engine's state with the whole-image rows, or "Checking
// Docker") and the other engines. It does no work of its own: checks and
// reviews go through the binding. No card at all without an image, another
// engine or a row.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.DevCaches

Item {
    id: content
    property DockerPanelBinding binding: null
    // The bell asked for a custom limit in Settings.
    signal settingsRequested()
    // The binding's status pill {text, tone} and disk image {path, allocatedBytes, ...}.
    readonly property var statusPill: binding ? binding.statusPill : ({})  // untyped: a JavaScript object
    readonly property var image: binding ? binding.image : ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    readonly property bool shown: binding !== null && binding.shown

    objectName: "dockerCard"
    visible: shown
    implicitHeight: shown ? card.implicitHeight : 0
    height: implicitHeight

    Card {
        id: card
        width: content.width
        visible: content.shown

        Row {
            id: header
            objectName: "dockerHeader"
            width: parent.width
            height: 24
            spacing: 8
            DockerIcon { anchors.verticalCenter: parent.verticalCenter }
            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Docker")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Pill {
                id: status
                objectName: "dockerStatus"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.binding && (content.statusPill.text || "") !== ""
                text: content.binding ? content.statusPill.text || "" : ""
                tone: content.binding ? content.statusPill.tone || "grey" : "grey"
            }
            InfoButton {
                id: info
                objectName: "dockerInfo"
                anchors.verticalCenter: parent.verticalCenter
                help: qsTr("How Docker uses disk space")
                title: qsTr("Docker")
                paragraphs: [content.binding ? content.binding.info : ""]
            }
            Item {
                height: 1
                width: Math.max(0, header.width - x - trailing.width)
            }
            Row {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                WatchRuleHeaderMenu {
                    objectName: "dockerBell"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "Docker"
                    totalBytes: content.binding ? content.binding.headerTotal : 0
                    appState: content.appState
                    onSettingsRequested: content.settingsRequested()
                }
                Item {
                    objectName: "dockerProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: content.binding !== null && content.binding.isChecking
                    width: 24
                    height: 24
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        running: parent.visible
                    }
                }
                IconButton {
                    objectName: "dockerRefresh"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: content.binding !== null && !content.binding.isChecking
                    symbol: "arrow.clockwise"
                    Accessible.name: qsTr("Check Docker again")
                    ToolTip.visible: hovering
                    ToolTip.text: qsTr("Check Docker again")
                    ToolTip.delay: 600
                    onClicked: content.binding.check()
                }
                ExplainButton {
                    objectName: "dockerExplain"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: content.binding !== null && content.binding.hasImage
                    // From the image map alone: it may already be empty while
                    // `visible` has not yet followed the binding's change.
                    path: content.image.path || ""
                    allocSize: content.image.allocatedBytes
                    style: "compact"
                    appState: content.appState
                }
            }
        }
        Item { width: 1; height: 16; visible: meter.visible }
        DiskImageMeter {
            id: meter
            objectName: "dockerMeter"
            visible: content.binding !== null && content.binding.hasImage
            width: parent.width
            image: visible ? content.binding.image : ({})
            prunable: content.binding ? content.binding.prunable : 0
            followUp: content.binding ? content.binding.followUp : null
        }
        Item { width: 1; height: 12; visible: section.visible }
        Column {
            id: section
            objectName: "engineSection"
            readonly property string kind: content.binding ? content.binding.section : "none"
            visible: kind !== "none"
            width: parent.width

            Hairline {
                objectName: "sectionHairline"
                visible: section.kind === "parts" || section.kind === "engine"
                width: parent.width
            }
            Repeater {
                model: section.kind === "parts" ? content.binding.parts : []
                delegate: Column {
                    id: part
                    required property var modelData  // untyped: a row of a JavaScript array model
                    width: section.width
                    Hairline {
                        objectName: "partHairline"
                        visible: part.modelData.hairline
                        width: parent.width
                    }
                    DockerPartRow {
                        width: parent.width
                        height: implicitHeight
                        kind: part.modelData.kind
                        entry: part.modelData.entry
                        record: part.modelData.record === undefined ? null : part.modelData.record
                        hasScan: content.binding.hasScan
                        onReview: (record) => content.binding.review(record.path)
                    }
                }
            }
            EngineStateRow {
                visible: section.kind === "engine"
                width: parent.width
                height: visible ? implicitHeight : 0
                copy: visible ? content.binding.engine : ({})
                onCheckRequested: content.binding.check()
            }
            Repeater {
                model: section.kind === "engine" ? content.binding.wholeImages : []
                delegate: Column {
                    id: whole
                    required property var modelData  // untyped: a row of a JavaScript array model
                    width: section.width
                    Hairline { width: parent.width }
                    WholeImageRow {
                        width: parent.width
                        height: implicitHeight
                        record: whole.modelData
                        refusal: content.binding.pruneRefusal
                        onReview: (record) => content.binding.review(record.path)
                    }
                }
            }
            Row {
                objectName: "checkingDocker"
                visible: section.kind === "checking"
                spacing: 8
                height: visible ? 28 : 0
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    running: parent.visible
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Checking Docker")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
        Item { width: 1; height: 12; visible: others.visible }
        OtherEnginesList {
            id: others
            visible: content.binding !== null && content.binding.others.length > 0
            width: parent.width
            images: content.binding ? content.binding.others : []
            appState: content.appState
        }
    }
}
