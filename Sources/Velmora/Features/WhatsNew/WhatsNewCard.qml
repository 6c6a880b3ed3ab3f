// The What's New card: one page per highlight, each with the segmented
// progress bar, the highlight's drawing (or the full notes), the version and
// a page counter, the headline (two lines at most, in a 46-point row that
// never grows) and the buttons. The pages and their clock are the `pager`'s
// (WhatsNewCardState); the segments follow the motion clock only while the
// page clock runs, at most 30 times a second, and are drawn once while it
// stands. Each page makes a new drawing, and with it a new art clock; the
// card's clock and pin never reach it. Escape leaves, the arrows turn pages
// and Return triggers the primary button.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

Item {
    id: card
    objectName: "whatsNewCard"
    property string version: ""
    // As the controller hands them: "title", "highlights" and "details".
    property var notes: ({})
    property var pager: WhatsNewCardState {}
    property var onContinue: function () {}
    readonly property bool reduced: Motion.reduceMotion || WhatsNewMotion.whatsNewReduceMotion
    readonly property var pages: pager.pagesOf(notes || {})
    readonly property var highlight: pages[Math.min(pager.page, pages.length - 1)]
    readonly property string details: notes && notes.details ? notes.details : ""
    readonly property string headerText: qsTr("What’s new in %1").arg(version)
    // The moment the segments are drawn at, moved on at most 30 times a second while the clock runs.
    property real frameAt: 0
    readonly property real progress: pager.banked >= 0 && pager.page >= 0 ? pager.progress(frameAt) : 0
    // The page on screen and the side it came from (+1 from the right).
    property int shownPage: pager.page
    property real turn: 1

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 40
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: headerText

    Binding { target: card.pager; property: "count"; value: card.pages.length }
    Binding { target: card.pager; property: "reduceMotion"; value: card.reduced }
    Component.onCompleted: {
        frameAt = Motion.now
        pager.start()
    }

    Connections {
        target: Motion
        enabled: card.pager.ticking
        function onNowChanged() {
            if (Motion.now - card.frameAt >= 1 / 30 || Motion.now < card.frameAt) card.frameAt = Motion.now
        }
    }
    Connections {
        target: card.pager
        function onChanged() {
            card.frameAt = Motion.now
            if (card.shownPage !== card.pager.page) {
                card.shownPage = card.pager.page
                springTurn.stop()
                fadeTurn.stop()
                if (card.reduced) fadeTurn.restart()
                else springTurn.restart()
            }
        }
    }
    // A page turn: the spring, or under reduce motion a 0.18 s ease-out fade.
    NumberAnimation {
        id: springTurn
        target: card
        property: "turn"
        from: 0
        to: 1
        duration: Spring.pageTurnMs
        easing: Spring.pageTurn
    }
    NumberAnimation {
        id: fadeTurn
        target: card
        property: "turn"
        from: 0
        to: 1
        duration: 180
        easing.type: Easing.OutCubic
    }

    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 80
        radius: 20
        offsetY: 24
        blur: 40
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    Rectangle {
        objectName: "cardPlate"
        anchors.fill: parent
        radius: 20
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    Column {
        id: column
        x: 20
        y: 20
        width: 520
        spacing: 0

        WhatsNewSegments {
            objectName: "segments"
            width: parent.width
            count: card.pages.length
            current: card.pager.page
            progress: card.progress
            onSelect: function (index) { card.pager.go(index) }
        }
        Item { width: 1; height: 12 }

        IllustrationStage {
            id: stage
            objectName: "stage"
            width: 520
            height: 240

            Repeater {
                model: card.details !== "" && card.pager.showNotes ? [] : [card.shownPage]
                WhatsNewArt {
                    required property int modelData
                    objectName: "pageArt" + modelData
                    art: card.pages[Math.min(modelData, card.pages.length - 1)].art
                    opacity: card.turn
                    transform: Translate { x: card.reduced ? 0 : card.pager.direction * 40 * (1 - card.turn) }
                }
            }
            Loader {
                objectName: "notesLoader"
                anchors.fill: parent
                active: card.details !== "" && card.pager.showNotes
                sourceComponent: notesComponent
            }
            HoverHandler {
                objectName: "stageHover"
                onHoveredChanged: card.pager.hoveringStage = hovered
            }
        }
        Item { width: 1; height: 16 }

        Item {
            objectName: "headerRow"
            width: parent.width
            height: headerLabel.implicitHeight
            Text {
                id: headerLabel
                objectName: "header"
                text: card.headerText
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                font.weight: Font.Medium
                elide: Text.ElideRight
                width: parent.width - counter.implicitWidth - 6
            }
            Text {
                id: counter
                objectName: "counter"
                anchors.right: parent.right
                text: qsTr("%1 of %2").arg(card.pager.page + 1).arg(card.pages.length)
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family  // tabular digits
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Item { width: 1; height: 5 }

        Item {
            objectName: "headlineRow"
            width: parent.width
            height: 46
            clip: true
            Repeater {
                model: [card.shownPage]
                Text {
                    required property int modelData
                    objectName: "headline"
                    width: parent.width
                    text: card.pages[Math.min(modelData, card.pages.length - 1)].plain
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.fg
                    font: Theme.fonts.highlight
                    opacity: card.turn
                    transform: Translate { x: card.reduced ? 0 : card.pager.direction * 14 * (1 - card.turn) }
                }
            }
        }
        Item { width: 1; height: 16 }

        Item {
            objectName: "bottomRow"
            width: parent.width
            height: primary.implicitHeight

            QuietTextButton {
                id: notesButton
                objectName: "notesButton"
                visible: card.details !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Full notes")
                color: Theme.colors.fg2
                hover: Theme.colors.fg
                Accessible.name: card.pager.showNotes ? qsTr("Hide full notes") : qsTr("Full notes")
                onClicked: card.pager.showNotes = !card.pager.showNotes
                content: Row {
                    spacing: 5
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize: Qt.size(9, 9)
                        rotation: card.pager.showNotes ? 90 : 0
                        Behavior on rotation { enabled: !card.reduced; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                        source: "image://symbol/chevron.right?color=" + encodeURIComponent(notesButton.textColor.toString())
                    }
                    Text {
                        objectName: "label"
                        text: notesButton.text
                        color: notesButton.textColor
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13  // 12.5 points
                        font.weight: Font.Medium
                    }
                }
            }

            QuietTextButton {
                objectName: "skipButton"
                visible: !card.pager.isLast
                anchors.right: primary.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Skip")
                color: Theme.colors.fg3
                hover: Theme.colors.fg2
                onClicked: card.onContinue()
            }
            PrimaryButton {
                id: primary
                objectName: "primaryButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.pager.isLast ? qsTr("Get started") : qsTr("Next")
                buttonHeight: 30
                width: Math.max(72, implicitWidth)
                onClicked: card.triggerPrimary()
            }
        }
    }

    Component {
        id: notesComponent
        Rectangle {
            objectName: "notesView"
            color: Theme.colors.card
            Flickable {
                id: notesFlick
                anchors.fill: parent
                contentHeight: notesText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                TextEdit {
                    id: notesText
                    objectName: "notesText"
                    width: notesFlick.width
                    padding: 18
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.RichText
                    text: NotesMarkup.styledText(card.details, Theme.fonts.mono.family)
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
    }

    function triggerPrimary() {
        if (pager.isLast) onContinue()
        else pager.go(pager.page + 1)
    }

    // The keys, never shown and not exposed.
    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: card.onContinue()
    }
    Shortcut {
        sequences: ["Left"]
        onActivated: card.pager.step(-1)
    }
    Shortcut {
        sequences: ["Right"]
        onActivated: card.pager.step(1)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: card.triggerPrimary()
    }
}
