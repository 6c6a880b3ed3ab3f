// The skeleton card shown while unused items (or projects) are computed: four
// rows of a square, two bars and a block; the first bar of each row takes
// 92, 74, 58 and 40 % of the middle column's width, following resizes.
import QtQuick

Card {
    id: card
    objectName: "unusedLoadingCard"
    padding: 16
    Accessible.ignored: true

    Column {
        width: parent.width
        spacing: 14
        Repeater {
            model: [0.92, 0.74, 0.58, 0.40]
            delegate: Row {
                id: row
                required property real modelData
                width: parent.width
                spacing: 12
                ShimmerBlock { width: 34; height: 34; cornerRadius: 9; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    id: middle
                    objectName: "loadingMiddle"
                    width: row.width - 34 - 70 - 2 * row.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Item {
                        width: middle.width
                        height: 10
                        ShimmerBlock {
                            objectName: "loadingBar"
                            width: middle.width * row.modelData
                            height: 10
                            cornerRadius: 5
                        }
                    }
                    ShimmerBlock { width: 160; height: 8; cornerRadius: 4 }
                }
                ShimmerBlock { width: 70; height: 10; cornerRadius: 5; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
