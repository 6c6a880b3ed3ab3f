// The problem-report views over a real report model, for
// scripts/screenshots.sh: the Support page with counters, a red field and the
// diagnostics preview, the page while sending, after a failed send and after
// a sent one, and the sheet with its header (the sheet over the boot screen
// is the main window's own scene).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Support
import VelmoraFakes

Window {
    id: window
    // counters, sending, failed, sent, sheet or sheet-sent.
    property string scene: "counters"
    readonly property bool onSheet: scene.indexOf("sheet") === 0
    width: 900
    height: 900
    color: Theme.colors.page

    ReportWorld { id: world }

    SupportView {
        id: page
        anchors.fill: parent
        visible: !window.onSheet
        controller: world.controller
    }
    ReportProblemSheet {
        model: world.controller.model
    }

    Component.onCompleted: {
        if (window.onSheet) {
            var sheet = world.sheetForm("bug")
            world.fill(sheet)
            if (scene === "sheet-sent") {
                sheet.send()
                world.answer("VM-2041")
            }
            return
        }
        var form = world.pageForm()
        if (scene === "counters") {
            world.fill(form)
            form.email = "ann@@example.com"
            form.subject = "The Quick Scan stops at 40% on my external drive and the Overview keeps showing the old figures until a full rescan"
            form.message = "x".repeat(3250)
            form.showPreview = true
            return
        }
        world.pageFormIn(scene)
    }
}
