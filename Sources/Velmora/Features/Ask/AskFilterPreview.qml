// The filters a question will use, before it is asked: the caption
// "Filters", then every chip of the parse without remove buttons and every
// run of words that no filter used. `preview` comes from
// AskChipRules::preview.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Row {
    id: previewRow
    property var preview: ({})  // untyped: a JavaScript object
    spacing: 10

    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Filters this request will use")

    Text {
        objectName: "filtersCaption"
        height: 26
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Filters")
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    WrapLayout {
        id: flow
        objectName: "previewChips"
        width: previewRow.width - x
        height: implicitHeight
        spacing: 6
        lineSpacing: 6
        Repeater {
            model: previewRow.preview.chips || []
            AskFilterChipView { required property var modelData; objectName: "previewChip"; chip: modelData }  // untyped: a row of a JavaScript array model
        }
        Repeater {
            model: previewRow.preview.unparsed || []
            AskUnparsedChip { required property var modelData; objectName: "previewUnparsed"; text: modelData; maximumWidth: flow.width }  // untyped: a row of a JavaScript array model
        }
    }
}
