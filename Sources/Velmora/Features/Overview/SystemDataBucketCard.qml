// One System Data bucket in the category sheet: a row that opens or closes
// it (the chevron, the name with the bucket's explanation as tooltip, while
// its first read runs "Reading" with the percentage, the item count and the
// size) and, open, its largest files, three skeleton rows until they come, or
// its empty text. `row` is a bucket map of CategoryDrillDownModel.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Card {
    id: bucketCard
    required property var row  // untyped: a bucket map, a JavaScript object
    property VelmoraAppState appState
    readonly property bool expanded: row.expanded === true
    signal toggled(string bucket)

    objectName: "bucketCard"
    padding: 0
    backdrop: Theme.colors.elevated

    Item {
        objectName: "bucketRow"
        width: parent.width
        implicitHeight: rowLine.implicitHeight + 24
        Accessible.role: Accessible.Button
        Accessible.name: bucketCard.row.name || ""
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: bucketCard.toggled(bucketCard.row.bucket) }
        RowLayout {
            id: rowLine
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Image {
                objectName: "bucketChevron"
                readonly property string symbol: bucketCard.expanded ? "chevron.down" : "chevron.right"
                Layout.preferredWidth: 12
                sourceSize.width: 11
                sourceSize.height: 11
                fillMode: Image.Pad
                source: SymbolImage.source(symbol, Theme.colors.fg3)
            }
            Text {
                id: nameText
                objectName: "bucketName"
                text: bucketCard.row.name || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
                Accessible.description: bucketCard.row.blurb || ""
                HoverHandler { id: nameHover }
                ToolTip.visible: nameHover.hovered
                ToolTip.text: bucketCard.row.blurb || ""
                ToolTip.delay: 600
            }
            FetchStatus {
                objectName: "bucketFetch"
                visible: bucketCard.row.reading === true
                label: qsTr("Reading")
                fraction: bucketCard.row.fraction >= 0 ? bucketCard.row.fraction : undefined
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "bucketItems"
                text: bucketCard.row.itemsText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Text {
                objectName: "bucketBytes"
                Layout.minimumWidth: 100
                horizontalAlignment: Text.AlignRight
                text: bucketCard.row.bytesText || ""
                textFormat: Text.PlainText
                color: Theme.colors.catSystem
                font.family: Theme.fonts.mono.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
    Hairline { width: parent.width; visible: bucketCard.expanded }
    Item {
        objectName: "bucketDetail"
        visible: bucketCard.expanded
        width: parent.width
        implicitHeight: visible ? detail.implicitHeight : 0
        Column {
            id: detail
            x: 12
            width: parent.width - 24
            topPadding: 4
            bottomPadding: 8
            DrillDownPathList {
                objectName: "bucketPaths"
                width: parent.width
                visible: (bucketCard.row.rows || []).length > 0
                rows: bucketCard.row.rows || []
                appState: bucketCard.appState
            }
            SkeletonRows {
                objectName: "bucketSkeleton"
                width: parent.width
                visible: bucketCard.row.showsSkeleton === true
                count: 3
            }
            Text {
                objectName: "bucketEmpty"
                visible: (bucketCard.row.emptyText || "") !== ""
                width: parent.width
                topPadding: 8
                bottomPadding: 4
                text: bucketCard.row.emptyText || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
    }
}
