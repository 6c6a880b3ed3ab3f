// The explain panel's answer section as values: the draft's text with its
// "If removed" and "Confidence" rows only while open, a key answer in its
// place without rows and with the Claude caption, the shimmer while a model
// works without text, the hint only when no way to ask is usable and with
// it the ladder's rungs that make one usable, the
// "Claude" button (shown with an active key and no key answer, disabled
// while a model works, its help the banner in this system's words), one
// button per connected client, and the error line.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Explain/ExplainItemPrompt.hpp"
#include "Features/Explain/ExplainAnswerView.hpp"
#include "Messages/ExplainFactSheet.hpp"

namespace velmora::test {

namespace {

// Sets all five fields, so a test takes one away to see its effect. Owner and regenerable are
// filled too, yet the open view below lists two rows only, which shows that these fields add no
// row of their own.
ExplainDraft fullDraft() {
    ExplainDraft draft;
    draft.summary = "npm keeps downloaded packages here.";
    draft.owner = "npm";
    draft.regenerable = "yes";
    draft.whatBreaks = "Packages download again.";
    draft.confidence = "high";
    return draft;
}

// Keeps the order of the view's rows, so a comparison with a QStringList checks order as well as
// presence. A view without a "rows" key gives the same empty list as a view with zero rows,
// because an invalid QVariant converts to an empty list.
QStringList rowLabels(const QVariantMap& view) {
    QStringList labels;
    for (const auto& row : view.value(QStringLiteral("rows")).toList())
        labels << row.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

// The button is a map nested in the view. If the key is absent this gives an empty map, and
// looking up "shown" or "enabled" in it then reads as false.
QVariantMap claudeButton(const QVariantMap& view) {
    return view.value(QStringLiteral("claude")).toMap();
}

}  // namespace

// Each slot fills an ExplainAnswerView::Input, passes it to the static describe and reads the
// returned map by its string keys, so no widget is created. The map is a snapshot: after a change
// to the input, describe has to be called again before the new state can be checked. The keys and
// the wording compared here are the contract with whatever draws the panel, so renaming one means
// changing both.
class ExplainAnswerViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One input is altered step by step, from closed to open to missing fields, so each check
    // depends on the changes made above it.
    void theDraftAndItsRows() {
        ExplainAnswerView::Input input;
        input.draft = fullDraft();
        auto view = ExplainAnswerView::describe(input);
        QCOMPARE(view.value(QStringLiteral("text")).toString(),
                 QStringLiteral("npm keeps downloaded packages here."));
        QVERIFY(rowLabels(view).isEmpty());  // closed: two lines, no rows
        QCOMPARE(view.value(QStringLiteral("help")).toString(), QStringLiteral("Show all"));
        QCOMPARE(view.value(QStringLiteral("caption")).toString(),
                 QString::fromUtf8(ExplainFactSheet::label.data()));

        // Only the open state changes here, so the two rows and the switch from "Show all" to
        // "Show less" come from this flag and not from new draft content.
        input.expanded = true;
        view = ExplainAnswerView::describe(input);
        QCOMPARE(rowLabels(view), (QStringList{QStringLiteral("If removed"), QStringLiteral("Confidence")}));
        QCOMPARE(view.value(QStringLiteral("help")).toString(), QStringLiteral("Show less"));

        // The rows depend on each other in one direction: without a confidence, "If removed" still
        // stands alone.
        input.draft.confidence.reset();
        QCOMPARE(rowLabels(ExplainAnswerView::describe(input)), QStringList{QStringLiteral("If removed")});
        // "Confidence" never without "If removed", nor for an empty one.
        input.draft.confidence = "low";
        // An empty string counts as no answer, although the optional holds a value. Confidence is
        // still "low" here, so its row goes away because of the empty whatBreaks and for no other
        // reason.
        input.draft.whatBreaks = "";
        QVERIFY(rowLabels(ExplainAnswerView::describe(input)).isEmpty());
        // The unset optional is checked apart from the empty string, since a test for has_value
        // alone would tell the two apart and show a blank row for one of them.
        input.draft.whatBreaks.reset();
        QVERIFY(rowLabels(ExplainAnswerView::describe(input)).isEmpty());
    }

    void aKeyAnswerReplacesTheDraft() {
        ExplainAnswerView::Input input;
        input.draft = fullDraft();
        // The section is open and the draft is complete, so rows would show if the draft were
        // still used. Their absence below is therefore caused by the key answer.
        input.expanded = true;
        input.keyActive = true;
        // Checked before the answer is set, to prove that the active key alone shows the button
        // and that the later disappearance comes from aiText.
        QVERIFY(claudeButton(ExplainAnswerView::describe(input)).value(QStringLiteral("shown")).toBool());
        // The text travels with its source, and for the source claude the caption is
        // ExplainItemPrompt's label in place of the fact sheet's.
        input.aiText = ExplainAnswerText{"It is npm's cache.", InvestigationSummarySource::claude};
        const auto view = ExplainAnswerView::describe(input);
        QCOMPARE(view.value(QStringLiteral("text")).toString(), QStringLiteral("It is npm's cache."));
        QVERIFY(rowLabels(view).isEmpty());
        QCOMPARE(view.value(QStringLiteral("caption")).toString(),
                 QString::fromStdString(ExplainItemPrompt::claudeLabel()));
        QVERIFY(!claudeButton(view).value(QStringLiteral("shown")).toBool());
    }

