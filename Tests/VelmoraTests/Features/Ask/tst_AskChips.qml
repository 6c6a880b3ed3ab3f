// The filter chips and their preview, the marks of model-written text and the
// least answer-ladder strip: looks by origin and clause, remove buttons and
// their padding, dashed unparsed words cut in the middle, the preview's
// caption and contents, the AI badge and label, and the Linux strip.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.AgentAccess
import Velmora.Features.Ask
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    AnswerWorld { id: world }

    Column {
        width: 600
        spacing: 8
        AskFilterChipView { id: chip; chip: world.chip("parsed") }
        AskFilterChipView { id: removable; chip: world.chip("parsed"); removable: true }
        AskUnparsedChip { id: longWord; text: world.preview("longWord").unparsed[0]; maximumWidth: 200 }
        AskFilterPreview { id: preview; width: 600; preview: world.preview("mixed") }
        AIBadge { id: badge }
        AILabel { id: label; width: 300; text: "" }
        LadderSteps { id: ladder; steps: world.ladderSteps("linux") }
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
    function find(item, name) { return findAll(item, name, [])[0] }
    function symbolOf(image) {
        var s = image.source.toString()
        return s.substring("image://symbol/".length, s.indexOf("?"))
    }

    TestCase {
        id: testCase
        name: "AskChips"
        when: windowShown

        function test_looksByOrigin_data() {
            return [
                {tag: "parsed", symbol: "scalemass", ai: false, help: "From \u201Cover 1 GB\u201D", reads: "Over 1 GB"},
                {tag: "model", symbol: "sparkles", ai: true, help: "Added by Apple Intelligence from \u201Cin dl\u201D"},
                {tag: "implicit", symbol: "scalemass", ai: false,
                 help: "Added so the search stays fast. Remove it to read every file."},
                {tag: "opened", symbol: "eye", ai: false},
                {tag: "modified", symbol: "calendar", ai: false},
                {tag: "emptyPhrase", symbol: "doc", ai: false, help: "From \u201C\u201D"}
            ]
        }
        function test_looksByOrigin(data) {
            chip.chip = world.chip(data.tag)
            waitForRendering(chip)
            compare(symbolOf(find(chip, "chipSymbol")), data.symbol)
            compare(find(chip, "aiMark").visible, data.ai)
            compare(find(chip, "chipLabel").textFormat, Text.PlainText)
            if (data.help !== undefined) compare(chip.help, data.help)
            if (data.ai) verify(chip.Accessible.name.endsWith(", added by AI"))
            else compare(chip.Accessible.name, find(chip, "chipLabel").text)
            compare(chip.height, 26)
        }

        function test_removeButtonAndPadding() {
            chip.chip = world.chip("parsed")
            verify(!find(chip, "removeChip").visible)
            compare(chip.trailingPadding, 10)
            compare(removable.trailingPadding, 4)
            var button = find(removable, "removeChip")
            verify(button.visible)
            compare(button.help, "Remove this filter")
            compare(button.Accessible.name, "Remove " + find(removable, "chipLabel").text)
            var spy = createTemporaryObject(signalSpyComponent, testCase, {target: removable, signalName: "removeRequested"})
            mouseClick(button)
            compare(spy.count, 1)
        }

        function test_aLongUnparsedWordIsCutInTheMiddle() {
            waitForRendering(longWord)
            var text = find(longWord, "unparsedText")
            compare(text.elide, Text.ElideMiddle)
            compare(text.maximumLineCount, 1)
            verify(text.truncated)
            compare(longWord.help, "Not used as a filter")
            verify(longWord.Accessible.name.indexOf("Not used: supercalifragilistic") === 0)
        }

        function test_previews_data() {
            return [
                {tag: "empty", chips: 0, words: 0},
                {tag: "allUsed", chips: 3, words: 0},
                {tag: "onlyWords", chips: 0, words: 2},
                {tag: "mixed", chips: 4, words: 2}
            ]
        }
        function test_previews(data) {
            preview.preview = world.preview(data.tag)
            waitForRendering(preview)
            compare(find(preview, "filtersCaption").text, "Filters")
            verify(find(preview, "filtersCaption").visible)
            var chips = findAll(preview, "previewChip", [])
            compare(chips.length, data.chips)
            compare(findAll(preview, "previewUnparsed", []).length, data.words)
            for (var i = 0; i < chips.length; ++i) {
                verify(!chips[i].removable)
                compare(chips[i].trailingPadding, 10)
            }
            compare(preview.Accessible.name, "Filters this request will use")
        }

        function test_marks() {
            compare(badge.Accessible.name, "Generated by AI")
            compare(find(badge, "badgeText").text, "AI")
            verify(find(label, "labelSymbol").visible)
            compare(symbolOf(find(label, "labelSymbol")), "apple.intelligence")
            label.text = "Filters"  // a key of the string table, shown as given
            compare(find(label, "labelText").text, "Filters")
            compare(find(label, "labelText").textFormat, Text.PlainText)
            label.text = ""
        }

        function test_theLinuxLadder() {
            ladder.steps = world.ladderSteps("linux")
            waitForRendering(ladder)
            var titles = findAll(ladder, "stepTitle", []).map(function (t) { return t.text })
            compare(titles, ["Built-in", "An on-device model", "Your AI app", "Your API key"])
            var steps = findAll(ladder, "ladderStep", [])
            verify(steps[1].help.indexOf("Apple") < 0)
            compare(findAll(ladder, "ladderConnector", []).filter(function (c) { return c.visible }).length, 3)
            compare(findAll(ladder, "leavesMark", []).filter(function (c) { return c.visible }).length, 2)
            ladder.compact = true
            compare(findAll(ladder, "leavesMark", []).filter(function (c) { return c.visible }).length, 0)
            compare(findAll(ladder, "stepLabel", []).filter(function (c) { return c.visible }).length, 0)
            ladder.compact = false
        }
    }

    Component { id: signalSpyComponent; SignalSpy {} }
}
