// The frame the Overview's two bar cards share: the header with its one
// button, then five skeleton rows while loading with nothing yet, the empty
// text, or the bars 10 apart and the legend 12 below them.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Card {
    id: card
    property var figures: ({})  // untyped: a JavaScript object
    property string title
    property string subtitle
    property string buttonText
    property string emptyText
    property bool showsAppTile: false
    property bool rowTooltips: false
    signal buttonClicked()
    signal barClicked(string id)

    CardHeader {
        title: card.title
        subtitle: card.subtitle
        SecondaryButton {
            objectName: "cardButton"
            text: card.buttonText
            onClicked: card.buttonClicked()
        }
    }
    BarsSkeleton {
        objectName: "barsSkeleton"
        visible: card.figures.showsSkeleton === true
        width: parent.width
    }
    Text {
        objectName: "barsEmpty"
        visible: card.figures.showsEmpty === true
        text: card.emptyText
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }
    Column {
        objectName: "bars"
        visible: bars.count > 0
        width: parent.width
        spacing: 10
        Repeater {
            id: bars
            model: card.figures.bars || []
            BarRow {
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                objectName: "bar_" + index
                width: parent.width
                bar: modelData
                scale: card.figures.scale || 1
                showsAppTile: card.showsAppTile
                tooltip: card.rowTooltips ? modelData.tooltip : ""
                onClicked: card.barClicked(modelData.id)
            }
        }
    }
    Item { width: 1; height: bars.count > 0 ? 12 : 0 }
    ChartLegend {
        objectName: "barsLegend"
        visible: bars.count > 0
        items: card.figures.legend || []
    }
}
