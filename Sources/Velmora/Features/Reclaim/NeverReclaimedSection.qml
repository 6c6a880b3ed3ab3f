// The reclaim sheet's section of the items the plan left out because
// Velmora never reclaims them: the caption with their number, then one row
// per item with a lock, its location (the full path as the tooltip) and the
// rule's sentence, and a line for the rows beyond the first fifty.
// `content` is the sheet model's {caption, rows [{location, help, message}],
// moreText}; the section is hidden without rows.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Column {
    id: section
    property var content: ({})  // untyped: a JavaScript object
    readonly property var rows: content.rows || []  // untyped: a JavaScript array

    visible: rows.length > 0
    spacing: 8

    Eyebrow {
        objectName: "neverReclaimedCaption"
        caption: section.content.caption || ""
        color: Theme.colors.fg3
    }
    Rectangle {
        width: section.width
        height: list.implicitHeight
        radius: 10
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line
        Column {
            id: list
            x: 12
            width: parent.width - 24
            Repeater {
                model: section.rows
                Item {
                    id: itemDelegate
                    objectName: "neverReclaimedRow" + index
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: list.width
                    height: texts.implicitHeight + 20
                    Hairline { visible: itemDelegate.index > 0; width: parent.width; anchors.top: parent.top }
                    // The sentence stands beside it.
                    ProtectedGlyph {
                        id: lock
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        help: ""
                    }
                    Column {
                        id: texts
                        anchors.left: lock.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "leftOutLocation"
                            width: parent.width
                            text: itemDelegate.modelData.location
                            textFormat: Text.PlainText
                            color: Theme.colors.fg2
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 11
                            elide: Text.ElideMiddle
                            HoverHandler { id: locationHover }
                            ToolTip.visible: locationHover.hovered
                            ToolTip.text: itemDelegate.modelData.help
                            ToolTip.delay: 600
                        }
                        Text {
                            objectName: "leftOutMessage"
                            width: parent.width
                            text: itemDelegate.modelData.message
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                        }
                    }
                }
            }
            Text {
                objectName: "leftOutMore"
                visible: text !== ""
                topPadding: 8
                bottomPadding: 8
                text: section.content.moreText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
    }
}
