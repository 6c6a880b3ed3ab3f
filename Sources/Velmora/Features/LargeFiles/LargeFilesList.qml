// The Large Files list as one card: the shown rows (hairlines between them)
// and "Show N more" below while rows are hidden; placeholder rows while the
// first rows load; otherwise the empty line, with Retry after a failure.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.LargeFiles

Card {
    id: list
    property LargeFilesController controller
    signal retry()
    padding: 0

    Column {
        width: parent.width
        spacing: 0

        Column {
            objectName: "largeFileRows"
            width: parent.width
            Repeater {
                id: rowRepeater
                objectName: "rowRepeater"
                model: list.controller.rowModel
                Column {
                    id: slot
                    required property int index
                    required property var facts  // untyped: a JavaScript object, the row's LargeFileRowFacts map
                    width: parent.width
                    Hairline { width: parent.width; visible: slot.index > 0 }
                    LargeFileRowView {
                        objectName: "largeFileRow"
                        width: parent.width
                        row: slot.facts
                        appState: list.controller.appState
                        onToggled: list.controller.toggle(slot.facts.path)
                    }
                }
            }
        }
        Item {
            width: parent.width
            visible: list.controller.moreText !== ""
            height: visible ? moreButton.height + 24 : 0
            SecondaryButton {
                id: moreButton
                objectName: "showMoreButton"
                anchors.centerIn: parent
                buttonHeight: 30
                sidePadding: 12
                text: list.controller.moreText
                onClicked: list.controller.showMore()
            }
        }
        Item {
            width: parent.width
            visible: list.controller.showsSkeleton
            height: visible ? skeleton.implicitHeight + 12 : 0
            SkeletonRows {
                id: skeleton
                objectName: "skeletonRows"
                x: 12
                y: 6
                width: parent.width - 24
                count: parent.visible ? 5 : 0
            }
        }
        Column {
            objectName: "emptyBlock"
            width: parent.width
            visible: rowRepeater.count === 0 && !list.controller.showsSkeleton
            topPadding: 24
            bottomPadding: 24
            spacing: 10
            Text {
                objectName: "emptyLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: list.controller.emptyLine
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            SecondaryButton {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: list.controller.failed
                text: qsTr("Retry")
                buttonHeight: 30
                sidePadding: 12
                onClicked: list.retry()
            }
        }
    }
}
