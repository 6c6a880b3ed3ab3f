// The Ask page over a fake page object and a fake filter card: what shows
// without a scan, the examples or the preview, the cards of each answer, the
// running state, the hand-offs twice for an unmatched question (or "Connect
// an AI app"), the built-in card's follow-up, the answer card's shimmer,
// pill and origin, and the appear and leave hooks. The filter card is drawn
// from a card map of each model situation.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Ask
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 1400

    AnswerWorld { id: world }

    QtObject {
        id: fake
        property bool hasScan: true
        property string question: ""
        property bool canAsk: question.trim() !== ""
        property string asked: ""
        property bool hasAsked: asked !== ""
        property int source: 0
        property bool running: false
        property bool noMatch: false
        property string answer: ""
        property string errorText: ""
        property var builtIn: ({})
        property var toolCards: []
        property var ladderSteps: world.ladderSteps("linux")
        property string statusLine: "Not on this computer"
        property var handoffs: []
        property string followUp: ""
        property bool showsAnswerCard: source === 2 || source === 4
        property bool showsShimmer: showsAnswerCard && errorText === "" && answer === ""
        property bool showsNoQueryPill: false
        property bool showsHandoffs: !running && (source !== 0 || noMatch)
        property bool showsBanner: false
        property string bannerText: "This question and the tool results leave your computer"
        property var preview: ({})
        property bool showsFilterCard: false
        property bool canFillGaps: false
        property var examples: ["Over 1 GB, not opened since June, in Downloads", "What is using the most space?",
            "What changed this week?", "Biggest apps", "What can I safely reclaim?", "Downloads I never opened"]
        property var noMatchExamples: examples.slice(1)
        property string modelLabel: "model label"
        property string keyLabel: "key label"
        property string subtitle: "Built-in answers first. Stays on this computer by default."
        property var calls: []
        signal keySheetRequested()
        function submit() { calls = calls.concat(["submit"]) }
        function stop() { calls = calls.concat(["stop"]) }
        function ask(text) { calls = calls.concat(["ask:" + text]) }
        function handoff(client) { calls = calls.concat(["handoff:" + client]) }
        function askAppleIntelligence() { calls = calls.concat(["askAppleIntelligence"]) }
        function askWithKey() { calls = calls.concat(["askWithKey"]) }
        function selectRung(rung) { calls = calls.concat(["rung:" + rung]) }
        function connectApp() { calls = calls.concat(["connectApp"]) }
        function appear() { calls = calls.concat(["appear"]) }
        function leave() { calls = calls.concat(["leave"]) }
        function keySheetClosed() { calls = calls.concat(["keySheetClosed"]) }
        function review() { calls = calls.concat(["review"]) }
    }

    QtObject {
        id: fakeCard
        property var card: ({})
        property var calls: []
        function removeChip(i) { calls = calls.concat(["remove:" + i]) }
        function fillGaps() { calls = calls.concat(["fillGaps"]) }
        function toggleRow(p) { calls = calls.concat(["toggle:" + p]) }
        function showMore() { calls = calls.concat(["showMore"]) }
        function clearSelection() { calls = calls.concat(["clear"]) }
        function stop() { calls = calls.concat(["stop"]) }
    }

    Component {
        id: pageComponent
        AskView { width: 1000; height: 1400; page: fake; filterPresenter: fakeCard }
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
        property var view: null

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
            fake.hasScan = true; fake.question = ""; fake.asked = ""; fake.source = 0; fake.running = false
            fake.noMatch = false; fake.answer = ""; fake.errorText = ""; fake.builtIn = ({}); fake.toolCards = []
            fake.handoffs = []; fake.followUp = ""; fake.showsNoQueryPill = false; fake.showsBanner = false
            fake.preview = ({}); fake.showsFilterCard = false; fake.calls = []
            fakeCard.card = ({}); fakeCard.calls = []
            view = createTemporaryObject(pageComponent, root)
            waitForRendering(view)
        }

        function test_withoutAScan() {
            fake.hasScan = false
            fake.showsBanner = true
            verify(shown(find(view, "pageHeader")))
            verify(shown(find(view, "ladderStrip")))
            verify(shown(find(view, "keyBanner")))
            verify(shown(find(view, "noScan")))
            compare(find(view, "noScan").title, "Nothing to ask about yet")
            verify(!shown(find(view, "questionCard")))
            verify(!shown(find(view, "resultsHeader")))
            fake.showsBanner = false
            verify(!shown(find(view, "keyBanner")))
        }

        function test_theHeaderAndTheLadder() {
            compare(find(view, "pageHeader").title, "Ask your disk")
            compare(find(view, "pageHeader").subtitle, "Built-in answers first. Stays on this computer by default.")
            compare(find(view, "ladderStatus").text, "Not on this computer")
            verify(findAll(view, "ladderStep", []).length > 0)
        }

        function test_examplesOrPreview() {
            var chips = visibleOnes(findAll(view, "exampleChip", []))
            compare(chips.length, 6)
            compare(chips[0].text, "Over 1 GB, not opened since June, in Downloads")
            verify(!shown(find(view, "questionPreview")))
            fake.preview = world.preview("mixed")
            verify(shown(find(view, "questionPreview")))
            verify(!shown(find(view, "examples")))
            fake.preview = ({})
            verify(shown(find(view, "examples")))
            mouseClick(chips[3])
            compare(fake.calls, ["appear", "ask:Biggest apps"])
        }

        function test_askAndReturn() {
            var ask = find(view, "askButton")
            verify(!ask.enabled)
            fake.question = "   "
            verify(!ask.enabled)
            var field = find(view, "questionField")
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(fake.calls, ["appear", "submit"])  // Return submits even with Ask off
            fake.question = "videos"
            verify(ask.enabled)
            mouseClick(ask)
            compare(fake.calls, ["appear", "submit", "submit"])
        }

        function test_whileRunning() {
            fake.asked = "What is using the most space?"
            fake.source = 1
            fake.running = true
            fake.handoffs = [{ client: "cursor", name: "Cursor", label: "Copy for Cursor", help: "h" }]
            fake.builtIn = { title: "Space", blocks: [] }
            verify(!find(view, "questionField").enabled)
            verify(!shown(find(view, "askButton")))
            verify(shown(find(view, "stopButton")))
            visibleOnes(findAll(view, "exampleChip", [])).forEach(function (c) { verify(!c.enabled) })
            verify(shown(find(view, "workingLoader")))
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 0)
            verify(!shown(find(view, "followUpButton")))
            mouseClick(find(view, "stopButton"))
            compare(fake.calls[fake.calls.length - 1], "stop")
        }

        function test_unmatchedWithClientsShowsHandoffsTwice() {
            fake.asked = "hello"
            fake.noMatch = true
            fake.handoffs = [{ client: "claudeDesktop", name: "Claude", label: "Ask in Claude", help: "h" }]
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 2)
            verify(!shown(find(view, "connectButton")))
            compare(visibleOnes(findAll(view, "noMatchExample", [])).length, 5)
            mouseClick(visibleOnes(findAll(view, "handoffButton", []))[0])
            compare(fake.calls[fake.calls.length - 1], "handoff:claudeDesktop")
            fake.handoffs = []
            compare(visibleOnes(findAll(view, "handoffButton", [])).length, 0)
            verify(shown(find(view, "connectButton")))
            mouseClick(find(view, "connectButton"))
            compare(fake.calls[fake.calls.length - 1], "connectApp")
        }

        function test_theBuiltInCard() {
            fake.asked = "What is using the most space?"
            fake.source = 1
            fake.builtIn = { title: "What fills the disk", blocks: [world.block("stats"), world.block("files")] }
            verify(shown(find(view, "builtInCard")))
            compare(find(view, "builtInTitle").text, "What fills the disk")
            compare(findAll(view, "builtInBlock", []).length, 2)
            verify(!shown(find(view, "followUpButton")))
            fake.followUp = "apiKey"
            var button = find(view, "followUpButton")
            verify(shown(button))
            compare(button.text, "Ask with your key")
            mouseClick(button)
            compare(fake.calls[fake.calls.length - 1], "askWithKey")
            fake.followUp = "appleIntelligence"
            compare(button.text, "Ask Apple Intelligence")
            verify(!shown(find(view, "answerCard")))
        }

        function test_theAnswerCard() {
            fake.asked = "hello"
            fake.source = 4
            fake.running = true
            verify(shown(find(view, "answerCard")))
            compare(visibleOnes(findAll(view, "shimmerBar", [])).length, 2)
            verify(shown(find(view, "keyPill")))
            verify(!shown(find(view, "answerBadge")))
            verify(shown(find(view, "keyOrigin")))
            fake.answer = "Editor is the biggest."
            fake.running = false
            verify(!shown(find(view, "answerShimmer")))
            var text = find(view, "answerText")
            compare(text.text, "Editor is the biggest.")
            compare(text.textFormat, TextEdit.PlainText)
            verify(text.readOnly)
            verify(text.selectByMouse)
            fake.showsNoQueryPill = true
            verify(shown(find(view, "noQueryPill")))
            fake.toolCards = [world.card("range")]
            compare(findAll(view, "toolCard", []).length, 1)
            fake.errorText = "Stopped."
            verify(shown(find(view, "answerError")))
            verify(!shown(find(view, "answerText")))
            fake.source = 2
            verify(shown(find(view, "answerBadge")))
            verify(shown(find(view, "modelOrigin")))
            verify(!shown(find(view, "keyOrigin")))
        }

        function test_theFilterCard() {
            fake.asked = "videos"
            fake.source = 1
            fake.showsFilterCard = true
            fakeCard.card = {
                hasResult: false, isLoading: true, loaderLabel: "Reading the index", chips: [world.chip("implicit")],
                unparsed: ["from the trip"], noFilters: false, statusLines: [], showsGapFill: false, rows: [],
                moreText: "", showsSkeleton: true, emptyLine: "", showsFooter: false, pickedCount: 0,
                infoParagraphs: ["one"]
            }
            var card = find(view, "filterResults")
            verify(shown(card))
            verify(shown(find(card, "filesTitle")))
            verify(shown(find(card, "skeletonRows")))
            verify(shown(find(card, "cancelButton")))
            mouseClick(find(card, "cancelButton"))
            compare(fakeCard.calls, ["stop"])
            verify(!shown(find(card, "gapFillRow")))
            verify(!shown(find(card, "footer")))
            compare(findAll(card, "activeChip", []).length, 1)
            compare(findAll(card, "unparsedChip", []).length, 1)
        }

        function test_resultsWithRowsAndPicks() {
            fake.showsFilterCard = true
            var row = { path: "/home/u/Downloads/trip.mov", name: "trip.mov", folder: "~/Downloads",
                        folderHelp: "/home/u/Downloads/trip.mov", sizeText: "1.50 MB", fraction: 1, symbol: "film",
                        color: "catMedia", kindLabel: "Video", listOnly: false, ageText: "never",
                        ageHelp: "Never opened, from Desktop search", selected: false, revealHelp: "r", bytes: 1500000 }
            fakeCard.card = {
                hasResult: true, matchBytes: "1.50 MB", countText: "in 1 file", isLoading: false, chips: [],
                unparsed: [], noFilters: true, statusLines: [{ symbol: "hourglass", text: "No size floor: every file is read, this can take minutes.", help: "" }],
                showsGapFill: true, rows: [row], moreText: "Show 25 more", showsSkeleton: false, emptyLine: "",
                showsFooter: true, pickedCount: 0, pickedBytes: "0 B", pickedText: "· 0 selected", skippedText: "",
                skippedHelp: "", infoParagraphs: []
            }
            var card = find(view, "filterResults")
            compare(find(card, "matchCount").text, "in 1 file")
            verify(shown(find(card, "noFilters")))
            compare(visibleOnes(findAll(card, "statusLine", [])).length, 1)
            verify(shown(find(card, "gapFillRow")))
            var review = find(card, "reviewButton")
            verify(!review.enabled)
            verify(!shown(find(card, "clearButton")))
            var fileRow = findAll(card, "fileRow", [])[0]
            compare(find(fileRow, "rowAge").text, "never")
            compare(find(fileRow, "rowAge").help, "Never opened, from Desktop search")
            mouseClick(fileRow, 200, fileRow.height / 2)
            compare(fakeCard.calls, ["toggle:/home/u/Downloads/trip.mov"])
            mouseClick(find(card, "showMoreButton"))
            compare(fakeCard.calls[1], "showMore")
            row.selected = true
            var picked = Object.assign({}, fakeCard.card)
            picked.rows = [row]
            picked.pickedCount = 1
            picked.skippedText = "1 skipped"
            picked.skippedHelp = "trip.mov: Gone"
            fakeCard.card = picked
            verify(review.enabled)
            verify(shown(find(card, "clearButton")))
            compare(find(card, "skippedPill").help, "trip.mov: Gone")
            mouseClick(review)
            compare(fake.calls[fake.calls.length - 1], "review")
        }

        function test_leavingAndReturning() {
            compare(fake.calls, ["appear"])
            view.destroy()
            wait(0)
            compare(fake.calls, ["appear", "leave"])
            view = createTemporaryObject(pageComponent, root)
            compare(fake.calls, ["appear", "leave", "appear"])
        }
    }
}
