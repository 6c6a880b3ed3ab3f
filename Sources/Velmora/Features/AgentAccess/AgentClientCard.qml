// One AI client's card on the Agent access page: its icon and name with the
// details button and the "More" menu, then its main button, its last test
// result and its status pill, side by side when the card is wide enough and
// in two lines otherwise. Dimmed while the client is not installed; the tinted
// border only while connected. Draws the page's values; the actions go to it.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: cardView
    objectName: "clientCard_" + (card.client || "")
    property var card: ({})  // untyped: a JavaScript object
    property QtObject page: null
    readonly property bool hovering: hover.hovered
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }
    readonly property var button: card.button || ({})  // untyped: a JavaScript object
    readonly property var result: card.result || ({})  // untyped: a JavaScript object
    readonly property bool hasResult: result.text !== undefined
    readonly property alias menu: moreMenu
    readonly property alias details: details
    // The wide layout when the main button, result and pill fit on one line.
    readonly property bool wide: mainButton.width + (hasResult ? resultRow.implicitWidth + 10 : 0)
                                 + statusPill.width + 18 <= content.width

    implicitHeight: content.implicitHeight + 28
    opacity: card.opacity !== undefined ? card.opacity : 1

    HoverHandler { id: hover }

    Rectangle {
        objectName: "cardPlate"
        anchors.fill: parent
        radius: 12
        color: Qt.tint(Theme.colors.elevated, Qt.rgba(Theme.colors.elevatedHover.r, Theme.colors.elevatedHover.g,
                                                      Theme.colors.elevatedHover.b, cardView.hoverLevel))
        border.width: 1
        border.color: cardView.card.connectedBorder ? Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.35)
                                           : Theme.colors.line
    }

    Column {
        id: content
        x: 14
        y: 14
        width: cardView.width - 28
        spacing: 12

        Item {
            width: parent.width
            height: 30
            AgentClientIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                client: cardView.card.client || ""
                appURL: cardView.card.appURL || ""
                size: 30
            }
            Text {
                objectName: "clientName"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: icon.right
                anchors.leftMargin: 10
                anchors.right: detailsButton.left
                anchors.rightMargin: 6
                text: cardView.card.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            IconButton {
                id: detailsButton
                objectName: "detailsButton"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: moreButton.left
                anchors.rightMargin: 2
                symbol: "info.circle"
                ToolTip.visible: hovering && !details.visible
                ToolTip.text: qsTr("Details")
                ToolTip.delay: 600
                onClicked: details.visible ? details.close() : details.open()
                AgentClientDetails {
                    id: details
                    card: cardView.card
                    // Below the button, as the other popovers open, kept in the window.
                    readonly property point placed: visible
                        ? PopoverPlacement.below(detailsButton, width, implicitHeight, 6) : Qt.point(0, 6)
                    x: placed.x
                    y: placed.y
                    margins: PopoverPlacement.margin
                }
            }
            IconButton {
                id: moreButton
                objectName: "moreButton"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                symbol: "ellipsis"
                ToolTip.visible: hovering && !moreMenu.visible
                ToolTip.text: qsTr("More")
                ToolTip.delay: 600
                onClicked: {
                    // Built at each opening from the card's current items.
                    while (moreMenu.count > 0) moreMenu.takeItem(0).destroy()
                    var items = cardView.card.menu || []
                    for (var i = 0; i < items.length; ++i) {
                        if (items[i].destructive) moreMenu.addItem(separatorComponent.createObject(null))
                        moreMenu.addItem(itemComponent.createObject(null, { entry: items[i] }))
                    }
                    moreMenu.popupAt(moreButton, Qt.point(0, moreButton.height + 4))
                }
            }
        }

        Component {
            id: itemComponent
            ClosureMenuItem {
                property var entry: ({})  // untyped: a JavaScript object
                objectName: "menu_" + entry.id
                text: entry.title
                destructive: entry.destructive
                handler: function() { cardView.page.runMenuItem(cardView.card.client, entry.id) }
            }
        }
        Component {
            id: separatorComponent
            MenuSeparator {
                contentItem: Rectangle { implicitHeight: 1; color: Theme.colors.line }
            }
        }
        PointerMenu { id: moreMenu; objectName: "moreMenu" }

        // The action row: one line when wide, else the result under the button and pill.
        Item {
            width: parent.width
            height: cardView.wide ? Math.max(mainButton.height, statusPill.height)
                                  : mainButton.height + (cardView.hasResult ? resultRow.implicitHeight + 8 : 0)
            Item {
                id: mainButton
                objectName: "mainButton"
                width: children[cardView.button.kind === "testing" ? 2 : button.primary ? 0 : 1].implicitWidth
                height: 26
                readonly property string text: cardView.button.text || ""
                readonly property bool enabled: !!cardView.button.enabled
                PrimaryButton {
                    objectName: "mainPrimary"
                    visible: cardView.button.kind !== "testing" && !!button.primary
                    tone: "accent"
                    buttonHeight: 26
                    text: cardView.button.text || ""
                    enabled: !!cardView.button.enabled
                    onClicked: cardView.page.pressMain(cardView.card.client)
                }
                SecondaryButton {
                    objectName: "mainSecondary"
                    visible: cardView.button.kind !== "testing" && !button.primary
                    buttonHeight: 26
                    sidePadding: 10
                    text: cardView.button.text || ""
                    symbol: cardView.button.symbol || ""
                    enabled: !!cardView.button.enabled
                    onClicked: cardView.page.pressMain(cardView.card.client)
                }
                SecondaryButton {
                    objectName: "mainTesting"
                    visible: cardView.button.kind === "testing"
                    buttonHeight: 26
                    sidePadding: 10
                    loading: true
                    text: cardView.button.text || ""
                    enabled: false
                }
            }
            Row {
                id: resultRow
                objectName: "testResult"
                visible: cardView.hasResult
                x: cardView.wide ? mainButton.width + 10 : 0
                y: cardView.wide ? (parent.height - height) / 2 : mainButton.height + 8
                spacing: 4
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property color ink: cardView.result.passed ? Theme.colors.okText : Theme.colors.dangerText
                    source: SymbolImage.source(cardView.result.passed ? "checkmark.circle.fill" : "xmark.octagon.fill",
                            ink)
                    sourceSize.width: 11
                    sourceSize.height: 11
                }
                Text {
                    objectName: "testResultText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: cardView.result.text || ""
                    textFormat: Text.PlainText
                    color: cardView.result.passed ? Theme.colors.okText : Theme.colors.dangerText
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                    HoverHandler { id: resultHover }
                    ToolTip.visible: resultHover.hovered
                    ToolTip.text: cardView.result.help || ""
                    ToolTip.delay: 600
                }
            }
            Pill {
                id: statusPill
                objectName: "statusPill"
                anchors.right: parent.right
                y: cardView.wide ? (parent.height - height) / 2 : (mainButton.height - height) / 2
                text: cardView.card.pill ? card.pill.text : ""
                tone: cardView.card.pill ? card.pill.tone : "grey"
                systemImage: cardView.card.pill ? card.pill.symbol : ""
            }
        }
    }
}
