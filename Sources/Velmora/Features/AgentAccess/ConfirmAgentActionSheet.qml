// The confirmation of a pending connect or disconnect of an AI client: what
// will happen (a configuration edit with its file, pills and the diff on
// request; a login-shell command with its summary and whole line on request;
// a step to take in the client), then Cancel and the confirm button. It
// opens while the model holds a request and closes when the request goes.
// Escape is Cancel and Return the confirm button; any other close counts as
// Cancel. Nothing runs before Confirm.
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.AgentAccess

ModalPopup {
    id: sheet
    objectName: "confirmAgentActionSheet"
    property alias agents: controller.agents
    readonly property alias controller: controller
    readonly property var content: controller.content  // untyped: a JavaScript object from the controller
    // One flag for both disclosures: a sheet shows at most one of them.
    property bool showDetail: false

    readonly property bool wanted: controller.shown
    onWantedChanged: wanted ? open() : close()
    Component.onCompleted: if (wanted) open()
    anchors.centerIn: parent
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape
    onClosed: if (controller.shown) controller.cancel()

    ConfirmAgentActionController {
        id: controller
        // A new request starts with its detail closed.
        onRequestIdChanged: {
            showChange.open = false
            showCommand.open = false
        }
    }

    background: Rectangle {
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.line
    }

    contentItem: sheetContent
    // Made here rather than under contentItem, so that its ids are set at once.
    readonly property Item body: FocusScope {
        id: sheetContent
        implicitWidth: 560
        implicitHeight: column.implicitHeight + 40
        focus: true
        Keys.onReturnPressed: controller.confirm()
        Keys.onEnterPressed: controller.confirm()

        Column {
            id: column
            x: 20
            y: 20
            width: 520
            spacing: 14

            Row {
                objectName: "sheetHeader"
                spacing: 10
                AgentClientIcon {
                    objectName: "sheetClientIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    client: controller.client
                    appURL: controller.appURL
                    size: 28
                }
                Text {
                    objectName: "sheetTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.content.title || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font: Theme.fonts.cardTitle
                }
            }

            // A configuration edit.
            Column {
                objectName: "editContent"
                visible: sheet.content.kind === "edit"
                width: parent.width
                spacing: 10
                Row {
                    spacing: 8
                    width: parent.width
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("doc.text", Theme.colors.fg3)
                    }
                    Text {
                        objectName: "editFile"
                        readonly property string help: sheet.content.filePath || ""
                        width: parent.width - 20
                        text: sheet.content.fileText || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12  // 11.5 rounded up
                        HoverHandler { id: fileHover }
                        ToolTip.visible: fileHover.hovered
                        ToolTip.text: help
                        ToolTip.delay: 600
                    }
                }
                Row {
                    objectName: "editPills"
                    spacing: 6
                    Repeater {
                        model: sheet.content.kind === "edit" ? sheet.content.pills : []
                        Pill {
                            required property var modelData  // untyped: a row of a JavaScript array model
                            objectName: "editPill"
                            readonly property string help: modelData.help
                            text: modelData.text
                            tone: modelData.tone
                            systemImage: modelData.symbol
                            HoverHandler { id: pillHover }
                            ToolTip.visible: pillHover.hovered && help !== ""
                            ToolTip.text: help
                            ToolTip.delay: 600
                        }
                    }
                }
                Disclosure {
                    id: showChange
                    objectName: "showChange"
                    width: parent.width
                    title: qsTr("Show change")
                    onOpenChanged: sheet.showDetail = open
                    spacing: 8
                    DiffView {
                        width: parent.width
                        rows: sheet.content.kind === "edit" && sheet.showDetail ? sheet.content.rows : []
                        longestLine: sheet.content.longestLine || 0
                    }
                }
            }

            // A command in the login shell.
            Column {
                objectName: "commandContent"
                visible: sheet.content.kind === "command"
                width: parent.width
                spacing: 10
                Row {
                    spacing: 8
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("terminal", Theme.colors.fg3)
                    }
                    Text {
                        objectName: "commandSummary"
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheet.content.summary || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12  // 11.5 rounded up
                    }
                    Pill {
                        objectName: "userScopePill"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("user scope")
                        tone: "grey"
                    }
                }
                Disclosure {
                    id: showCommand
                    objectName: "showCommand"
                    width: parent.width
                    title: qsTr("Show command")
                    onOpenChanged: sheet.showDetail = open
                    spacing: 8
                    // The whole command, wrapped, is what the user confirms.
                    CodeBlock {
                        width: parent.width
                        wraps: true
                        text: sheet.content.commandLine || ""
                    }
                }
            }

            // A step to take in the client.
            Row {
                objectName: "inClientContent"
                visible: sheet.content.kind === "inClient"
                spacing: 8
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 12
                    sourceSize.height: 12
                    source: SymbolImage.source("hand.point.right", Theme.colors.fg3)
                }
                Text {
                    objectName: "instruction"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.content.instruction || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13  // 12.5 rounded up
                }
            }

            Item {
                width: parent.width
                height: 30
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    SecondaryButton {
                        objectName: "cancelButton"
                        buttonHeight: 30
                        sidePadding: 12
                        text: qsTr("Cancel")
                        onClicked: controller.cancel()
                    }
                    PrimaryButton {
                        objectName: "confirmButton"
                        buttonHeight: 30
                        text: sheet.content.confirmLabel || ""
                        tone: sheet.content.confirmTone || "accent"
                        onClicked: controller.confirm()
                    }
                }
            }
        }
    }
}
