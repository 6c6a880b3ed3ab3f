// The review section of an app removal: the tags of what goes with the app,
// the popover that explains them, and what the planner leaves in place with
// the reason for each, behind a disclosure that starts closed. All of it is
// worked out by the sheet's model over the paths the plan really moves.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Column {
    id: section
    // {tags: [{text, tone, symbol, help}], popoverTitle, paragraphs: [text],
    //  leftInPlace: [{label, path, fullPath, reason}]}
    property var content: ({})  // untyped: a JavaScript object
    readonly property var tags: content.tags || []  // untyped: a JavaScript array
    readonly property var leftInPlace: content.leftInPlace || []  // untyped: a JavaScript array
    property alias showSkipped: skipped.open
    spacing: 8

    RowLayout {
        width: section.width
        spacing: 6
        WrapLayout {
            objectName: "removalTags"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            spacing: 6
            lineSpacing: 6
            Repeater {
                model: section.tags
                HelpPill {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    objectName: "removalTag" + index
                    text: modelData.text
                    tone: modelData.tone
                    systemImage: modelData.symbol
                    help: modelData.help
                }
            }
        }
        InfoButton {
            objectName: "removalInfo"
            Layout.alignment: Qt.AlignVCenter
            help: qsTr("About this removal")
            // Above the button: below it stand the sheet's own buttons.
            arrowEdge: "bottom"
            bounds: section
            title: section.content.popoverTitle || ""
            paragraphs: section.content.paragraphs || []
        }
    }

    Disclosure {
        id: skipped
        objectName: "leftInPlace"
        visible: section.leftInPlace.length > 0
        width: section.width
        title: qsTr("Left in place")
        badge: String(section.leftInPlace.length)
        open: false

        Rectangle {
            width: section.width
            height: entries.implicitHeight + 8
            radius: 10
            color: Theme.colors.card
            border.color: Theme.colors.line
            border.width: 1
            Column {
                id: entries
                x: 10
                y: 4
                width: parent.width - 20
                Repeater {
                    model: section.leftInPlace
                    Column {
                        id: columnDelegate
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        width: entries.width
                        Hairline { visible: columnDelegate.index > 0; width: parent.width }
                        Item {
                            objectName: "leftInPlaceRow" + columnDelegate.index
                            width: parent.width
                            height: Math.max(where.implicitHeight, reason.implicitHeight) + 12
                            Column {
                                id: where
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - reason.width - 10
                                spacing: 1
                                Text {
                                    objectName: "leftInPlaceLabel"
                                    width: parent.width
                                    text: columnDelegate.modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                }
                                Text {
                                    objectName: "leftInPlacePath"
                                    width: parent.width
                                    text: columnDelegate.modelData.path
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                    color: Theme.colors.fg3
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                    HoverHandler { id: pathHover }
                                    ToolTip.visible: pathHover.hovered
                                    ToolTip.text: columnDelegate.modelData.fullPath
                                    ToolTip.delay: 600
                                }
                            }
                            Text {
                                id: reason
                                objectName: "leftInPlaceReason"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                // Whole while the path keeps a little room: the path elides first.
                                width: Math.min(implicitWidth, Math.max(0, parent.width - 10 - 96))
                                text: columnDelegate.modelData.reason
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 11
                                HoverHandler { id: reasonHover }
                                ToolTip.visible: reasonHover.hovered
                                ToolTip.text: columnDelegate.modelData.reason
                                ToolTip.delay: 600
                            }
                        }
                    }
                }
            }
        }
    }
}
