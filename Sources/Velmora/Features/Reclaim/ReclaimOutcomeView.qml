// What a reclaim run did: the headline with the free-space figure, the
// summary pills, the Trash note, three tiles (Removed, Done, Failed), the
// items with their own results (failed first, at most 200, in a list at most
// 280 high), and the first four paths an undo could not put back. Every
// figure comes from ReclaimOutcomeModel; outside texts are plain.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim

Column {
    id: view
    // The sheet's ReclaimSession.
    property ReclaimSession session: null
    property bool removesWorktrees: false
    // A function without arguments that opens the Trash, or null.
    property var openTrash: null  // untyped: a function without arguments, or null
    readonly property alias model: outcome
    spacing: 14

    ReclaimOutcomeModel {
        id: outcome
        session: view.session
        removesWorktrees: view.removesWorktrees
    }

    // The headline with the figure, and below them what of the change of
    // free space is not the run's, so the headline keeps its width.
    Column {
        width: view.width
        spacing: 2

        Item {
            width: view.width
            height: Math.max(headlineText.implicitHeight, figure.implicitHeight)
            Image {
                id: headlineMark
                objectName: "headlineSymbol"
                anchors.verticalCenter: parent.verticalCenter
                source: outcome.headlineSymbol !== ""
                        ? SymbolImage.source(outcome.headlineSymbol, Theme.colors[outcome.headlineColor]) : ""
                sourceSize.width: 18
                sourceSize.height: 18
            }
            Text {
                id: headlineText
                objectName: "headline"
                anchors.left: headlineMark.right
                anchors.leftMargin: 10
                anchors.right: figure.visible ? figure.left : parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: outcome.headline
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 17
                font.weight: Font.DemiBold
                // A mixed run with failures says three things: they wrap
                // rather than lose the last one.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            FreeSpaceFigure {
                id: figure
                objectName: "freeSpaceFigure"
                visible: figure.content.gainText !== undefined
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                content: outcome.figure
                bounds: view
                showsNote: false
            }
        }
        Text {
            objectName: "outcomeFigureNote"
            width: parent.width
            visible: figure.visible && text !== ""
            text: figure.content.note || ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }

    WrapLayout {
        objectName: "summaryPills"
        width: view.width
        spacing: 6
        lineSpacing: 6
        visible: outcome.pills.length > 0
        Repeater {
            model: outcome.pills
            HelpPill {
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: "summaryPill" + index
                text: modelData.text
                tone: modelData.tone
                systemImage: modelData.symbol
                help: modelData.help
            }
        }
    }

    TrashHoldNote {
        objectName: "trashHoldNote"
        width: view.width
        visible: outcome.inTrashBytes > 0
        text: outcome.trashHoldText
        openTrash: view.openTrash
    }

    // The three tiles share the width.
    Row {
        id: tiles
        readonly property real tileWidth: (view.width - 2 * spacing) / 3
        spacing: 8
        StatTile {
            objectName: "removedTile"
            width: tiles.tileWidth
            label: qsTr("Removed")
            value: outcome.freedText
        }
        StatTile {
            objectName: "doneTile"
            width: tiles.tileWidth
            label: qsTr("Done")
            value: outcome.doneText
        }
        StatTile {
            objectName: "failedTile"
            width: tiles.tileWidth
            label: qsTr("Failed")
            value: outcome.failedText
        }
    }

    Rectangle {
        width: view.width
        height: Math.min(280, list.contentHeight)
        radius: 10
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line
        visible: outcome.rows.length > 0
        // The line under the first 200 rows, when there are more.
        Component {
            id: moreFooter
            Text {
                id: moreItems
                objectName: "moreItems"
                topPadding: 8
                bottomPadding: 8
                text: (moreItems.ListView.view as MoreRowsList).moreText
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        MoreRowsList {
            id: list
            objectName: "outcomeList"
            moreText: outcome.moreText
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: outcome.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: itemDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                width: itemDelegate.ListView.view.width
                height: rowContent.implicitHeight + 20
                Hairline { visible: itemDelegate.index > 0; width: parent.width; anchors.top: parent.top }
                Item {
                    id: rowContent
                    x: 4
                    width: parent.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    implicitHeight: Math.max(texts.implicitHeight, status.implicitHeight)
                    Column {
                        id: texts
                        anchors.left: parent.left
                        anchors.right: status.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "rowTitle"
                            width: parent.width
                            text: itemDelegate.modelData.title
                            textFormat: Text.PlainText
                            color: itemDelegate.modelData.gone ? Theme.colors.fg3 : Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                        }
                        TextEdit {
                            objectName: "rowLine"
                            width: parent.width
                            text: itemDelegate.modelData.line
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: itemDelegate.modelData.failed
                            color: itemDelegate.modelData.failed ? Theme.colors.dangerText : Theme.colors.fg3
                            font.family: itemDelegate.modelData.failed ? Theme.fonts.body.family : Theme.fonts.mono.family
                            font.pixelSize: itemDelegate.modelData.failed ? 12 : 11
                            wrapMode: TextEdit.NoWrap
                            clip: true
                            HoverHandler { id: lineHover }
                            ToolTip.visible: lineHover.hovered
                            ToolTip.text: itemDelegate.modelData.lineHelp
                            ToolTip.delay: 600
                        }
                    }
                    HelpPill {
                        id: status
                        objectName: "rowStatus"
                        anchors.right: size.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: itemDelegate.modelData.status.text
                        tone: itemDelegate.modelData.status.tone
                        systemImage: itemDelegate.modelData.status.symbol
                        help: itemDelegate.modelData.status.help
                    }
                    Text {
                        id: size
                        objectName: "rowSize"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(74, implicitWidth)
                        horizontalAlignment: Text.AlignRight
                        text: itemDelegate.modelData.size
                        textFormat: Text.PlainText
                        color: itemDelegate.modelData.failed || modelData.gone ? Theme.colors.fg3 : Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        font.strikeout: itemDelegate.modelData.gone
                    }
                }
            }
            footer: outcome.moreText !== "" ? moreFooter : null
        }
    }

    Column {
        objectName: "undoFailures"
        width: view.width
        spacing: 4
        visible: outcome.undoFailures.length > 0
        Repeater {
            model: outcome.undoFailures
            Text {
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: "undoFailure" + index
                width: parent.width
                text: modelData.text
                textFormat: Text.PlainText
                color: Theme.colors.warnText
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                maximumLineCount: 1
                elide: Text.ElideRight
                HoverHandler { id: failureHover }
                ToolTip.visible: failureHover.hovered
                ToolTip.text: modelData.help
            }
        }
    }
}
