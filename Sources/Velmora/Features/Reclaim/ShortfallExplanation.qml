// Why free space rose less than was removed: the gap as a headline, then one
// paragraph per reason (its bold run built in C++ from escaped pieces), a
// guide link under the paragraphs that have one. 300 wide, 14 of padding.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Item {
    id: explanation
    property string headline: ""
    // [{styled, linkText, linkURL}]
    property var paragraphs: []  // untyped: a JavaScript array
    signal openLink(string url)

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 28

    Column {
        id: column
        x: 14
        y: 14
        width: 300 - 28
        spacing: 8
        Text {
            objectName: "shortfallHeadline"
            width: parent.width
            text: explanation.headline
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Repeater {
            model: explanation.paragraphs
            Column {
                id: columnDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                width: column.width
                spacing: 2
                Text {
                    objectName: "shortfallParagraph" + columnDelegate.index
                    width: parent.width
                    text: columnDelegate.modelData.styled
                    textFormat: Text.StyledText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "shortfallLink" + columnDelegate.index
                    visible: columnDelegate.modelData.linkText !== ""
                    text: columnDelegate.modelData.linkText
                    textFormat: Text.PlainText
                    color: Theme.colors.accentText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: explanation.openLink(columnDelegate.modelData.linkURL)
                    }
                }
            }
        }
    }
}
