// The What's New card on the test clock: one page filling and waiting, three
// pages turning by themselves, the pointer on the drawing and the full notes
// pausing, segment clicks, the keys, reduce motion, pins, notes without
// details or highlights, a missing version, a long headline and details
// holding markup; a turn drawing the page it leaves, the full notes fading
// in and out with their line spacing, and what assistive tools see; and the overlay: the backdrop over the content, the card
// over the guide, and the last-seen version on the way out.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew
import VelmoraFakes

Item {
    id: root
    width: 800
    height: 700

    readonly property string threeNotes: "# Velmora 2.0\n\n- Faster **storage** map\n- Explain dev caches\n"
                                         + "- Ask with AI\n\n## Details\n\nMore *here*."

    Component { id: worldComponent; WhatsNewWorld {} }
    Component { id: cardComponent; WhatsNewCard { x: 20; y: 20 } }
    Component { id: referenceTextComponent; TextEdit { textFormat: TextEdit.PlainText; width: 400 } }
    AccessibilityProbe { id: probe }
    Component {
        id: overlayComponent
        WhatsNewOverlay {
            anchors.fill: parent
            Rectangle { objectName: "content"; anchors.fill: parent; color: "red" }
        }
    }

    function notes(count, details) {
        const kinds = ["storage", "ai", "reclaim", "support", "devcaches"]
        const highlights = []
        for (let i = 0; i < count; ++i)
            highlights.push({ text: "Highlight " + i, plain: "Highlight " + i, art: kinds[i % kinds.length] })
        return { title: "Velmora 2.0", highlights: highlights, details: details === undefined ? "Notes" : details }
    }

    TestCase {
        id: test
        name: "WhatsNewCard"
        when: windowShown

        property var world: null
        property int continued: 0
        // The cards made over the world's pager, which go before the world does.
        property var cards: []

        function init() {
            Motion.freeze(100)
            Motion.reduceMotion = false
            WhatsNewMotion.whatsNewReduceMotion = false
            continued = 0
            world = createTemporaryObject(worldComponent, root)
            world.setStart(100)
        }
        function cleanup() {
            for (const card of cards) card.destroy()
            cards = []
            Motion.reduceMotion = false
            WhatsNewMotion.whatsNewReduceMotion = false
            Motion.resume()
        }
        // Seconds since the card came on screen, on both clocks.
        function at(seconds) {
            Motion.freeze(100 + seconds)
            world.at(100 + seconds)
        }
        function makeCard(properties) {
            const card = createTemporaryObject(cardComponent, root, Object.assign({
                pager: world.pager,
                version: "2.0"
            }, properties))
            card.continueRequested.connect(function () { test.continued += 1 })
            cards.push(card)
            return card
        }
        function named(card, name) { return findChild(card, name) }

        function test_oneHighlightFillsAndWaits() {
            const card = makeCard({ notes: root.notes(1) })
            compare(named(card, "counter").text, "1 of 1")
            verify(!named(card, "skipButton").visible)
            compare(named(card, "primaryButton").text, "Get started")
            compare(named(card, "header").text, "What’s new in 2.0")
            compare(card.Accessible.name, "What’s new in 2.0")
            const segment = named(card, "segment0")
            compare(segment.width, 520)
            at(2.25)
            fuzzyCompare(named(segment, "fill").width, 260, 0.5)
            at(4.5)
            compare(named(segment, "fill").width, 520)
            at(30)
            compare(card.pager.page, 0)
            compare(named(segment, "fill").width, 520)
            compare(test.continued, 0)
            mouseClick(named(card, "primaryButton"))
            compare(test.continued, 1)
        }

        function test_threeHighlightsTurnFromTheRightAndTheLastWaits() {
            const card = makeCard({ notes: root.notes(3) })
            compare(named(card, "counter").text, "1 of 3")
            verify(named(card, "skipButton").visible)
            compare(named(card, "primaryButton").text, "Next")
            compare(named(card, "pageArt0").art, "storage")
            at(4.5)
            compare(card.pager.page, 1)
            compare(card.pager.direction, 1)
            compare(named(card, "counter").text, "2 of 3")
            compare(named(card, "headline").text, "Highlight 1")
            verify(named(card, "pageArt0") === null)
            compare(named(card, "pageArt1").art, "ai")
            at(9)
            compare(card.pager.page, 2)
            verify(!named(card, "skipButton").visible)
            compare(named(card, "primaryButton").text, "Get started")
            at(13.5)
            compare(named(named(card, "segment2"), "fill").width, named(card, "segment2").width)
            verify(named(named(card, "segment0"), "seenFill").visible)
            at(40)
            compare(card.pager.page, 2)
            mouseClick(named(card, "primaryButton"))
            compare(test.continued, 1)
        }

        function test_thePointerOnTheDrawingPausesThePage() {
            const card = makeCard({ notes: root.notes(3) })
            mouseMove(root, 5, 5)
            at(4.4)
            mouseMove(named(card, "stage"), 200, 100)
            tryCompare(card.pager, "hoveringStage", true)
            at(8)
            compare(card.pager.page, 0)
            fuzzyCompare(card.progress, 4.4 / 4.5, 1e-6)
            mouseMove(root, 5, 5)
            tryCompare(card.pager, "hoveringStage", false)
            at(8.09)
            compare(card.pager.page, 0)
            at(8.1)
            compare(card.pager.page, 1)
        }

        function test_theFullNotesPauseAndShowTheDetailsAsWritten() {
            const card = makeCard({ notes: root.notes(2, "Use <b>bold</b> &amp; **more**\n\nEnd") })
            const button = named(card, "notesButton")
            verify(button.visible)
            compare(button.Accessible.name, "Full notes")
            at(2)
            mouseClick(button)
            verify(card.pager.showNotes)
            compare(button.Accessible.name, "Hide full notes")
            const text = named(card, "notesText")
            verify(text !== null)
            // Line breaks read as line separators.
            compare(text.getText(0, text.length).replace(/\u2028/g, "\n"), "Use <b>bold</b> &amp; more\n\nEnd")
            verify(named(card, "pageArt0") === null)
            at(9)
            compare(card.pager.page, 0)
            mouseMove(root, 5, 5)
            mouseClick(button)
            verify(!card.pager.showNotes)
            verify(named(card, "pageArt0") !== null)
            fuzzyCompare(card.pager.progress(world.now()), 2 / 4.5, 1e-6)
            at(11.49)
            compare(card.pager.page, 0)
            at(11.5)
            compare(card.pager.page, 1)
        }

        function test_segmentClicksRestartAndTurnBack() {
            const card = makeCard({ notes: root.notes(3) })
            at(3)
            mouseClick(named(card, "segment0"))
            compare(card.pager.page, 0)
            compare(card.pager.progress(world.now()), 0)
            mouseClick(named(card, "segment2"))
            compare(card.pager.page, 2)
            mouseClick(named(card, "segment0"))
            // The direction at once, the page on the next turn of the loop.
            compare(card.pager.direction, -1)
            compare(card.pager.page, 2)
            world.settle()
            compare(card.pager.page, 0)
            compare(named(card, "counter").text, "1 of 3")
        }

        function test_theKeys() {
            const card = makeCard({ notes: root.notes(3) })
            card.forceActiveFocus()
            keyClick(Qt.Key_Left)
            compare(card.pager.page, 0)
            keyClick(Qt.Key_Right)
            compare(card.pager.page, 1)
            keyClick(Qt.Key_Return)
            compare(card.pager.page, 2)
            keyClick(Qt.Key_Right)
            compare(card.pager.page, 2)
            keyClick(Qt.Key_Left)
            world.settle()
            compare(card.pager.page, 1)
            compare(test.continued, 0)
            keyClick(Qt.Key_Escape)
            compare(test.continued, 1)
            keyClick(Qt.Key_Right)
            world.settle()
            compare(card.pager.page, 2)
            keyClick(Qt.Key_Return)
            compare(test.continued, 2)
        }

        function test_theKeysAreNamedAndThePageActionsTurn() {
            const card = makeCard({ notes: root.notes(3) })
            compare(named(card, "closeKey").label, "Close")
            compare(named(card, "previousKey").label, "Previous")
            compare(named(card, "nextKey").label, "Next highlight")
            card.Accessible.nextPageAction()
            compare(card.pager.page, 1)
            card.Accessible.previousPageAction()
            world.settle()
            compare(card.pager.page, 0)
        }

        function test_underReduceMotionTheSegmentIsFullAndNothingTurnsByItself_data() {
            return [{ tag: "the desktop's setting", forced: false }, { tag: "the drawings' flag", forced: true }]
        }
        function test_underReduceMotionTheSegmentIsFullAndNothingTurnsByItself(data) {
            if (data.forced) WhatsNewMotion.whatsNewReduceMotion = true
            else Motion.reduceMotion = true
            const card = makeCard({ notes: root.notes(3) })
            compare(named(named(card, "segment0"), "fill").width, named(card, "segment0").width)
            at(30)
            compare(card.pager.page, 0)
            mouseClick(named(card, "primaryButton"))
            compare(card.pager.page, 1)
            compare(named(named(card, "segment1"), "fill").width, named(card, "segment1").width)
        }

        function test_aPinnedPage_data() {
            return [{ tag: "past the page", elapsed: 9, fill: 1 }, { tag: "before it", elapsed: -1, fill: 0 }]
        }
        function test_aPinnedPage(data) {
            world.pager.pin(0, data.elapsed)
            const card = makeCard({ notes: root.notes(2) })
            verify(!card.pager.ticking)
            at(20)
            compare(card.pager.page, 0)
            compare(named(named(card, "segment0"), "fill").width, named(card, "segment0").width * data.fill)
        }

        function test_notesWithoutDetailsOrHighlights() {
            const card = makeCard({ notes: { title: "Velmora 2.0: faster scans", highlights: [], details: "" },
                                    version: "" })
            verify(!named(card, "notesButton").visible)
            compare(named(card, "counter").text, "1 of 1")
            compare(named(card, "headline").text, "Velmora 2.0: faster scans")
            compare(named(card, "header").text, "What’s new in ")
            compare(card.Accessible.name, "What’s new in ")
        }

        function test_aLongHeadlineIsCutAtTwoLines() {
            const longText = "A headline that goes on and on about everything this release brings to your disk, "
                       + "its folders, its caches and every one of its many files, far past two lines"
            const card = makeCard({ notes: { title: "T", details: "",
                                             highlights: [{ text: longText, plain: longText, art: "generic" }] } })
            const row = named(card, "headlineRow")
            const headline = named(card, "headline")
            compare(row.height, 46)
            verify(row.clip)
            verify(headline.truncated)
            compare(headline.lineCount, 2)
            compare(headline.textFormat, Text.PlainText)
        }

        // The page's slide: what moves and fades as a page comes and goes.
        function slideOf(card, name) {
            const item = named(card, name)
            return item === null ? null : item.parent
        }

        function test_aTurnDrawsThePageItLeaves_data() {
            return [
                { tag: "forward", back: false, reduced: false },
                { tag: "back", back: true, reduced: false },
                { tag: "forward under reduce motion", back: false, reduced: true },
                { tag: "back under reduce motion", back: true, reduced: true },
            ]
        }
        function test_aTurnDrawsThePageItLeaves(data) {
            Motion.reduceMotion = data.reduced
            const card = makeCard({ notes: root.notes(3) })
            const from = data.back ? 2 : 0
            const to = data.back ? 0 : 1
            if (data.back) {
                mouseClick(named(card, "segment2"))
                Motion.advance(1)
                mouseClick(named(card, "segment0"))
                world.settle()
            } else {
                mouseClick(named(card, "primaryButton"))
            }
            compare(card.pager.page, to)
            const side = data.back ? -1 : 1
            const arts = [slideOf(card, "leavingArt" + from), slideOf(card, "pageArt" + to)]
            const headlines = [slideOf(card, "leavingHeadline"), slideOf(card, "headline")]
            for (const slide of arts.concat(headlines)) verify(slide !== null)
            compare(named(card, "leavingHeadline").text, "Highlight " + from)
            compare(named(card, "headline").text, "Highlight " + to)
            // At the start the old page stands in full and the new one is not seen yet.
            compare(arts[0].opacity, 1)
            compare(arts[1].opacity, 0)
            compare(arts[0].x, 0)
            compare(arts[1].x, data.reduced ? 0 : side * 40)
            compare(headlines[1].x, data.reduced ? 0 : side * 14)
            Motion.advance(0.09)
            for (const pair of [arts, headlines]) {
                verify(pair[0].opacity > 0 && pair[0].opacity < 1)
                fuzzyCompare(pair[0].opacity + pair[1].opacity, 1, 1e-9)
            }
            if (data.reduced) {
                for (const slide of arts.concat(headlines)) compare(slide.x, 0)
            } else {
                // The old page moves away from the side the new one comes from.
                verify(side * arts[0].x < 0 && side * arts[0].x > -40)
                verify(side * arts[1].x > 0 && side * arts[1].x < 40)
                verify(side * headlines[0].x < 0 && side * headlines[0].x > -14)
                fuzzyCompare(arts[1].x - arts[0].x, side * 40, 1e-9)
            }
            Motion.advance(data.reduced ? 0.09 : 1)
            verify(named(card, "leavingArt" + from) === null)
            verify(named(card, "leavingHeadline") === null)
            compare(slideOf(card, "pageArt" + to).opacity, 1)
            compare(slideOf(card, "pageArt" + to).x, 0)
            compare(slideOf(card, "headline").x, 0)
        }

        function test_aTurnPastATurnLetsThePagesBetweenGo() {
            const card = makeCard({ notes: root.notes(3) })
            mouseClick(named(card, "primaryButton"))
            Motion.advance(0.05)
            mouseClick(named(card, "primaryButton"))
            Motion.advance(0.05)
            verify(named(card, "leavingArt0") !== null)
            verify(named(card, "leavingArt1") !== null)
            verify(slideOf(card, "leavingArt1").opacity < 1)
            Motion.advance(1)
            verify(named(card, "leavingArt0") === null)
            verify(named(card, "leavingArt1") === null)
            compare(named(card, "headline").text, "Highlight 2")
            compare(slideOf(card, "pageArt2").opacity, 1)
        }

        function test_theFullNotesFadeInAndOutOver02Seconds() {
            const card = makeCard({ notes: root.notes(2) })
            const button = named(card, "notesButton")
            const loader = named(card, "notesLoader")
            const chevron = named(card, "chevron")
            mouseClick(button)
            verify(loader.item !== null)
            compare(loader.opacity, 0)
            compare(chevron.rotation, 0)
            // The drawing goes as the notes come.
            verify(named(card, "pageArt0") === null)
            const leaving = slideOf(card, "leavingArt0")
            Motion.advance(0.1)
            verify(loader.opacity > 0.5 && loader.opacity < 1)
            verify(chevron.rotation > 45 && chevron.rotation < 90)
            fuzzyCompare(leaving.opacity, 1 - loader.opacity, 1e-9)
            verify(leaving.x < 0)
            Motion.advance(0.1)
            compare(loader.opacity, 1)
            compare(chevron.rotation, 90)
            verify(named(card, "leavingArt0") === null)
            mouseMove(root, 5, 5)
            mouseClick(button)
            const back = slideOf(card, "pageArt0")
            verify(back !== null)
            compare(back.opacity, 0)
            compare(back.x, 40)
            compare(loader.opacity, 1)
            Motion.advance(0.1)
            verify(loader.opacity > 0 && loader.opacity < 0.5)
            fuzzyCompare(back.opacity, 1 - loader.opacity, 1e-9)
            Motion.advance(0.1)
            verify(loader.item === null)
            compare(back.opacity, 1)
            compare(back.x, 0)
            compare(chevron.rotation, 0)
        }

        function test_theNotesLinesStandTwoPointsFurtherApart() {
            const card = makeCard({ notes: root.notes(1, "one\ntwo\n\nfour **bold**") })
            mouseClick(named(card, "notesButton"))
            const text = named(card, "notesText")
            const reference = createTemporaryObject(referenceTextComponent, root, { text: "one\ntwo", font: text.font })
            const pitch = reference.positionToRectangle(4).y - reference.positionToRectangle(0).y
            verify(pitch > 10)
            const lineTop = function (position) { return text.positionToRectangle(position).y }
            compare(lineTop(4) - lineTop(0), pitch + 2)
            // A blank line keeps its place and its spacing too.
            compare(lineTop(9) - lineTop(0), 3 * (pitch + 2))
            compare(text.padding, 18)
            compare(text.selectByMouse, true)
        }

        function test_assistiveToolsSeeTheDrawingAsOneImage() {
            const card = makeCard({ notes: root.notes(3) })
            const art = named(card, "pageArt0")
            const sceneTexts = []
            const collect = function (item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (typeof child.text === "string" && child.text !== "") sceneTexts.push(child.text)
                    collect(child)
                }
            }
            collect(art.scene)
            verify(sceneTexts.length > 0)
            verify(probe.exposeTexts(card) > sceneTexts.length)
            const seen = probe.descendants(card)
            verify(seen.indexOf(probe.graphicRole() + ":" + art.Accessible.name) >= 0, seen.join(" | "))
            verify(seen.indexOf(probe.textRole() + ":Highlight 0") >= 0, seen.join(" | "))
            for (const shown of sceneTexts)
                verify(seen.indexOf(probe.textRole() + ":" + shown) < 0, shown + " in " + seen.join(" | "))
            compare(probe.descendants(art), [])
            // Mid-turn the leaving page is not listed.
            mouseClick(named(card, "primaryButton"))
            probe.exposeTexts(card)
            const turning = probe.descendants(card)
            verify(turning.indexOf(probe.textRole() + ":Highlight 0") < 0, turning.join(" | "))
            verify(turning.indexOf(probe.textRole() + ":Highlight 1") >= 0, turning.join(" | "))
            compare(turning.filter(function (entry) { return entry.startsWith(probe.graphicRole() + ":") }).length, 1)
        }

        function test_theOverlayShowsTheCardAndRecordsOnTheWayOut() {
            world.start("2.0", root.threeNotes, "1.0", false)
            const overlay = createTemporaryObject(overlayComponent, root, { controller: world.controller })
            verify(overlay.presented)
            tryCompare(overlay, "shown", true)
            Motion.advance(1)
            const backdrop = findChild(overlay, "whatsNewBackdrop")
            fuzzyCompare(backdrop.opacity, 0.78, 0.001)
            compare(backdrop.color, Theme.colors.page)
            const card = overlay.card
            verify(card !== null)
            compare(card.version, "2.0")
            compare(card.pages.length, 3)
            compare(world.lastSeen, "1.0")
            mouseClick(findChild(card, "skipButton"))
            verify(!overlay.presented)
            compare(world.lastSeen, "2.0")
            Motion.advance(1)
            verify(!overlay.shown)
            verify(overlay.card === null)
        }

        function test_underReduceMotionTheCardFadesIn015Seconds() {
            Motion.reduceMotion = true
            world.start("2.0", root.threeNotes, "1.0", false)
            const overlay = createTemporaryObject(overlayComponent, root, { controller: world.controller })
            const loader = findChild(overlay, "whatsNewCardLoader")
            Motion.advance(0.075)
            verify(loader.opacity > 0 && loader.opacity < 1)
            compare(loader.scale, 1)
            Motion.advance(0.075)
            compare(loader.opacity, 1)
        }

        function test_aForcedShowingRecordsNothing() {
            world.start("2.0", root.threeNotes, "2.0", true)
            const overlay = createTemporaryObject(overlayComponent, root, { controller: world.controller })
            verify(overlay.presented)
            Motion.advance(1)
            keyClick(Qt.Key_Escape)
            verify(!overlay.presented)
            compare(world.lastSeen, "2.0")
        }

        function test_withoutNotesNothingShows() {
            world.start("2.0", "", "1.0", false)
            const overlay = createTemporaryObject(overlayComponent, root, { controller: world.controller })
            verify(!overlay.presented)
            verify(!overlay.shown)
            compare(world.lastSeen, "2.0")
        }
    }
}
