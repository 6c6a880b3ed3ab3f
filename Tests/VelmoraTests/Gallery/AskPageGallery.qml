// The Ask page for the gallery: the whole section over a fake page object in
// each of its states (no scan, the examples, the preview, a filter search
// loading, with picks, stopped or over desktop search, a built-in answer, no
// match with and without clients, a cloud answer with its tool calls). The
// filter card's values and the answer blocks come from the application's
// own rules; the clock is frozen.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Ask
import VelmoraFakes

Window {
    id: window
    property string scene: "noscan"
    width: 1280
    height: 1000
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AnswerWorld { id: world }

    QtObject {
        id: fake
        readonly property string s: window.scene
        property bool hasScan: s !== "noscan"
        property string question: s === "preview" ? "videos over 1 GB from the trip"
            : s === "examples" || s === "noscan" ? "" : asked
        property bool canAsk: question !== ""
        property string asked: s.indexOf("filter") === 0 ? "videos over 1 GB from the trip"
            : s === "builtin" ? "What is using the most space?"
            : s.indexOf("nomatch") === 0 ? "Which of my photos are blurry?"
            : s === "cloud" ? "Which app grew the most this year?" : ""
        property bool hasAsked: asked !== ""
        property int source: s.indexOf("filter") === 0 || s === "builtin" ? 1 : s === "cloud" ? 4 : 0
        property bool running: false
        property bool noMatch: s.indexOf("nomatch") === 0
        property string answer: s === "cloud" ? "Editor grew the most: it added about 1.2 GB since January, mostly in its caches. Viewer stayed the same size." : ""
        property string errorText: ""
        property var builtIn: s === "builtin" ? { title: "What fills the disk", blocks: [world.block("stats"), world.block("categories"), world.block("files")] } : ({})
        property var toolCards: s === "cloud" ? [world.card("range"), world.card("app")] : []
        property var ladderSteps: world.ladderSteps(s === "cloud" ? "cloud" : "linux")
        property string statusLine: world.ladderStatus(s === "cloud" ? "cloud" : "linux")
        property var handoffs: s === "nomatch-clients"
            ? [{ client: "claudeDesktop", name: "Claude", label: "Ask in Claude", help: "" },
               { client: "cursor", name: "Cursor", label: "Copy for Cursor", help: "" }] : []
        property string followUp: s === "builtin" ? "apiKey" : ""
        property bool showsAnswerCard: source === 2 || source === 4
        property bool showsShimmer: false
        property bool showsNoQueryPill: false
        property bool showsHandoffs: !running && (source !== 0 || noMatch)
        property bool showsBanner: s === "cloud"
        property string bannerText: "This question and the tool results leave your computer"
        property var preview: s === "preview" ? world.preview("mixed") : ({})
        property bool showsFilterCard: s.indexOf("filter") === 0
        property bool canFillGaps: false
        property var examples: ["Over 1 GB, not opened since June, in Downloads", "What is using the most space?",
            "What changed this week?", "Biggest apps", "What can I safely reclaim?", "Downloads I never opened"]
        property var noMatchExamples: examples.slice(1)
        property string modelLabel: ""
        property string keyLabel: "Answer from Anthropic through your API key, using the tool results shown. Check before deleting."
        property string subtitle: "Built-in answers first. Stays on this computer by default."
        signal keySheetRequested()
        function submit() {}
        function stop() {}
        function ask(text) {}
        function handoff(client) {}
        function askAppleIntelligence() {}
        function askWithKey() {}
        function selectRung(rung) {}
        function connectApp() {}
        function appear() {}
        function leave() {}
        function keySheetClosed() {}
        function review() {}
    }
    QtObject {
        id: fakeCard
        property var card: world.filterCard(window.scene.replace("filter-", ""))
        function removeChip(i) {}
        function fillGaps() {}
        function toggleRow(p) {}
        function showMore() {}
        function clearSelection() {}
        function stop() {}
    }

    AskView {
        anchors.fill: parent
        page: fake
        filterPresenter: fakeCard
    }
}
