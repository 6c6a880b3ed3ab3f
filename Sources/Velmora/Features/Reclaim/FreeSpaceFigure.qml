// Free space a reclaim gained as the file manager counts it: the label, a
// loader while free space still settles, the signed gain in its tone with
// the before and after figures as its tooltip (a fall reads "Free space
// fell" and its size), and an info button with the explanation when less
// came back than was removed.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Row {
    id: figure
    // {label, gainText, note, tone, tooltip, settling, settlingHelp, explains, headline, paragraphs}
    property var content: ({})  // untyped: a JavaScript object
    // The item the explanation keeps inside (the outcome it stands in).
    property Item bounds: null
    // False where the caller shows the note on a line of its own.
    property bool showsNote: true
    spacing: 6

    Text {
        objectName: "figureLabel"
        anchors.verticalCenter: parent.verticalCenter
        text: figure.content.label || qsTr("Free space")
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    LedgerLoader {
        objectName: "figureLoader"
        anchors.verticalCenter: parent.verticalCenter
        visible: figure.content.settling === true
        size: "inline"
        label: qsTr("Loading")
        HoverHandler { id: loaderHover }
        ToolTip.visible: loaderHover.hovered
        ToolTip.text: figure.content.settlingHelp || ""
    }
    Text {
        id: gain
        objectName: "figureGain"
        anchors.verticalCenter: parent.verticalCenter
        text: figure.content.gainText || "-"
        textFormat: Text.PlainText
        color: Theme.colors[figure.content.tone || "fg3"]
        font.family: Theme.fonts.mono.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
        HoverHandler { id: gainHover }
        ToolTip.visible: gainHover.hovered
        ToolTip.text: figure.content.tooltip || ""
    }
    // A rise not the run's alone says so after the figure.
    Text {
        objectName: "figureNote"
        anchors.verticalCenter: parent.verticalCenter
        visible: figure.showsNote && text !== ""
        text: figure.content.note || ""
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    // The explanation opens below the button in its popover, kept inside
    // the window and the bounds.
    InfoButton {
        id: info
        objectName: "figureInfo"
        bounds: figure.bounds
        anchors.verticalCenter: parent.verticalCenter
        visible: figure.content.explains === true
        help: qsTr("Why free space rose less")
        popover.objectName: "shortfallPopover"
        popover.margins: 8
        popover.padding: 0
        popover.topPadding: info.popover.arrowSize
        popover.contentItem: ShortfallExplanation {
            objectName: "shortfallExplanation"
            headline: figure.content.headline || ""
            paragraphs: figure.content.paragraphs || []
            onOpenLink: function(url) { if (url.startsWith("https://")) Qt.openUrlExternally(url) }
        }
    }
}
