// The warning strip above the hero when the shown scan stopped before it
// finished: "Scan incomplete", the "partial numbers" pill, its info and a
// Quick Scan button that starts a new Quick Scan.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Overview

Card {
    id: banner
    property OverviewCardsModel cards
    padding: 0
    fill: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.07)
    border: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.30)

    Item {
        width: parent.width
        implicitHeight: row.implicitHeight + 20
        RowLayout {
            id: row
            x: 14
            y: 10
            width: parent.width - 28
            spacing: 10
            Image {
                source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.warn)
                sourceSize.width: 13
                sourceSize.height: 13
            }
            Text {
                text: qsTr("Scan incomplete")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Pill {
                text: qsTr("partial numbers")
                tone: "warn"
            }
            InfoButton {
                objectName: "incompleteInfo"
                help: qsTr("About incomplete scans")
                paragraphs: [qsTr("This scan stopped before it finished. Numbers are partial. Run a new scan.")]
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            SecondaryButton {
                objectName: "incompleteQuickScan"
                text: qsTr("Quick Scan")
                symbol: "bolt.fill"
                buttonHeight: 26
                sidePadding: 10
                onClicked: if (banner.cards) banner.cards.quickScan()
            }
        }
    }
}
