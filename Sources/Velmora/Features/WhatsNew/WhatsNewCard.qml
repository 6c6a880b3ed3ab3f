// The What's New card: one page per highlight, each with the segmented
// progress bar, the highlight's drawing (or the full notes), the version and
// a page counter, the headline (two lines at most, in a 46-point row that
// never grows) and the buttons. The pages and their clock are the `pager`'s
// (WhatsNewCardState); the segments follow the motion clock only while the
// page clock runs, at most 30 times a second, and are drawn once while it
// stands. Each page makes a new drawing, and with it a new art clock; the
// card's clock and pin never reach it. A turn slides the old page out as the
// new one comes in, and the full notes fade in over the drawing, all on the
// motion clock. Escape leaves, the arrows turn pages and Return triggers the
// primary button.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: card
    objectName: "whatsNewCard"
    property string version: ""
    // As the controller hands them: "title", "highlights" and "details".
    property var notes: ({})  // untyped: a JavaScript object
    property WhatsNewCardState pager: WhatsNewCardState {}
    // Skip, Escape or the last page's primary button: the card is done.
    signal continueRequested()
    readonly property bool reduced: Motion.reduceMotion || WhatsNewMotion.whatsNewReduceMotion
    readonly property var pages: pager.pagesOf(notes || {})  // untyped: a JavaScript array
    readonly property var highlight: pages[Math.min(pager.page, pages.length - 1)]  // untyped: a JavaScript object
    readonly property string details: notes && notes.details ? notes.details : ""
    readonly property string headerText: qsTr("What’s new in %1").arg(version)
    // The moment the segments are drawn at, moved on at most 30 times a second while the clock runs.
    property real frameAt: 0
    readonly property real progress: pager.banked >= 0 && pager.page >= 0 ? pager.progress(frameAt) : 0
    // The page on screen. A turn draws both pages: the new one fades in from
    // the side of the turn (40 pt for the drawing, 14 pt for the headline)
    // while the old one fades out towards the other side, on the page-turn
    // spring, or only fading over 0.18 s under reduce motion.
    property int shownPage: -1
    property var currentArt: null  // untyped: a page slide made at run time, or null
    property var currentHeadline: null  // untyped: a page slide made at run time, or null
    // The full notes come and go over a 0.2 s ease-out, the drawing leaving
    // or coming back as in a turn.
    readonly property bool notesOpen: details !== "" && pager.showNotes
    property real notesChangedAt: -Infinity
    readonly property real notesPresence: {
        const progress = WhatsNewCardMotion.notesProgressAt(notesChangedAt, Motion.now)
        return notesOpen ? progress : 1 - progress
    }

    // The segments while the page clock runs, and the notes' fade.
    MotionHold {
        running: card.pager.ticking || WhatsNewCardMotion.notesProgressAt(card.notesChangedAt, Motion.now) < 1
    }

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 40
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: headerText
    Accessible.onPreviousPageAction: card.pager.step(-1)
    Accessible.onNextPageAction: card.pager.step(1)

    Binding { target: card.pager; property: "count"; value: card.pages.length }
    Binding { target: card.pager; property: "reduceMotion"; value: card.reduced }
    Component.onCompleted: {
        frameAt = Motion.now
        showPage(false)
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
            if (card.shownPage >= 0 && card.shownPage !== card.pager.page) card.showPage(true)
        }
    }
    onNotesOpenChanged: {
        notesChangedAt = Motion.now
        if (notesOpen) {
            if (currentArt) currentArt.leave(true)
            currentArt = null
        } else {
            currentArt = artSlide.createObject(artLayer, { page: shownPage, direction: pager.direction,
                                                           enteredAt: Motion.now, withNotes: true })
        }
    }

    // Puts the pager's page on screen; `animated` turns to it from the page shown.
    function showPage(animated) {
        const start = animated ? Motion.now : -Infinity
        const page = pager.page
        if (currentHeadline) currentHeadline.leave(false)
        currentHeadline = headlineSlide.createObject(headlineRow, { page: page, direction: pager.direction,
                                                                    enteredAt: start })
        if (!notesOpen) {
            if (currentArt) currentArt.leave(false)
            currentArt = artSlide.createObject(artLayer, { page: page, direction: pager.direction, enteredAt: start })
        }
        shownPage = page
    }

    // A page's drawing or headline on screen: it comes in when made and goes
    // once it has left (`leave`), each on its own start time.
    component PageSlide: Item {
        id: slide
        property int page: 0
        property int direction: 1
        property real distance: 40
        property real enteredAt: -Infinity
        // Coming or going with the full notes rather than a page turn.
        property bool withNotes: false
        property real leftAt: NaN
        property int leftDirection: 1
        property bool leftWithNotes: false
        // The card's reduce motion, and the pager's direction of turn.
        property bool reduced: false
        property int turnDirection: 1
        readonly property bool leaving: !isNaN(leftAt)
        // Left in full: no longer drawn, and let go on the next turn of the loop.
        readonly property bool gone: leaving && wentOut >= 1
        readonly property real cameIn: withNotes ? WhatsNewCardMotion.notesProgressAt(enteredAt, Motion.now)
                                                 : WhatsNewCardMotion.turnProgressAt(enteredAt, reduced, Motion.now)
        readonly property real wentOut: !leaving ? 0
                                        : leftWithNotes ? WhatsNewCardMotion.notesProgressAt(leftAt, Motion.now)
                                        : WhatsNewCardMotion.turnProgressAt(leftAt, reduced, Motion.now)
        readonly property real shift: WhatsNewCardMotion.offsetAt(cameIn, direction, distance, false, reduced)
                                      + (leaving ? WhatsNewCardMotion.offsetAt(wentOut, leftDirection, distance, true,
                                                                               reduced) : 0)
        x: shift
        z: leaving ? 0 : 1
        opacity: Math.max(0, Math.min(1, cameIn)) * (1 - Math.max(0, Math.min(1, wentOut)))
        function leave(notes) {
            leftDirection = turnDirection
            leftWithNotes = notes
            leftAt = Motion.now
        }
        visible: !gone
        onGoneChanged: if (gone) slide.destroy()
        MotionHold { running: slide.cameIn < 1 || (slide.leaving && !slide.gone) }
    }
    Component {
        id: artSlide
        PageSlide {
            id: slide
            objectName: "artSlide"
            reduced: card.reduced
            turnDirection: card.pager.direction
            width: 520
            height: 240
            WhatsNewArt {
                objectName: slide.gone ? "" : (slide.leaving ? "leavingArt" : "pageArt") + slide.page
                Accessible.ignored: slide.leaving
                art: card.pages[Math.min(slide.page, card.pages.length - 1)].art
            }
        }
    }
    Component {
        id: headlineSlide
        PageSlide {
            id: slide
            objectName: "headlineSlide"
            reduced: card.reduced
            turnDirection: card.pager.direction
            distance: 14
            width: headlineRow.width
            height: headline.implicitHeight
            Text {
                id: headline
                objectName: slide.gone ? "" : slide.leaving ? "leavingHeadline" : "headline"
                Accessible.ignored: slide.leaving
                width: parent.width
                text: card.pages[Math.min(slide.page, card.pages.length - 1)].plain
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.colors.fg
                font: Theme.fonts.highlight
            }
        }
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

            Item {
                id: artLayer
                objectName: "artLayer"
                anchors.fill: parent
            }
            ComponentHost {
                objectName: "notesLoader"
                anchors.fill: parent
                opacity: Math.max(0, Math.min(1, card.notesPresence))
                sourceComponent: card.notesOpen || card.notesPresence > 0 ? notesComponent : null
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
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family  // tabular digits
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Item { width: 1; height: 5 }

        Item {
            id: headlineRow
            objectName: "headlineRow"
            width: parent.width
            height: 46
            clip: true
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
                        sourceSize.width: 9
                        sourceSize.height: 9
                        objectName: "chevron"
                        rotation: 90 * Math.max(0, Math.min(1, card.notesPresence))
                        source: SymbolImage.source("chevron.right", notesButton.textColor)
                    }
                    Text {
                        objectName: "label"
                        text: notesButton.text
                        textFormat: Text.PlainText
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
                onClicked: card.continueRequested()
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
                    text: NotesMarkup.lineSpacedText(NotesMarkup.styledText(card.details, Theme.fonts.mono.family), 2)
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
    }

    function triggerPrimary() {
        if (pager.isLast) continueRequested()
        else pager.go(pager.page + 1)
    }

    // The keys, never shown, each named for what it does; assistive
    // technology turns the pages through the card's page actions.
    component KeyAction: Shortcut {
        required property string label
    }
    KeyAction {
        objectName: "closeKey"
        label: qsTr("Close")
        // StandardKey is QtQuick's at run time, but the linter of Qt 6.4 has no type for it.
        sequences: [StandardKey.Cancel]  // qmllint disable unqualified
        onActivated: card.continueRequested()
    }
    KeyAction {
        objectName: "previousKey"
        label: qsTr("Previous")
        sequences: ["Left"]
        onActivated: card.pager.step(-1)
    }
    KeyAction {
        objectName: "nextKey"
        label: qsTr("Next highlight")
        sequences: ["Right"]
        onActivated: card.pager.step(1)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: card.triggerPrimary()
    }
}