    void whileAModelWorks() {
        ExplainAnswerView::Input input;
        // With an active key the button would be enabled, so the disabled state seen below can
        // only come from aiBusy. The last lines of this test confirm it by clearing aiBusy alone.
        input.keyActive = true;
        input.handoffClients = {AgentClientID::cursor};
        // The run belongs to the on-device model, not to Claude, and still disables the Claude
        // button: one run at a time blocks a new question, whichever model is working.
        input.aiBusy = InvestigationSummarySource::appleIntelligence;
        auto view = ExplainAnswerView::describe(input);
        QVERIFY(view.value(QStringLiteral("busy")).toBool());
        QVERIFY(view.value(QStringLiteral("shimmer")).toBool());
        QVERIFY(!view.value(QStringLiteral("hint")).toBool());
        QVERIFY(!claudeButton(view).value(QStringLiteral("enabled")).toBool());
        QCOMPARE(view.value(QStringLiteral("clients")).toList().size(),
                 1);  // hand-offs have no disabled state
        // The same rule for Claude's own run. Together the two cases show that the button follows
        // the presence of a run and not its source.
        input.aiBusy = InvestigationSummarySource::claude;
        QVERIFY(!claudeButton(ExplainAnswerView::describe(input)).value(QStringLiteral("enabled")).toBool());

        // With text the shimmer goes; the loader stays while the run goes on.
        input.draft.summary = "npm";
        view = ExplainAnswerView::describe(input);
        QVERIFY(!view.value(QStringLiteral("shimmer")).toBool());
        QVERIFY(view.value(QStringLiteral("busy")).toBool());
        // Resetting the optional is what ends a run for the view. The draft text stays in place,
        // so busy turns false while the shimmer was already gone.
        input.aiBusy.reset();
        view = ExplainAnswerView::describe(input);
        QVERIFY(!view.value(QStringLiteral("busy")).toBool());
        QVERIFY(claudeButton(view).value(QStringLiteral("enabled")).toBool());
    }

    // The first five columns are inputs and the last two are expectations. QFETCH in theHint finds
    // them by name and type, so a renamed or retyped column has to change in both places.
    void theHint_data() {
        QTest::addColumn<bool>("model");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("client");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("hint");
        // The short labels of the rungs offered with the hint.
        QTest::addColumn<QStringList>("ways");
        const QStringList none;
        QTest::newRow("nothing usable")
            << false << false << false << false << false << true
            << QStringList{QStringLiteral("Not connected"), QStringLiteral("Off")};
        // A key that is stored but not active counts as unusable, so the hint still shows. Only
        // the rung's label differs from the row above: "Paused" in place of "Off".
        QTest::newRow("a paused key")
            << false << false << true << false << false << true
            << QStringList{QStringLiteral("Not connected"), QStringLiteral("Paused")};
        QTest::newRow("on-device model") << true << false << false << false << false << false << none;
        QTest::newRow("key") << false << true << true << false << false << false << none;
        QTest::newRow("a client") << false << false << false << true << false << false << none;
        // Nothing is usable in this row either, yet the hint is off: a run in progress is enough
        // to hide it, and no rungs are offered.
        QTest::newRow("a run") << false << false << false << false << true << false << none;
    }

