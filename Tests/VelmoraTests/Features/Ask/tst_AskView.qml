// The Ask page over the real page and filter card with fake services: what
// shows without a scan, the examples or the preview of the typed question,
// the cards of each answer, the running state and its stop, the hand-offs
// twice for an unmatched question (or "Connect an AI app"), the built-in
// card's follow-up, the answer card's shimmer, pill and origin for the cloud
// and the on-device model, the filter card of each search situation with its
// picks, refusals and paging, and what appearing and leaving do to a kept
// filter search.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Ask
import VelmoraFakes
import "../../Quick/LaidOut.js" as Layout

Item {
    id: root
    width: 1000
    height: 1400

    readonly property string filterQuestion: "videos over 1 GB from the trip"

    Component {
        id: worldComponent
        AskPageWorld {}
    }

    Component {
        id: pageComponent
        AskView { width: 1000; height: 1400 }
    }

    function find(item, name) {
        if (!item) return null
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }
    function findAll(item, name, out) {
        if (!item) return out
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) out.push(c)
            findAll(c, name, out)
        }
        return out
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }
    function visibleOnes(items) { return items.filter(shown) }

    TestCase {
        id: testCase
        name: "AskView"
        when: windowShown
        property AskPageWorld world: null
        property var view: null

        function openView() {
            view = createTemporaryObject(pageComponent, root, { page: world.page, filterPresenter: world.card })
            waitForRendering(view)
        }
        // Leaves the page first: the world owns what the page shows.
        function closeView() {
            if (!view) return
            view.destroy()
            wait(0)
            view = null
        }

        // The answer or the results are in, and the page has placed them.
        function settle() {
            tryVerify(function () { return !world.page.running && world.card.card.isLoading !== true }, 10000)
            tryVerify(function () { return Layout.laidOut(testCase, view) }, 5000, "the page is laid out")
        }

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
            world = worldComponent.createObject(root)
            openView()
        }
        function cleanup() {
            closeView()
            world.destroy()
            wait(0)
            world = null
        }

        function test_withoutAScan() {
            world.setHasScan(false)
            world.setKeyStored(true)
            verify(shown(find(view, "pageHeader")))
            verify(shown(find(view, "ladderStrip")))
            verify(shown(find(view, "keyBanner")))
            verify(shown(find(view, "noScan")))
            compare(find(view, "noScan").title, "Nothing to ask about yet")
            verify(!shown(find(view, "questionCard")))
            verify(!shown(find(view, "resultsHeader")))
            world.setKeyStored(false)
            verify(!shown(find(view, "keyBanner")))
        }

        function test_theHeaderAndTheLadder() {
            compare(find(view, "pageHeader").title, "Ask your disk")
            compare(find(view, "pageHeader").subtitle, "Built-in answers first. Stays on this computer by default.")
            compare(find(view, "ladderStatus").text, "This computer cannot run an on-device model, using built-in answers")
            verify(findAll(view, "ladderStep", []).length > 0)
        }

        function test_examplesOrPreview() {
            var chips = visibleOnes(findAll(view, "exampleChip", []))
            compare(chips.length, 6)
            // Linux has no desktop search: the first example asks by the modified date.
            compare(chips[0].text, "Over 1 GB, not modified since June, in Downloads")
            verify(!shown(find(view, "questionPreview")))
            var field = find(view, "questionField")
            field.forceActiveFocus()
            for (var i = 0; i < root.filterQuestion.length; ++i) keyClick(root.filterQuestion[i])
            compare(world.page.question, root.filterQuestion)
            verify(shown(find(view, "questionPreview")))
            verify(!shown(find(view, "examples")))
            world.page.question = ""
            verify(shown(find(view, "examples")))
            mouseClick(chips[3])
            compare(world.page.asked, "Biggest apps")
            compare(field.text, "Biggest apps")
            settle()
        }

        function test_askAndReturn() {
            var ask = find(view, "askButton")
            verify(!ask.enabled)
            world.page.question = "   "
            verify(!ask.enabled)
            var field = find(view, "questionField")
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(world.page.hasAsked, false)  // a blank question asks nothing
            world.page.question = "Biggest apps"
            keyClick(Qt.Key_Return)
            compare(world.page.asked, "Biggest apps")
            settle()
            world.page.question = "videos"
            verify(ask.enabled)
            mouseClick(ask)
            compare(world.page.asked, "videos")
            verify(world.page.showsFilterCard)
            settle()
        }

        function test_whileRunning() {
            world.setLadder("ready")
            world.hold()
            world.page.ask("What is using the most space?")
            verify(world.page.running)
            compare(world.page.source, 1)
            verify(!find(view, "questionField").enabled)
            verify(!shown(find(view, "askButton")))
            verify(shown(find(view, "stopButton")))
            visibleOnes(findAll(view, "exampleChip", [])).forEach(function (c) { verify(!c.enabled) })
            verify(shown(find(view, "workingLoader")))
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 0)
            verify(!shown(find(view, "followUpButton")))
            mouseClick(find(view, "stopButton"))
            world.release()
            settle()
            // The stopped answer is dropped when it returns.
            verify(!shown(find(view, "builtInCard")))
            verify(shown(find(view, "askButton")))
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 1)
        }

        function test_unmatchedWithClientsShowsHandoffsTwice() {
            world.setLadder("claude")
            world.page.ask("hello")
            verify(world.page.noMatch)
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 2)
            verify(!shown(find(view, "connectButton")))
            compare(visibleOnes(findAll(view, "noMatchExample", [])).length, 5)
            mouseClick(visibleOnes(findAll(view, "handoffButton", []))[0])
            compare(world.opened.length, 1)
            verify(world.opened[0].indexOf("claude://") === 0)
            verify(world.opened[0].indexOf("hello") > 0)
            world.setLadder("linux")
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 0)
            verify(shown(find(view, "connectButton")))
            mouseClick(find(view, "connectButton"))
            compare(world.state.selectedTab, 13)  // Agent access
        }

        function test_theBuiltInCard() {
            world.setBuiltIn("What fills the disk", ["stats", "files"])
            world.page.ask("What is using the most space?")
            settle()
            compare(world.page.source, 1)
            verify(shown(find(view, "builtInCard")))
            compare(find(view, "builtInTitle").text, "What fills the disk")
            compare(findAll(view, "builtInBlock", []).length, 2)
            verify(!shown(find(view, "followUpButton")))
            world.setLadder("model")
            var button = find(view, "followUpButton")
            verify(shown(button))
            compare(button.text, "Ask Apple Intelligence")
            verify(!shown(find(view, "answerCard")))
            world.setLadder("cloud")
            compare(button.text, "Ask with your key")
            world.replyFromCloud("From the cloud.")
            mouseClick(button)
            compare(world.page.source, 4)
            verify(shown(find(view, "answerCard")))
            verify(shown(find(view, "keyPill")))
            settle()
            compare(find(view, "answerText").text, "From the cloud.")
            verify(shown(find(view, "builtInCard")))
        }

        // Below a long built-in answer, the key's answer comes into view when
        // "Ask with your key" asks for it, whatever it turns out to be.
        function test_theKeysAnswerComesIntoView() {
            closeView()
            view = createTemporaryObject(pageComponent, root, { page: world.page, filterPresenter: world.card,
                                                                height: 500 })
            waitForRendering(view)
            world.setBuiltIn("What fills the disk", ["stats", "files", "files", "files", "files", "files"])
            world.page.ask("What is using the most space?")
            settle()
            world.setLadder("cloud")
            world.hold()
            world.replyFromCloud("From the cloud.")
            const button = find(view, "followUpButton")
            verify(shown(button))
            // The long answer is laid out before it is read, as on screen:
            // the reveal measures the page as placed.
            tryVerify(function () { return Layout.laidOut(testCase, view) }, 5000, "the page is laid out")
            mouseClick(button)
            const card = find(view, "answerCard")
            verify(shown(card))
            const flickable = view.flickable
            waitForItemPolished(view.column)
            verify(card.mapToItem(view.column, 0, 0).y > flickable.height, "the answer card lies below a long answer")
            tryVerify(function () {
                const top = card.mapToItem(flickable, 0, 0).y
                return top >= 0 && top + Math.min(card.height, 60) <= flickable.height
            }, 5000, "the answer card lies below the page's view")
            world.release()
            settle()
            compare(find(view, "answerText").text, "From the cloud.")
        }

        function test_theAnswerCard() {
            world.setLadder("cloud")
            world.hold()
            world.replyFromCloud("Editor is the biggest.")
            world.page.ask("hello")
            verify(world.page.running)
            compare(world.page.source, 4)
            verify(shown(find(view, "answerCard")))
            compare(visibleOnes(findAll(view, "shimmerBar", [])).length, 2)
            verify(shown(find(view, "keyPill")))
            verify(!shown(find(view, "answerBadge")))
            verify(shown(find(view, "keyOrigin")))
            world.release()
            settle()
            verify(!shown(find(view, "answerShimmer")))
            var text = find(view, "answerText")
            compare(text.text, "Editor is the biggest.")
            compare(text.textFormat, TextEdit.PlainText)
            verify(text.readOnly)
            verify(text.selectByMouse)
            // No tool call stands behind this answer.
            verify(shown(find(view, "noQueryPill")))
            compare(findAll(view, "toolCard", []).length, 0)

            world.replyFromCloud("Editor is the biggest.", ["top_apps"])
            world.page.ask("hello again")
            settle()
            compare(findAll(view, "toolCard", []).length, 1)
            verify(!shown(find(view, "noQueryPill")))

            world.hold()
            world.page.ask("hello once more")
            verify(world.page.running)
            mouseClick(find(view, "stopButton"))
            settle()
            world.release()
            compare(find(view, "answerError").text, "Stopped.")
            verify(shown(find(view, "answerError")))
            verify(!shown(find(view, "answerText")))

            world.setLadder("model")
            world.replyOnDevice("Editor is the biggest, on this computer.")
            world.page.ask("hello on this computer")
            settle()
            compare(world.page.source, 2)
            compare(find(view, "answerText").text, "Editor is the biggest, on this computer.")
            verify(shown(find(view, "answerBadge")))
            verify(shown(find(view, "modelOrigin")))
            verify(!shown(find(view, "keyOrigin")))
        }

        function test_theFilterCard() {
            world.showFilter("loading")
            compare(world.page.asked, root.filterQuestion)
            compare(world.page.source, 1)
            var card = find(view, "filterResults")
            verify(shown(card))
            verify(shown(find(card, "filesTitle")))
            verify(shown(find(card, "skeletonRows")))
            verify(shown(find(card, "cancelButton")))
            verify(!shown(find(card, "gapFillRow")))
            verify(!shown(find(card, "footer")))
            compare(findAll(card, "activeChip", []).length, 2)
            compare(findAll(card, "unparsedChip", []).length, 1)
            mouseClick(find(card, "cancelButton"))
            verify(!shown(find(card, "cancelButton")))
            verify(!shown(find(card, "skeletonRows")))
            compare(find(card, "emptyLine").text, "Stopped. Change a chip or ask again.")
            compare(findAll(card, "activeChip", []).length, 2)
            // Removing a chip drops its filter (both size chips hold the one
            // size floor) and reads the index again without it.
            var searches = world.searches
            mouseClick(find(findAll(card, "activeChip", [])[0], "removeChip"))
            compare(world.searches, searches + 1)
            compare(findAll(card, "activeChip", []).length, 0)
            verify(shown(find(card, "noFilters")))
            world.release()
            settle()
        }

        function test_resultsWithRowsAndPicks() {
            world.showFilter("opened")
            settle()
            var card = find(view, "filterResults")
            compare(find(card, "matchCount").text, "in 6 files")
            verify(!shown(find(card, "noFilters")))
            compare(visibleOnes(findAll(card, "statusLine", [])).length, 1)
            verify(!shown(find(card, "gapFillRow")))
            var review = find(card, "reviewButton")
            verify(!review.enabled)
            verify(!shown(find(card, "clearButton")))
            var fileRow = findAll(card, "fileRow", [])[0]
            compare(find(fileRow, "rowAge").text, "never")
            compare(find(fileRow, "rowAge").help, "Never opened, from Desktop search")
            mouseClick(fileRow, 200, fileRow.height / 2)
            compare(world.card.card.pickedCount, 1)
            verify(review.enabled)
            verify(shown(find(card, "clearButton")))
            verify(!shown(find(card, "skippedPill")))
            // The file is in no scan: its plan refuses it.
            mouseClick(review)
            tryVerify(function () { return shown(find(card, "skippedPill")) })
            compare(find(card, "skippedPill").text, "1 skipped")
            compare(find(card, "skippedPill").help, "Holiday in the mountains.mov: It is no longer on disk.")
            mouseClick(find(card, "clearButton"))
            compare(world.card.card.pickedCount, 0)
            verify(!shown(find(card, "skippedPill")))
            verify(!review.enabled)
        }

        function test_noFiltersGapFillAndPaging() {
            world.setLadder("model")
            world.showFilter("words")
            settle()
            var card = find(view, "filterResults")
            verify(shown(find(card, "noFilters")))
            var lines = visibleOnes(findAll(card, "statusLine", []))
            compare(lines.length, 1)
            compare(lines[0].text, "No size floor: every file is read, this can take minutes.")
            verify(shown(find(card, "gapFillRow")))
            compare(find(card, "matchCount").text, "in 30 files")
            compare(findAll(card, "fileRow", []).length, 25)
            var more = find(card, "showMoreButton")
            compare(more.text, "Show 5 more")
            // The rows are placed at the next polish, which may still change
            // the page's height: scrolled to its end until the button lies
            // wholly in view.
            var page = view.flickable
            tryVerify(function () {
                page.contentY = Math.max(0, page.contentHeight - page.height)
                var at = more.mapToItem(page, 0, 0)
                return Layout.laidOut(testCase, view) && at.y >= 0 && at.y + more.height <= page.height
            }, 5000, "the button is in view")
            mouseClick(more)
            compare(findAll(card, "fileRow", []).length, 30)
            verify(!shown(more))
            world.setLadder("linux")
            verify(!shown(find(card, "gapFillRow")))
        }

        function test_leavingAndReturning() {
            compare(world.ladderReads, 1)  // appearing reads the ladder
            world.showFilter("loading")
            verify(world.card.card.isLoading)
            var searches = world.searches
            closeView()
            // Leaving cancels the search; the question stays.
            verify(!world.card.card.isLoading)
            compare(world.card.card.hasResult, false)
            openView()
            compare(world.ladderReads, 2)
            compare(world.searches, searches + 1)
            verify(world.card.card.isLoading)
            compare(world.page.asked, root.filterQuestion)
            world.release()
            settle()
            compare(world.card.card.hasResult, true)
        }
    }
}
