// The Agent access page: the AI clients that can start velmora-mcp, one card
// each, with whether the server command is in place; the coding-agent plugin;
// which sources answer questions in the app; the server command and the
// manual setup snippets; the MCP tools. It refreshes the clients when shown
// and each time the application becomes active while shown. What it shows is
// decided by AgentAccessPage; pending connects and disconnects open the
// confirmation sheet, the key rung of the ladder the API key sheet.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.State
import Velmora.Features.AgentAccess

SectionPage {
    id: view
    objectName: "agentAccessView"
    property VelmoraAppState appState
    // The models (the shared ones unless given).
    property alias agents: page.agents
    property alias keySettings: page.keySettings
    readonly property alias page: page
    readonly property alias confirmSheet: confirmSheet
    readonly property alias keySheet: keySheet
    maxWidth: 1040

    AgentAccessPage { id: page }

    function refreshIfShown() { if (view.visible) page.refresh() }
    onVisibleChanged: refreshIfShown()
    Component.onCompleted: refreshIfShown()
    Connections {
        target: Qt.application
        function onStateChanged(state) { if (state === Qt.ApplicationActive) view.refreshIfShown() }
    }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("AI and agents")
        subtitle: qsTr("Your AI reads, previews and scans. Only you reclaim.")
        Pill {
            id: serverPill
            objectName: "serverPill"
            readonly property var pill: page.serverPill  // untyped: a JavaScript object from the page
            text: pill.text
            tone: pill.tone
            systemImage: pill.symbol
            HoverHandler { id: serverHover }
            ToolTip.visible: serverHover.hovered && pill.help !== ""
            ToolTip.text: pill.help
            ToolTip.delay: 400
        }
    }

    // The model's last error, at most two lines, until closed or replaced.
    Item {
        objectName: "errorStrip"
        visible: page.errorText !== ""
        width: parent.width
        height: visible ? Math.max(errorLine.implicitHeight, 24) : 0
        Image {
            id: errorSymbol
            anchors.verticalCenter: parent.verticalCenter
            source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.dangerText)
            sourceSize.width: 13
            sourceSize.height: 13
        }
        Text {
            id: errorLine
            objectName: "errorText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: errorSymbol.right
            anchors.leftMargin: 8
            anchors.right: closeError.left
            anchors.rightMargin: 8
            text: page.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.dangerText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        IconButton {
            id: closeError
            objectName: "closeError"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            symbol: "xmark"
            onClicked: page.closeError()
        }
    }

    // One card per client, in adaptive columns at least 250 wide.
    Item {
        id: clientsGrid
        objectName: "clientsGrid"
        width: parent.width
        height: grid.height
        readonly property int columns: Math.max(1, Math.floor((width + grid.spacing) / (250 + grid.spacing)))
        readonly property real cellWidth: (width - (columns - 1) * grid.spacing) / columns
        Grid {
            id: grid
            width: parent.width
            columns: parent.columns
            spacing: 12
            verticalItemAlignment: Grid.AlignTop
            Repeater {
                model: page.cards.length
                AgentClientCard {
                    required property int index
                    width: clientsGrid.cellWidth
                    card: page.cards[index]
                    page: view.page
                }
            }
        }
        LedgerLoader {
            objectName: "detectingApps"
            visible: !page.hasLoaded
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -18
            size: "inline"
            label: qsTr("Detecting apps")
        }
    }

    AgentPluginCard { objectName: "pluginCard" }

    Card {
        objectName: "answersCard"
        CardHeader {
            title: qsTr("In-app answers")
            Pill {
                objectName: "answersPill"
                readonly property var pill: page.answersPill  // untyped: a JavaScript object from the page
                text: pill.text
                tone: pill.tone
                systemImage: pill.symbol
            }
        }
        LadderSteps {
            objectName: "pageLadder"
            width: parent.width
            steps: page.ladderSteps
            selectable: true
            onSelected: (rung) => { if (page.selectRung(rung)) keySheet.open() }
        }
        Item { width: 1; height: page.showsBanner ? 12 : 0 }
        LeavesMacBanner {
            objectName: "leavesBanner"
            visible: page.showsBanner
            width: parent.width
            text: page.bannerText
        }
    }

    Card {
        objectName: "setupCard"
        // The server command, copied whole.
        Item {
            width: parent.width
            height: 30
            Image {
                id: terminalSymbol
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolImage.source("terminal", Theme.colors.fg3)
                sourceSize.width: 13
                sourceSize.height: 13
            }
            TextInput {
                objectName: "commandPath"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: terminalSymbol.right
                anchors.leftMargin: 8
                anchors.right: copyPath.left
                anchors.rightMargin: 8
                text: page.commandDisplay
                readOnly: true
                selectByMouse: true
                clip: true
                color: Theme.colors.fg2
                selectionColor: Theme.colors.accent
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
                HoverHandler { id: pathHover }
                ToolTip.visible: pathHover.hovered
                ToolTip.text: page.commandPath
                ToolTip.delay: 600
            }
            SecondaryButton {
                id: copyPath
                objectName: "copyPath"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                buttonHeight: 26
                sidePadding: 10
                text: page.copiedPath ? qsTr("Copied") : qsTr("Copy")
                symbol: page.copiedPath ? "checkmark" : "doc.on.doc"
                onClicked: page.copyPath()
            }
        }
        Item { width: 1; height: 10 }
        Hairline { width: parent.width }
        Item { width: 1; height: 10 }
        Disclosure {
            id: manual
            objectName: "manualSetup"
            width: parent.width
            title: qsTr("Manual setup")
            symbol: "wrench.and.screwdriver"
            SegmentedControl {
                objectName: "manualClients"
                options: page.manualOptions
                selection: page.manualClient
                onActivated: (value) => page.manualClient = value
            }
            Text {
                objectName: "manualCaption"
                visible: page.manualCaption !== ""
                topPadding: 6
                text: page.manualCaption
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Item { width: 1; height: 6 }
            Item {
                width: parent.width
                height: snippet.height
                CodeBlock {
                    id: snippet
                    objectName: "manualSnippet"
                    width: parent.width
                    text: page.manualSnippet
                }
                SecondaryButton {
                    objectName: "copySnippet"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 6
                    buttonHeight: 26
                    sidePadding: 10
                    text: page.copiedSnippet ? qsTr("Copied") : qsTr("Copy")
                    symbol: page.copiedSnippet ? "checkmark" : "doc.on.doc"
                    onClicked: page.copySnippet()
                }
            }
        }
        Item { width: 1; height: 10 }
        Disclosure {
            id: toolsDisclosure
            objectName: "toolsDisclosure"
            width: parent.width
            title: qsTr("Tools")
            symbol: "wrench.adjustable"
            badge: String(page.tools.length)
            accessories: Pill { objectName: "neverDeletes"; text: qsTr("never deletes"); tone: "purple" }
            WrapLayout {
                objectName: "toolChips"
                width: parent.width
                spacing: 6
                lineSpacing: 6
                Repeater {
                    model: page.tools
                    Rectangle {
                        id: rectangleDelegate
                        objectName: "toolChip"
                        required property var modelData  // untyped: a row of a JavaScript array model
                        readonly property string name: modelData.name
                        implicitWidth: chipRow.implicitWidth + 16
                        implicitHeight: 22
                        width: implicitWidth
                        height: implicitHeight
                        radius: height / 2
                        color: Theme.colors.elevated
                        border.width: 1
                        border.color: Theme.colors.line
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 5
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 6
                                height: 6
                                radius: 3
                                color: rectangleDelegate.modelData.kind === "read" ? Theme.colors.fg3
                                     : modelData.kind === "preview" ? Theme.colors.accent : Theme.colors.brand
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: rectangleDelegate.modelData.name
                                textFormat: Text.PlainText
                                color: Theme.colors.fg2
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 11
                            }
                        }
                        HoverHandler { id: chipHover }
                        ToolTip.visible: chipHover.hovered
                        ToolTip.text: modelData.kind
                        ToolTip.delay: 600
                    }
                }
            }
        }
    }

    ConfirmAgentActionSheet {
        id: confirmSheet
        objectName: "confirmSheet"
        parent: T.Overlay.overlay
        agents: page.agents
    }

    ModalPopup {
        id: keySheet
        objectName: "keySheetPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        padding: 0
        background: null
        contentItem: APIKeySheet { settings: page.keySettings; onDismiss: keySheet.close() }
    }
}
