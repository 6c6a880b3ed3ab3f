// An explanation popover: an optional title and paragraphs in a 300 pt wide
// box with an arrow toward the button it opens from, on its top edge (the
// popover below the button) or its bottom edge (above it). Paragraphs are
// plain text (they may quote paths and error texts) whose backquoted spans
// show in the code face; empty ones are left out.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic

Popup {
    id: popup
    property string title: ""
    property var paragraphs: []  // untyped: a JavaScript array
    readonly property var shownParagraphs: (paragraphs || []).filter(function (p) { return p !== "" })  // untyped: a JavaScript array
    readonly property real arrowSize: 6
    // "top" or "bottom": the edge the arrow stands on.
    property string arrowEdge: "top"
    readonly property bool arrowBelow: arrowEdge === "bottom"

    width: 300
    padding: 14
    topPadding: 14 + (arrowBelow ? 0 : arrowSize)
    bottomPadding: 14 + (arrowBelow ? arrowSize : 0)
    // It takes the keyboard focus while open, so that Escape reaches it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // Kept inside the window; pushed in from an edge, the arrow still points
    // at the middle of what it opens from (x is where the popup really is).
    margins: 8
    readonly property real arrowX: {
        const middle = (popup.parent ? popup.parent.width / 2 : width / 2) - popup.x
        return Math.max(12, Math.min(width - 12, middle))
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: popup.arrowBelow ? 0 : popup.arrowSize
            anchors.bottomMargin: popup.arrowBelow ? popup.arrowSize : 0
            radius: 10
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        // The arrow toward the button above (or below).
        Rectangle {
            objectName: "popoverArrow"
            width: popup.arrowSize * 1.6
            height: width
            rotation: popup.arrowBelow ? 225 : 45
            x: popup.arrowX - width / 2
            y: popup.arrowBelow ? parent.height - popup.arrowSize - height / 2 - 1
                                : popup.arrowSize - height / 2 + 1
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
            Rectangle {
                x: 1; y: parent.height / 2; width: parent.width; height: parent.height / 2 + 1
                rotation: 0
                color: Theme.colors.elevated
            }
        }
    }

    contentItem: Column {
        objectName: "popoverColumn"
        spacing: 8
        Text {
            visible: popup.title !== ""
            width: parent.width
            text: popup.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Repeater {
            model: popup.shownParagraphs
            TextEdit {
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "paragraph"
                width: parent ? parent.width : 0
                // Only a paragraph with a code span is set as styled text.
                readonly property bool styled: CodeSpans.hasCode(modelData)
                text: styled ? CodeSpans.styledText(modelData, Theme.fonts.mono.family) : modelData
                textFormat: styled ? TextEdit.RichText : TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                readOnly: true
                selectByMouse: true
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }
}
