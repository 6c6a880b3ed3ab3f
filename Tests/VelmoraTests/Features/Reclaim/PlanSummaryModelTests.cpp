// The reclaim sheet's summary card state on a scripted on-device model:
// unavailable → nothing started and no conversation; snapshots replacing
// the text in order while streaming; one generation per card; an error
// after some text → the on-device error sentence; the card going while it
// generates → stopped with no sentence; a new plan id while generating →
// stopped, none started again, the partial text kept; a complete response
// without text → not streaming, no text, no error.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Reclaim/PlanSummaryModel.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora::test {

namespace {

using Step = ScriptedLanguageModel::Step;

ReclaimPlan plan() {
    ReclaimPlan made;
    made.id = "P1";
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL("/home/u/.npm");
    item.sizeBytes = 4'000;
    item.safety = ReclaimSafety::auto_;
    item.source = ReclaimSource::devCache("Node");
    made.items = {item};
    return made;
}

struct Card {
    QThreadPool pool;
    std::shared_ptr<ScriptedLanguageModel> model = std::make_shared<ScriptedLanguageModel>();
    std::unique_ptr<PlanSummaryModel> card = std::make_unique<PlanSummaryModel>(model, &pool, "/home/u");
    Card() {
        card->setPlan(plan());
        card->setPlanId(QStringLiteral("P1"));
    }
    ~Card() {
        for (const auto& step : model->steps)
            if (step.gate) step.gate->open();
        card.reset();
        pool.waitForDone();
    }
    void settle() {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }
};

}  // namespace

class PlanSummaryModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unavailableStartsNothing() {
        Card world;
        world.model->state = FoundationModelState::appleIntelligenceOff;
        QVERIFY(!world.card->available());
        world.card->run();
        world.settle();
        QVERIFY(!world.card->streaming());
        QCOMPARE(world.model->sessionCount(), 0);
    }

    void streamsOnceAndFails() {
        Card world;
        auto gate = std::make_shared<ScriptGate>();
        world.model->steps = {Step::snapshot("It frees"), Step::snapshot("It frees 4 KB."), Step::wait(gate),
                              Step::fail(std::make_exception_ptr(
                                  OnDeviceModelError("blocked", OnDeviceModelError::Kind::guardrail)))};
        QVERIFY(world.card->available());
        world.card->run();
        QVERIFY(world.card->started() && world.card->streaming());
        QVERIFY(gate->waitReached());
        QVERIFY(
            QTest::qWaitFor([&] { return world.card->text() == QStringLiteral("It frees 4 KB."); }, 30000));
        QVERIFY(world.card->streaming());
        world.card->run();  // one generation per card
        gate->open();
        QVERIFY(QTest::qWaitFor([&] { return !world.card->streaming(); }, 30000));
        QCOMPARE(world.card->errorText(), QStringLiteral("Blocked by the on-device model's safety rules. Try plainer words."));
        QCOMPARE(world.model->sessionCount(), 1);
        const auto record = world.model->records().front();
        QCOMPARE(record.options.front().temperature, 0.3);
        QCOMPARE(record.options.front().maximumResponseTokens, std::optional<int>(220));
    }

    void theCardGoingStopsQuietly() {
        Card world;
        auto gate = std::make_shared<ScriptGate>();
        world.model->steps = {Step::snapshot("It frees"), Step::wait(gate), Step::snapshot("Never shown.")};
        world.card->run();
        QVERIFY(gate->waitReached());
        world.card.reset();        // the sheet closes
        world.pool.waitForDone();  // the stopped generation ends: the gate never opened
        QCoreApplication::processEvents();
        QVERIFY(gate->stopped());
        QCOMPARE(world.model->sessionCount(), 1);
    }

    void aNewPlanIdStopsAndKeepsTheText() {
        Card world;
        auto gate = std::make_shared<ScriptGate>();
        world.model->steps = {Step::snapshot("It frees"), Step::wait(gate), Step::snapshot("Never shown.")};
        world.card->run();
        QVERIFY(gate->waitReached());
        QVERIFY(QTest::qWaitFor([&] { return world.card->text() == QStringLiteral("It frees"); }, 30000));
        world.card->setPlanId(QStringLiteral("P2"));
        QVERIFY(!world.card->streaming());
        world.card->run();  // the restarted card starts none
        world.settle();
        QVERIFY(gate->stopped());
        QCOMPARE(world.card->text(), QStringLiteral("It frees"));
        QVERIFY(world.card->errorText().isEmpty());
        QCOMPARE(world.model->sessionCount(), 1);
    }

    void aCompleteResponseWithoutText() {
        Card world;
        world.card->run();
        QVERIFY(QTest::qWaitFor([&] { return !world.card->streaming(); }, 30000));
        QVERIFY(world.card->text().isEmpty());
        QVERIFY(world.card->errorText().isEmpty());
        QVERIFY(world.card->started());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PlanSummaryModel", velmora::test::PlanSummaryModelTests)

#include "PlanSummaryModelTests.moc"
