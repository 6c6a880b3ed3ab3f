// A period's (or a growth event's) explanation in its own panel: the
// "sparkles" heading with the "Explain" caption over the title on one line,
// then the growth explanation of the subject with its details open. 420
// wide, between 240 and 640 high, scrolling inside.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

Rectangle {
    id: panel
    objectName: "explainPeriodPanel"
    property string title: ""
    property var subject: undefined  // untyped: a GrowthExplainSubject value, or undefined
    property VelmoraAppState appState
    readonly property alias growthView: growthView
    implicitWidth: 420
    width: 420
    implicitHeight: Math.max(240, Math.min(640, content.implicitHeight))
    height: implicitHeight
    color: Theme.colors.elevated

    Flickable {
        id: scroller
        objectName: "periodScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Shown at rest while the panel cuts its content off, so that the
        // line cut at the bottom reads as more to scroll to.
        ScrollBar.vertical: ScrollBar {
            objectName: "periodScrollBar"
            policy: scroller.height > 0 && scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        Column {
            id: content
            width: scroller.width
            padding: 16
            spacing: 14

            Row {
                width: content.width - 2 * content.padding
                spacing: 8
                Image {
                    objectName: "periodSparkles"
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 13
                    sourceSize.height: 13
                    source: SymbolImage.source("sparkles", Theme.colors.brandLight)
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 13 - parent.spacing
                    spacing: 2
                    Eyebrow { caption: qsTr("Explain"); color: Theme.colors.fg3 }
                    Text {
                        objectName: "periodTitle"
                        width: parent.width
                        text: panel.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                }
            }
            ExplainGrowthView {
                id: growthView
                width: content.width - 2 * content.padding
                subject: panel.subject
                appState: panel.appState
                embedded: false
                detailsInitiallyOpen: true
            }
        }
    }
}
