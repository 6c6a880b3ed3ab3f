// The problem-report form over a real report model: counters near the
// limits and red frames past them, the e-mail flag, the diagnostics preview,
// the send with its loader and failure line, the keys, the sheet's Cancel and
// Escape, the confirmation's "Copy id", and the editor's height per host.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Support
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 800

    Component { id: worldComponent; ReportWorld {} }
    Component {
        id: pageComponent
        Item {
            property alias world: world
            property alias page: page
            anchors.fill: parent
            ReportWorld { id: world }
            SupportView { id: page; anchors.fill: parent; controller: world.controller }
        }
    }
    Component {
        id: sheetComponent
        Item {
            property alias world: world
            property alias sheet: sheet
            property int closes: 0
            anchors.fill: parent
            ReportWorld { id: world }
            ReportProblemSheet {
                id: sheet
                model: world.controller.model
                onCloseRequested: { parent.closes += 1; world.controller.closeSheet() }
            }
        }
    }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    function rgba(c, a) { return Qt.rgba(c.r, c.g, c.b, a).toString() }

    TestCase {
        name: "SupportForm"
        when: windowShown

        function makePage() {
            var host = createTemporaryObject(pageComponent, root)
            var model = host.world.pageForm()
            waitForRendering(host.page)
            return { host: host, model: model, form: find(host.page, "supportForm") }
        }
        function makeSheet(category) {
            var host = createTemporaryObject(sheetComponent, root)
            var model = host.world.sheetForm(category)
            tryCompare(host.sheet, "opened", true)
            return { host: host, model: model, sheet: host.sheet }
        }

        function test_subjectCounter_data() {
            return [
                { tag: "95", length: 95, counter: "", over: false },
                { tag: "96", length: 96, counter: "96 / 120", over: false },
                { tag: "121", length: 121, counter: "121 / 120", over: true }
            ]
        }
        function test_subjectCounter(data) {
            var made = makePage()
            made.host.world.fill(made.model)
            made.model.subject = "  \n" + "s".repeat(data.length) + " \n"
            var row = find(made.form, "subjectRow")
            var counter = find(row, "fieldCounter")
            compare(counter.visible, data.counter !== "")
            if (data.counter !== "") {
                compare(counter.text, data.counter)
                compare(counter.color.toString(), (data.over ? Theme.colors.dangerText : Theme.colors.fg3).toString())
            }
            var field = find(made.form, "supportSubject")
            compare(field.frame.border.color.toString(),
                    data.over ? rgba(Theme.colors.danger, 0.6) : Theme.colors.lineStrong.toString())
            compare(find(made.form, "supportSend").enabled, !data.over)
        }

        function test_messageCounterAndEditorHeight() {
            var made = makePage()
            made.model.message = "m".repeat(3201)
            compare(find(find(made.form, "messageRow"), "fieldCounter").text, "3,201 / 4,000")
            compare(find(made.form, "supportMessage").height, 180)
            made.model.message = "m".repeat(4001)
            verify(find(made.form, "supportMessage").invalid)

            var sheet = makeSheet("bug")
            compare(find(sheet.sheet.contentItem, "supportMessage").height, 108)
        }

        function test_emailFlag_data() {
            return [
                { tag: "one at, no dot", email: "ann@example", flagged: false, send: false, problem: "" },
                { tag: "two ats and a dot", email: "ann@@example.com", flagged: true, send: false,
                  problem: "This is not a valid email address." },
                { tag: "255 characters", email: "a".repeat(255), flagged: true, send: false,
                  problem: "An email address has at most 254 characters." },
                { tag: "valid", email: "ann@example.com", flagged: false, send: true, problem: "" }
            ]
        }
        function test_emailFlag(data) {
            var made = makePage()
            made.host.world.fill(made.model)
            made.model.email = data.email
            var field = find(made.form, "supportEmail")
            compare(field.invalid, data.flagged)
            compare(field.frame.border.color.toString(),
                    data.flagged ? rgba(Theme.colors.danger, 0.6) : Theme.colors.lineStrong.toString())
            // The frame is not all: a sentence under the field says what is wrong.
            var problem = find(made.form, "emailProblem")
            compare(problem.visible, data.flagged)
            compare(problem.text, data.problem)
            compare(find(made.form, "supportSend").enabled, data.send)
            compare(find(made.form, "supportSend").help,
                    data.send ? "Send (Ctrl+↩)" : "Add your email, a subject and a message")
        }

        function test_previewDimmedUntilIncluded() {
            var made = makePage()
            var pane = find(made.form, "diagnosticsPreviewPane")
            verify(!pane.visible)
            mouseClick(find(made.form, "diagnosticsPreview"))
            verify(made.model.showPreview)
            tryCompare(pane, "opacity", 1)
            var text = find(made.form, "diagnosticsText")
            compare(text.text, made.model.diagnostics)
            verify(text.text.indexOf("Scan log (last 20 lines)") >= 0)
            compare(text.color.toString(), Theme.colors.fg3.toString())
            mouseClick(find(made.form, "includeDiagnostics"))
            verify(made.model.includeDiagnostics)
            compare(text.color.toString(), Theme.colors.code.toString())
            compare(find(made.form, "diagnosticsPreview").Accessible.name, "Hide diagnostics preview")
            var info = find(made.form, "diagnosticsInfo")
            compare(info.help, "What diagnostics include")
            compare(info.title, "Diagnostics")
            verify(info.paragraphs[0].indexOf("The app and OS versions") === 0)
        }

        function test_sendingFailingAndSending() {
            var made = makePage()
            made.host.world.fill(made.model)
            var send = find(made.form, "supportSend")
            // Ctrl+Return from the message field.
            var message = find(made.form, "supportMessage").area
            message.forceActiveFocus()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(made.model.phase, "sending")
            compare(made.host.world.sends, 0)
            verify(!find(made.form, "supportFields").enabled)
            verify(send.enabled)
            verify(send.loading)
            compare(send.text, "Sending")
            // A press while sending starts nothing more.
            mouseClick(send)

            made.host.world.answer("", "network")
            tryCompare(made.model, "phase", "failed")
            compare(made.host.world.sends, 1)
            var failure = find(made.form, "supportFailure")
            tryCompare(failure, "opacity", 1)
            var failureText = find(made.form, "supportFailureText").text
            compare(failureText, made.model.failure)
            verify(failureText.indexOf("Could not send. Email ") === 0)
            verify(find(made.form, "supportFields").enabled)

            // One typed character clears the failure line.
            message.forceActiveFocus()
            message.cursorPosition = message.length
            keyClick(Qt.Key_X)
            compare(made.model.phase, "editing")
            tryCompare(failure, "visible", false)

            // Ctrl+Return from the subject field sends the report as it now stands.
            find(made.form, "supportSubject").forceActiveFocus()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            made.host.world.answer("VM-2041")
            tryCompare(made.model, "phase", "sent")
            compare(made.host.world.lastMessage, "The Quick Scan stops at 40% on my external drive.x")
        }

        function test_sheetCancelAndEscape() {
            var made = makeSheet("bug")
            made.host.world.fill(made.model)
            mouseClick(find(made.sheet.contentItem, "supportSend"))
            compare(made.model.phase, "sending")
            // Cancel still closes the sheet while sending.
            var cancel = find(made.sheet.contentItem, "supportCancel")
            verify(cancel.visible)
            mouseClick(cancel)
            compare(made.host.closes, 1)
            verify(made.host.world.controller.model === null)
            made.host.world.answer("VM-1")

            var again = makeSheet("feedback")
            find(again.sheet.contentItem, "supportSubject").forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryCompare(again.host, "closes", 1)

            var page = makePage()
            verify(!find(page.form, "supportCancel").visible)
        }

        function test_confirmationCopyAndReturn() {
            var made = makeSheet("bug")
            made.host.world.fill(made.model)
            mouseClick(find(made.sheet.contentItem, "supportSend"))
            made.host.world.answer("VM-2041")
            tryCompare(made.model, "phase", "sent")
            var sent = null
            tryVerify(function() { sent = find(made.sheet.contentItem, "reportSheetSent"); return sent !== null })
            compare(find(sent, "supportTicket").text, "Ticket VM-2041 sent")
            var copy = find(sent, "supportCopyId")
            compare(copy.text, "Copy id")
            made.host.world.driveClock(sent.copier)
            made.host.world.setClipboardText("something else")
            mouseClick(copy)
            compare(made.host.world.clipboardText(), "VM-2041")
            compare(copy.text, "Copied")
            compare(copy.symbol, "checkmark")
            made.host.world.advance(1599)
            compare(copy.text, "Copied")
            made.host.world.advance(1)
            compare(copy.text, "Copy id")
            compare(find(sent, "supportDone").text, "Done")
            // Return presses Done.
            sent.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(made.host.closes, 1)

            // On the page Return presses "Send another": a fresh form of the same category.
            var page = makePage()
            page.host.world.fill(page.model)
            page.model.category = "question"
            mouseClick(find(page.form, "supportSend"))
            page.host.world.answer("VM-9")
            tryCompare(page.model, "phase", "sent")
            var pageSent = null
            tryVerify(function() { pageSent = find(page.host.page, "supportSent"); return pageSent !== null })
            compare(find(pageSent, "supportDone").text, "Send another")
            tryVerify(function() { return pageSent.activeFocus })
            keyClick(Qt.Key_Return)
            var fresh = page.host.world.controller.pageModel
            verify(fresh !== page.model)
            compare(fresh.category, "question")
            compare(fresh.email, "")
        }
    }
}