    void theHint() {
        QFETCH(bool, model);
        QFETCH(bool, key);
        QFETCH(bool, stored);
        QFETCH(bool, client);
        QFETCH(bool, busy);
        QFETCH(bool, hint);
        QFETCH(QStringList, ways);
        ExplainAnswerView::Input input;
        input.modelAvailable = model;
        input.keyActive = key;
        if (client) input.handoffClients = {AgentClientID::vscode};
        if (busy) input.aiBusy = InvestigationSummarySource::claude;
        // The ladder is built from the same flags as the input, so the two cannot contradict each
        // other within a row. The stored flag reaches the view through the ladder alone, which is
        // how "Paused" gets into the labels.
        input.ladder = AnswerLadderState(
            model ? FoundationModelState::available : FoundationModelState::deviceNotEligible,
            input.handoffClients, key, stored);
        const auto view = ExplainAnswerView::describe(input);
        QCOMPARE(view.value(QStringLiteral("hint")).toBool(), hint);
        // The input has no draft text and no answer in any row, so text and caption stay empty,
        // even when a model, key or client is usable.
        QCOMPARE(view.value(QStringLiteral("text")).toString(), QString());
        QCOMPARE(view.value(QStringLiteral("caption")).toString(), QString());
        // The ladder's own rungs, with their titles and what a click on each does.
        QStringList labels;
        QList<int> rungs;
        for (const auto& step : view.value(QStringLiteral("ways")).toList()) {
            // The rung number is collected beside its label, because the label changes with the
            // state ("Off" or "Paused") while the number stays the same for that rung.
            labels << step.toMap().value(QStringLiteral("shortLabel")).toString();
            rungs << step.toMap().value(QStringLiteral("rung")).toInt();
        }
        QCOMPARE(labels, ways);
        // The order is part of the check: the agent comes before the key. The on-device model is
        // not offered, as it is deviceNotEligible in each row that expects the hint.
        if (hint)
            QCOMPARE(rungs, (QList<int>{static_cast<int>(LadderRung::yourAgent),
                                        static_cast<int>(LadderRung::apiKey)}));
        // Without the ladder nothing is offered.
        input.ladder.reset();
        QVERIFY(ExplainAnswerView::describe(input).value(QStringLiteral("ways")).toList().isEmpty());
    }

    // Clients connected over MCP alone take no hand-off: the hint names them.
    void theHintNamesClientsThatTakeNoHandOff() {
        // The name labels a failure, since the rows run in a plain loop and not as QTest data
        // rows. The text is the whole sentence expected in hintText.
        struct Row {
            const char* name;
            std::vector<AgentClientID> others;
            const char* text;
        };
        // The sentence follows the number of clients: none gives the short form, one gives "is
        // connected but takes", and two are joined by "and" with "are connected but take".
        const std::vector<Row> rows{
            {"none", {}, "Connect an AI app to ask about it"},
            {"Claude Code",
             {AgentClientID::claudeCode},
             "Claude Code is connected but takes no hand-off. Connect an AI app that does to ask about it."},
            {"two", {AgentClientID::claudeCode, AgentClientID::codex},
             "Claude Code and Codex are connected but take no hand-off. Connect an AI app that does to ask "
             "about it."},
        };
        for (const auto& row : rows) {
            ExplainAnswerView::Input input;
            // These clients go into otherClients, and handoffClients stays empty. That is why the
            // hint is still shown although an app is connected.
            input.otherClients = row.others;
            const auto view = ExplainAnswerView::describe(input);
            QVERIFY2(view.value(QStringLiteral("hint")).toBool(), row.name);
            QCOMPARE(view.value(QStringLiteral("hintText")).toString(), QString::fromUtf8(row.text));
        }
    }

    void theLadderButtonsAndTheError() {
        ExplainAnswerView::Input input;
        input.keyActive = true;
        // The order given here is the order of the buttons: claudeDesktop is read back as
        // clients[0] and cursor as clients[1].
        input.handoffClients = {AgentClientID::claudeDesktop, AgentClientID::cursor};
        input.aiError = "Anthropic rejected the API key.";
        auto view = ExplainAnswerView::describe(input);
        QCOMPARE(claudeButton(view).value(QStringLiteral("help")).toString(),
                 QStringLiteral("This question and the tool results leave your computer"));
        // The same input with other platform words changes just the noun, "Mac" for "computer", so
        // the words come in as an argument and the sentence around them is shared.
        QCOMPARE(claudeButton(ExplainAnswerView::describe(input, PlatformWords::macOS()))
                     .value(QStringLiteral("help"))
                     .toString(),
                 QStringLiteral("This question and the tool results leave your Mac"));
        const auto clients = view.value(QStringLiteral("clients")).toList();
        QCOMPARE(clients.size(), 2);
        QCOMPARE(clients[0].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("claudeDesktop"));
        // Symbol and help depend on the client: claudeDesktop gets an arrow and "Ask in", while
        // cursor gets a clipboard and "Copy a prompt". The "Claude" in the help is a display name,
        // whereas the id stays "claudeDesktop".
        QCOMPARE(clients[0].toMap().value(QStringLiteral("symbol")).toString(),
                 QStringLiteral("arrow.up.forward.app"));
        QCOMPARE(clients[0].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral("Ask in Claude with the Velmora connector"));
        QCOMPARE(clients[1].toMap().value(QStringLiteral("symbol")).toString(),
                 QStringLiteral("doc.on.clipboard"));
        QCOMPARE(clients[1].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral("Copy a prompt for Cursor"));
        // The error text reaches the view word for word, and the buttons checked above are still
        // listed beside it.
        QCOMPARE(view.value(QStringLiteral("error")).toString(),
                 QStringLiteral("Anthropic rejected the API key."));
    }
};

}  // namespace velmora::test

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included below, after
// the full class definition.
VELMORA_APP_TEST("ExplainAnswerView", velmora::test::ExplainAnswerViewTests)

#include "ExplainAnswerViewTests.moc"
