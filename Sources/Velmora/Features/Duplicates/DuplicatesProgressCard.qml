// The running duplicate search: the loader with the stage's title, the byte
// counter while contents are compared, and a 6-point bar whose filled
// capsule never gets narrower than 6. `progress` is the page controller's
// progress values; `pageController` computes the capsule's width.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Duplicates

Card {
    id: card
    objectName: "duplicatesProgressCard"
    property var progress: ({})  // untyped: a JavaScript object
    property DuplicatesPageController pageController
    readonly property alias fill: fill
    padding: 16

    Column {
        width: parent.width
        spacing: 12
        RowLayout {
            width: parent.width
            spacing: 10
            LedgerLoader {
                objectName: "loader"
                size: "inline"
                label: card.progress.loaderLabel || ""
            }
            Text {
                objectName: "progressTitle"
                text: card.progress.title || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            Text {
                objectName: "progressCounter"
                visible: text !== ""
                text: card.progress.counter || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        Item {
            id: track
            objectName: "progressTrack"
            width: parent.width
            height: 6
            Rectangle {
                anchors.fill: parent
                radius: 3
                color: Theme.colors.fill
                opacity: 0.6
            }
            Rectangle {
                id: fill
                objectName: "progressFill"
                height: 6
                radius: 3
                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.85)
                width: card.pageController ? card.pageController.barWidth(card.progress.fraction || 0, track.width) : 6
                Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
            }
        }
    }
}
