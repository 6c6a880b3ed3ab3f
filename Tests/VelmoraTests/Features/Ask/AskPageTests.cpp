// The Ask page's values over a real state and controller with the test's
// services: the subtitle, the examples, the preview of a typed filter
// question (gone once asked, back on editing), the built-in card's one
// follow-up, the hand-off buttons, the answer card's shimmer, pill and
// origin, the key banner, the hooks (appearing reads a kept search again,
// leaving cancels it, a new head of the history reads it again with nothing
// picked, the key sheet's closing reads the ladder), and for real: a filter
// question on a scanned home whose picks reach the reclaim sheet, a built-in
// question, and an open question through the scripted cloud transport.
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "AskControllerWorld.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/Ask/AskFilterCard.hpp"
#include "Features/Ask/AskPage.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "OwnRead.hpp"

namespace velmora::test {

namespace {

using namespace askworld;

struct PageWorld {
    World world{World::NoController{}};
    AskPage page{*world.state, world.services(), PlatformWords::system()};

    AskController& controller() { return *page.controller(); }
    void ask(const QString& question) {
        page.setQuestion(question);
        page.submit();
    }
    bool settled() {
        return QTest::qWaitFor([&] { return !page.running() && !world.filters->isLoading(); }, 30000);
    }
};

}  // namespace

class AskPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        APIKeySettings::shared().setEnabled(false);
        APIKeySettings::shared().setHasKey(false);
    }

    void theFixedTexts() {
        PageWorld w;
        QCOMPARE(w.page.subtitle(), QStringLiteral("Built-in answers first. Stays on this computer by default."));
        // Linux has no desktop search: no example asks when files were opened.
        const QStringList examples = AskPage::examples();
        QCOMPARE(examples.size(), 6);
        QCOMPARE(examples[0], QStringLiteral("Over 1 GB, not modified since June, in Downloads"));
        QCOMPARE(examples.mid(1), AskPage::noMatchExamples());
        QCOMPARE(AskPage::noMatchExamples().size(), 5);
        QCOMPARE(AskPage::noMatchExamples()[0], QStringLiteral("What is using the most space?"));
        QCOMPARE(AskPage::noMatchExamples()[4], QStringLiteral("Largest files in Downloads"));
        for (const auto& example : examples) QVERIFY2(!example.contains(QStringLiteral("opened")), qPrintable(example));
        // With a desktop search, the Parts' own.
        QCOMPARE(AskPage::examples(true)[0], QStringLiteral("Over 1 GB, not opened since June, in Downloads"));
        QCOMPARE(AskPage::noMatchExamples(true)[4], QStringLiteral("Downloads I never opened"));
        QVERIFY(w.page.hasScan());
        w.world.state->setCurrentScanId(std::nullopt);
        QVERIFY(!w.page.hasScan());
    }

    void thePreviewFollowsTheTypedQuestion() {
        PageWorld w;
        w.page.setQuestion(QStringLiteral("videos over 1 MB"));
        QVERIFY(!w.page.preview().isEmpty());
        QVERIFY(!w.page.preview().value(QStringLiteral("chips")).toList().isEmpty());
        QVERIFY(w.page.canAsk());
        // Intents and open questions never preview.
        w.page.setQuestion(QStringLiteral("What is using the most space?"));
        QVERIFY(w.page.preview().isEmpty());
        w.page.setQuestion(QStringLiteral("hello there"));
        QVERIFY(w.page.preview().isEmpty());
        // Once asked the preview goes; editing brings a new one.
        w.ask(QStringLiteral("videos over 1 MB"));
        QVERIFY(w.settled());
        QCOMPARE(w.page.asked(), QStringLiteral("videos over 1 MB"));
        QVERIFY(w.page.preview().isEmpty());
        QVERIFY(w.page.showsFilterCard());
        w.page.setQuestion(QStringLiteral("videos over 2 MB"));
        QVERIFY(!w.page.preview().isEmpty());
        // Spaces only: Ask is off, and a submission does nothing.
        w.page.setQuestion(QStringLiteral("  \t "));
        QVERIFY(!w.page.canAsk());
        w.page.submit();
        QCOMPARE(w.page.asked(), QStringLiteral("videos over 1 MB"));
    }

    void theBuiltInCardsFollowUp_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("keyOn");
        QTest::addColumn<QString>("followUp");
        const int available = int(FoundationModelState::available);
        const int notEligible = int(FoundationModelState::deviceNotEligible);
        QTest::newRow("model, key on too") << available << true << QStringLiteral("appleIntelligence");
        QTest::newRow("key only") << notEligible << true << QStringLiteral("apiKey");
        QTest::newRow("neither") << notEligible << false << QStringLiteral("");
    }
    void theBuiltInCardsFollowUp() {
        QFETCH(int, model);
        QFETCH(bool, keyOn);
        QFETCH(QString, followUp);
        PageWorld w;
        w.world.ladder = AnswerLadderState(FoundationModelState(model), {}, keyOn, keyOn);
        w.ask(QStringLiteral("What is using the most space?"));
        QVERIFY(w.page.running());
        QCOMPARE(w.page.followUp(), QString());  // nothing while it runs
        QVERIFY(!w.page.showsHandoffs());
        QVERIFY(w.settled());
        QVERIFY(!w.page.builtIn().value(QStringLiteral("title")).toString().isEmpty());
        QVERIFY(!w.page.builtIn().value(QStringLiteral("blocks")).toList().isEmpty());
        QCOMPARE(w.page.followUp(), followUp);
        QCOMPARE(w.page.canFillGaps(), model == int(FoundationModelState::available));
        QVERIFY(!w.page.showsAnswerCard());
        QVERIFY(!w.page.noMatch());
    }

    void anUnmatchedQuestionOffersTheHandoffs() {
        PageWorld w;
        w.ask(QStringLiteral("hello there"));
        QVERIFY(w.settled());
        QVERIFY(w.page.noMatch());
        QVERIFY(w.page.handoffs().isEmpty());
        w.world.ladder = AnswerLadderState(FoundationModelState::deviceNotEligible,
                                           {AgentClientID::claudeDesktop, AgentClientID::cursor}, false, false);
        w.ask(QStringLiteral("hello again"));
        QVERIFY(w.settled());
        QVERIFY(w.page.showsHandoffs());
        const auto buttons = w.page.handoffs();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Ask in Claude"));
        QCOMPARE(buttons[0].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral("Opens Claude with this question and the Velmora connector"));
        QCOMPARE(buttons[1].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Copy for Cursor"));
        QCOMPARE(buttons[1].toMap().value(QStringLiteral("help")).toString(), QStringLiteral("Copies the question and opens Cursor"));
        w.page.handoff(buttons[1].toMap().value(QStringLiteral("client")).toString());
        QCOMPARE(w.world.copied.size(), std::size_t(1));
        QVERIFY(w.world.copied[0].endsWith(QStringLiteral("My question: hello again")));

        // "Connect an AI app" and the "your agent" rung open Agent access.
        w.page.connectApp();
        QCOMPARE(w.world.state->selectedTab(), AppTab::agentAccess);
        w.world.state->setSelectedTab(AppTab::ask);
        w.page.selectRung(int(LadderRung::yourAgent));
        QCOMPARE(w.world.state->selectedTab(), AppTab::agentAccess);
        QSignalSpy sheet(&w.page, &AskPage::keySheetRequested);
        w.page.selectRung(int(LadderRung::apiKey));
        w.page.selectRung(int(LadderRung::builtIn));
        QCOMPARE(sheet.count(), 1);
    }

    void aCloudAnswerCarriesItsMarks() {
        PageWorld w;
        w.world.ladder = AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
        w.world.key = "sk-ant-test";
        w.world.transport->then(200, cloudToolUse());
        w.world.transport->then(200, cloudReply("Editor is the biggest app."));
        w.ask(QStringLiteral("hello there"));
        QVERIFY(w.page.showsAnswerCard());
        QVERIFY(w.settled());
        QCOMPARE(w.page.source(), int(LadderRung::apiKey));
        QCOMPARE(w.page.answer(), QStringLiteral("Editor is the biggest app."));
        QCOMPARE(w.page.toolCards().size(), 1);
        QVERIFY(!w.page.showsShimmer());
        QVERIFY(!w.page.showsNoQueryPill());  // a tool call was made
        QCOMPARE(w.page.keyLabel(), QString::fromUtf8(AnthropicAsk::label.data(), AnthropicAsk::label.size()));

        // Without tool calls the pill says so; before the first words, shimmer.
        w.world.transport->then(200, cloudReply("Just words."));
        w.ask(QStringLiteral("hello again"));
        QVERIFY(w.page.showsShimmer());
        QVERIFY(!w.page.showsNoQueryPill());
        QVERIFY(w.settled());
        QVERIFY(w.page.toolCards().isEmpty());
        QVERIFY(w.page.showsNoQueryPill());
        QVERIFY(!w.page.showsShimmer());
    }

    void theKeyBannerFollowsTheKeySettings() {
        PageWorld w;
        QVERIFY(!w.page.showsBanner());
        APIKeySettings::shared().setEnabled(true);
        QVERIFY(!w.page.showsBanner());
        APIKeySettings::shared().setHasKey(true);
        QVERIFY(w.page.showsBanner());
        QVERIFY(w.page.bannerText().endsWith(QStringLiteral("leave your computer")));
    }

    void theHooks() {
        PageWorld w;
        w.ask(QStringLiteral("videos over 1 MB"));
        QVERIFY(w.settled());
        QVERIFY(w.world.filters->result());

        // Leaving cancels a running search; appearing reads it again.
        w.world.filters->run(w.world.state->sharedStore(), std::string(AskIndexFixture::scanId));
        QVERIFY(w.world.filters->isLoading());
        w.page.leave();
        QVERIFY(!w.world.filters->isLoading());
        QVERIFY(!w.world.filters->result());
        const int reads = w.world.ladderReads;
        w.page.appear();
        QCOMPARE(w.world.ladderReads, reads + 1);
        QCOMPARE(w.page.asked(), QStringLiteral("videos over 1 MB"));
        QCOMPARE(w.page.source(), int(LadderRung::builtIn));
        QVERIFY(w.world.filters->isLoading());
        QVERIFY(w.settled());
        QVERIFY(w.world.filters->result());

        // A search the user stopped is not read again.
        w.world.filters->run(w.world.state->sharedStore(), std::string(AskIndexFixture::scanId));
        w.world.filters->stop();
        w.page.appear();
        QVERIFY(!w.world.filters->isLoading());

        // The key sheet closing reads the ladder.
        w.page.keySheetClosed();
        QCOMPARE(w.world.ladderReads, reads + 3);
    }

    void forRealAFilterQuestionReachesTheReclaimSheet() {
        PageWorld w;
        const std::string home = w.world.index.home;
        writeFile(std::filesystem::path(home) / "Downloads/trip.mov", std::string(1'500'000, 'v'));
        writeFile(std::filesystem::path(home) / "Downloads/talk.mp4", std::string(1'200'000, 't'));
        writeFile(std::filesystem::path(home) / "Movies/elsewhere.mov", std::string(1'300'000, 'e'));
        ownRead([&] { return workflowScan(*w.world.index.store, "S2", home); });
        w.world.state->setCurrentScanId(std::string("S2"));
        // The search reads "Downloads" in the user's home folder: the fixture's here.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });

        AskFilterCard card(*w.world.filters, [] { return now; }, PlatformWords::system());
        card.setAppState(w.world.state.get());
        w.ask(QStringLiteral("videos over 1 MB in Downloads"));
        QVERIFY(w.settled());
        const auto values = card.card();
        QCOMPARE(values.value(QStringLiteral("countText")).toString(), QStringLiteral("in 2 files"));
        const auto rows = values.value(QStringLiteral("rows")).toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("trip.mov"));
        QCOMPARE(rows[0].toMap().value(QStringLiteral("folder")).toString(), QStringLiteral("~/Downloads"));
        QCOMPARE(rows[1].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("talk.mp4"));

        card.toggleRow(rows[0].toMap().value(QStringLiteral("path")).toString());
        QCOMPARE(card.card().value(QStringLiteral("pickedCount")).toInt(), 1);
        w.page.review();
        QVERIFY(QTest::qWaitFor([&] { return w.world.state->activeSheet().has_value(); }, 30000));
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&w.world.state->activeSheet()->value);
        QVERIFY(sheet);
        QCOMPARE(sheet->plan.items.size(), std::size_t(1));

        // A new head of the history reads the search again with nothing picked.
        UndoLogEntry entry;
        entry.planId = "plan-1";
        entry.scanId = "S2";
        w.world.state->setHistory({entry});
        QCOMPARE(card.card().value(QStringLiteral("pickedCount")).toInt(), 0);
        QVERIFY(w.world.filters->isLoading());
        QVERIFY(w.settled());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AskPage", velmora::test::AskPageTests)
#include "AskPageTests.moc"
