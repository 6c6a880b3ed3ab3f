// The summary card inside the reclaim sheet, on this computer's model and on
// a scripted one: no card and no conversation while the model is not
// available; text streaming in, collapsed with the loader still in the
// header and expanded on the text so far; the sheet closing while it streams
// stops the generation; a finished summary and a failed one.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Reclaim
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 1000

    ToolbarWorld { id: toolbar }
    Component { id: sheetsComponent; SheetWorld { world: toolbar } }
    Component { id: scriptComponent; PlanSummaryScript {} }
    Component { id: sheetComponent; ReclaimSheet { width: 620; appState: toolbar.state } }

    TestCase {
        name: "PlanSummarySheet"
        when: windowShown

        readonly property string part: "This plan frees 3.8 GB in 4 items, most of it"
        property var sheets: null
        property var script: null

        function init() {
            Motion.freeze(0)
            sheets = createTemporaryObject(sheetsComponent, root)
            script = createTemporaryObject(scriptComponent, root)
        }
        function cleanup() { Motion.resume() }

        // The sheet on the mixed review plan, its card on `scene`'s script ("" keeps this computer's model).
        function open(scene) {
            const sheet = createTemporaryObject(sheetComponent, root)
            sheet.session = sheets.scripted("review")
            if (scene !== "") script.attach(sheet, scene)
            return sheet
        }
        function shown(item) {
            for (let i = item; i; i = i.parent) if (!i.visible) return false
            return true
        }

        function test_noTraceWithoutTheModel_data() {
            return [{ tag: "this computer", scene: "" }, { tag: "scripted, not available", scene: "unavailable" }]
        }
        function test_noTraceWithoutTheModel(data) {
            const sheet = open(data.scene)
            waitForRendering(sheet)
            const card = findChild(sheet, "planSummary")
            const model = findChild(sheet, "planSummaryModel")
            verify(!card.visible)
            compare(card.implicitHeight, 0)
            verify(!model.started)
            verify(!model.streaming)
            compare(script.sessions(), 0)
        }

        function test_streamingCollapsedAndTheSheetClosing() {
            const sheet = open("streaming")
            const card = findChild(sheet, "planSummary")
            tryCompare(card, "text", part, 20000)
            verify(card.visible)
            verify(card.streaming)
            verify(shown(findChild(card, "summaryLoader")))
            compare(findChild(card, "summaryLoader").label, "Summarizing")
            const header = findChild(card, "summaryHeader")
            mouseClick(header)
            compare(header.Accessible.name, "Show AI summary")
            verify(card.streaming)
            verify(shown(findChild(card, "summaryLoader")))
            verify(!shown(findChild(card, "summaryText")))
            mouseClick(header)
            compare(findChild(card, "summaryText").text, part)
            // Closing the sheet stops the generation waiting in the script; no sentence comes of it.
            sheet.destroy()
            tryVerify(function () { return script.stopped() }, 20000)
            compare(script.sessions(), 1)
        }

        function test_finishedAndFailed_data() {
            return [
                { tag: "done", scene: "done", text: true, error: "" },
                { tag: "failed", scene: "failed", text: false,
                  error: "Blocked by the on-device model's safety rules. Try plainer words." },
            ]
        }
        function test_finishedAndFailed(data) {
            const sheet = open(data.scene)
            const card = findChild(sheet, "planSummary")
            tryVerify(function () { return card.started && !card.streaming }, 20000)
            compare(card.errorText, data.error)
            compare(shown(findChild(card, "summaryText")), data.text)
            compare(shown(findChild(card, "summaryError")), data.error !== "")
            verify(!shown(findChild(card, "summaryLoader")))
            verify(!shown(findChild(card, "summaryPlaceholder")))
            if (data.text) verify(findChild(card, "summaryText").text.startsWith(part + " from the pip"))
            compare(script.sessions(), 1)
        }
    }
}
