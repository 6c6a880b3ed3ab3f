// The growth explanation's controller over a real state on a scanned fixture
// home: a period explained through the index, a period without a scan
// refused with "No scan loaded.", a subject changed mid-load never showing
// the old result, the same subject reloading with its explanation kept and
// its summary cleared, the on-device summary (scripted model; none for 0
// bytes, a refused reply silent; the system's model makes no session), the
// summary through the key (the key only in the header, a failure's sentence,
// a late answer for an older subject dropped), the ladder's buttons, the
// copied prompt, and for real a growth event written through the disk
// watch's store explained to its folders, whose "Review & reclaim" opens the
// plan of its detector rows. What the view draws (`describe`) as tables.
#include <condition_variable>
#include <mutex>
#include <set>

#include <unicode/timezone.h>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "AskAnswers/GrowthPrompt.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "Features/AgentAccess/ScriptedAnswerServices.hpp"
#include "Features/Ask/AskIndexFixture.hpp"
#include "Features/Explain/ExplainGrowthController.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/VisibleName.hpp"
#include "OwnRead.hpp"
#include "PlantedNames.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

using Source = InvestigationSummarySource;

GrowthExplainSubject period(double start, double end) {
    return GrowthExplainSubject::forPeriod({dateFromSeconds(start), dateFromSeconds(end)},
                                           FileDateField::modified, std::nullopt);
}

// Every file of the fixture (modified now) falls in it.
GrowthExplainSubject everything() {
    return period(0, 4'000'000'000);
}

// A transport whose request waits at a gate the test opens, then fails.
class GatedTransport : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token stop) const override {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, stop, [&] { return open_; });
        return HTTPResponse{500, R"({"error":{"message":"overloaded"}})"};
    }
    bool waitReached() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return reached_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    mutable bool reached_ = false;
    bool open_ = false;
};

// A real state over the scanned fixture home, its scan current, and a
// controller on it with scripted services.
struct GrowthWorld {
    AskIndexFixture index;
    TempDefaults defaults;
    QThreadPool pool;
    ScriptedAnswerServices scripted;
    std::unique_ptr<VelmoraAppState> state;
    std::unique_ptr<ExplainGrowthController> controller;

    explicit GrowthWorld(bool modelAvailable = false,
                         std::shared_ptr<const OnDeviceLanguageModel> systemModel = nullptr) {
        pool.setMaxThreadCount(4);
        scripted.model->state =
            modelAvailable ? FoundationModelState::available : FoundationModelState::deviceNotEligible;
        AppStateEnvironment environment{defaults.defaults(), index.home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index.store, std::move(environment));
        bool loaded = false;
        state->loadScan(AskIndexFixture::scanId, [&] { loaded = true; });
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) qWarning("the fixture scan did not load");
        controller = std::make_unique<ExplainGrowthController>(scripted.services(std::move(systemModel)));
        controller->setAppState(state.get());
    }
    ~GrowthWorld() {
        controller.reset();
        pool.waitForDone();
    }

    bool explain(const GrowthExplainSubject& subject) {
        controller->setSubject(subject);
        controller->load();
        return settled();
    }
    // The pool's work done and its results delivered.
    bool settled() {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return pool.activeThreadCount() == 0 && (controller->showing() || controller->loadError());
            },
            20000);
    }
    void drain() {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }
};

GrowthLabelGroup group(const std::string& label, std::int64_t bytes) {
    GrowthLabelGroup made;
    made.label = label;
    made.bytes = bytes;
    return made;
}

GrowthReclaimable reclaimable(const std::string& title, std::int64_t bytes, ReclaimableSource source,
                              ReclaimSafety tier) {
    GrowthReclaimable made;
    made.path = "/home/u/" + title;
    made.planKey = made.path;
    made.title = title;
    made.bytes = bytes;
    made.source = source;
    made.tier = tier;
    made.detail = "Detector";
    return made;
}

QVariantList listOf(const QVariantMap& map, const char* key) {
    return map.value(QString::fromUtf8(key)).toList();
}

}  // namespace

class ExplainGrowthControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupColorsRepeatAfterFive() {
        const QStringList expected =
            QStringLiteral("accent brand catDocs catSystem catMedia accent brand").split(QLatin1Char(' '));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(ExplainGrowthController::groupColor(i), expected[i]);
    }

    // Seven groups: five segments and "rest" with the sixth and seventh's
    // bytes, five legend entries; the unexplained bytes in "rest" and as
    // "No known source"; explained bytes below the top five's count 0.
    void theSourcesBar_data() {
        QTest::addColumn<std::int64_t>("explained");
        QTest::addColumn<std::int64_t>("unexplained");
        QTest::addColumn<double>("rest");
        QTest::addColumn<int>("legend");
        QTest::newRow("all explained") << std::int64_t(2800) << std::int64_t(0) << 300.0 << 5;
        QTest::newRow("with unexplained bytes") << std::int64_t(2800) << std::int64_t(200) << 500.0 << 6;
        QTest::newRow("explained below the top five") << std::int64_t(1000) << std::int64_t(0) << 0.0 << 5;
    }
    void theSourcesBar() {
        QFETCH(std::int64_t, explained);
        QFETCH(std::int64_t, unexplained);
        QFETCH(double, rest);
        QFETCH(int, legend);
        GrowthExplanation explanation;
        for (int i = 0; i < 7; ++i)
            explanation.groups.push_back(group("g" + std::to_string(i), 700 - 100 * i));
        explanation.explainedBytes = explained;
        explanation.unexplainedBytes = unexplained;
        explanation.totalBytes = explained + unexplained;
        const auto bar =
            ExplainGrowthController::describe(explanation, "/home/u").value(QStringLiteral("bar")).toMap();
        const auto segments = listOf(bar, "segments");
        QCOMPARE(segments.size(), rest > 0 ? 6 : 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(segments[i].toMap().value(QStringLiteral("id")).toString(),
                     QStringLiteral("g%1").arg(i));
            QCOMPARE(segments[i].toMap().value(QStringLiteral("color")).toString(),
                     ExplainGrowthController::groupColor(i));
        }
        QCOMPARE(bar.value(QStringLiteral("rest")).toDouble(), rest);
        if (rest > 0) {
            QCOMPARE(segments[5].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("rest"));
            QCOMPARE(segments[5].toMap().value(QStringLiteral("color")).toString(), QStringLiteral("fill"));
        }
        const auto entries = listOf(bar, "legend");
        QCOMPARE(entries.size(), legend);
        QCOMPARE(entries.back().toMap().value(QStringLiteral("label")).toString() ==
                     QStringLiteral("No known source"),
                 unexplained > 0);
        QCOMPARE(bar.value(QStringLiteral("help")).toString().count(QLatin1Char('\n')),
                 4);  // one line per top group
        QCOMPARE(bar.value(QStringLiteral("scale")).toDouble(), static_cast<double>(explanation.totalBytes));
    }

    // A reclaim patched the scan: the same period is explained again from
    // the index as it is now (the view loads again when told), so "Why it is
    // there" no longer names what left.
    void anIndexChangeExplainsTheSameSubjectAgain() {
        GrowthWorld world;
        QObject::connect(world.controller.get(), &ExplainGrowthController::indexChanged, world.controller.get(),
                         [&] { world.controller->load(); });
        QVERIFY(world.explain(everything()));
        const std::int64_t before = world.controller->explanation()->totalBytes;
        const std::string batch = world.index.home + "/Downloads/batch";
        const auto receipt = ReclaimIndexPatch::applyReclaim(*world.index.store, AskIndexFixture::scanId,
                                                             {ReclaimIndexEdit::removed(batch)});
        QVERIFY(receipt.removedBytes > 0);
        world.state->setIndexRevision(world.state->indexRevision() + 1);
        QVERIFY(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return world.pool.activeThreadCount() == 0 && world.controller->showing() &&
                       world.controller->explanation()->totalBytes != before;
            },
            20000));
        QCOMPARE(world.controller->explanation()->totalBytes, before - receipt.removedBytes);
    }

    void scaleAtLeastOne() {
        GrowthExplanation explanation;
        for (const std::int64_t total : {0, 1}) {
            explanation.totalBytes = total;
            const auto described = ExplainGrowthController::describe(explanation, "/");
            QCOMPARE(described.value(QStringLiteral("bar")).toMap().value(QStringLiteral("scale")).toDouble(),
                     1.0);
            QCOMPARE(described.value(QStringLiteral("grew")).toBool(), total > 0);
        }
    }

    // Eight rows: five shown, the header's size of all eight; each source's
    // symbol, each tier's word and tone, the tooltip "detail: ~/path".
    void theReclaimableRows() {
        using R = ReclaimableSource;
        GrowthExplanation explanation;
        explanation.reclaimable = {
            reclaimable("a", 1'000'000'000, R::devCache, ReclaimSafety::auto_),
            reclaimable("b", 1'000'000'000, R::agentModel, ReclaimSafety::confirm),
            reclaimable("c", 1'000'000'000, R::unused, ReclaimSafety::destructive),
            reclaimable("d", 1'000'000'000, R::staleWorktree, ReclaimSafety::confirm),
            reclaimable("e", 1'000'000'000, R::buildOutput, ReclaimSafety::confirm),
            reclaimable("f", 1'000'000'000, R::devCache, ReclaimSafety::confirm),
            reclaimable("g", 1'000'000'000, R::devCache, ReclaimSafety::confirm),
            reclaimable("h", 1'000'000'000, R::devCache, ReclaimSafety::confirm),
        };
        const auto section = ExplainGrowthController::describe(explanation, "/home/u")
                                 .value(QStringLiteral("reclaimable"))
                                 .toMap();
        QVERIFY(section.value(QStringLiteral("shown")).toBool());
        QCOMPARE(section.value(QStringLiteral("size")).toString(), QStringLiteral("8.00 GB"));
        const auto rows = listOf(section, "rows");
        QCOMPARE(rows.size(), 5);
        const QStringList symbols =
            QStringLiteral("hammer cpu moon.zzz arrow.triangle.branch shipping").split(QLatin1Char(' '));
        const QStringList tiers =
            QStringLiteral("auto confirm destructive confirm confirm").split(QLatin1Char(' '));
        const QStringList tones = QStringLiteral("ok warn danger warn warn").split(QLatin1Char(' '));
        for (int i = 0; i < 5; ++i) {
            const auto row = rows[i].toMap();
            QCOMPARE(row.value(QStringLiteral("symbol")).toString(), symbols[i]);
            QCOMPARE(row.value(QStringLiteral("tier")).toString(), tiers[i]);
            QCOMPARE(row.value(QStringLiteral("tone")).toString(), tones[i]);
        }
        QCOMPARE(rows[0].toMap().value(QStringLiteral("help")).toString(), QStringLiteral("Detector: ~/a"));
        QVERIFY(!ExplainGrowthController::describe({}, "/")
                     .value(QStringLiteral("reclaimable"))
                     .toMap()
                     .value(QStringLiteral("shown"))
                     .toBool());
    }

    // A row's title is a file's or a model's name: shown with every
    // character written out, as its path in the tooltip.
    void aReclaimableRowShowsItsNameWrittenOut() {
        for (const auto& planted : plantedNames()) {
            GrowthExplanation explanation;
            explanation.reclaimable = {
                reclaimable(planted.name, 1'000'000, ReclaimableSource::unused, ReclaimSafety::confirm)};
            const auto row = listOf(ExplainGrowthController::describe(explanation, "/home/u")
                                        .value(QStringLiteral("reclaimable"))
                                        .toMap(),
                                    "rows")
                                 .value(0)
                                 .toMap();
            const QString shown = QString::fromStdString(VisibleName::of(planted.name));
            QCOMPARE(row.value(QStringLiteral("title")).toString(), shown);
            QCOMPARE(row.value(QStringLiteral("help")).toString(), QStringLiteral("Detector: ~/") + shown);
        }
    }

    // The grid: eight paths at most, "~" for home, "+" sizes; a label in fg2,
    // a category's display name with ", no known source" or "No known
    // source" in fg3.
    void theGrownPaths() {
        GrowthExplanation explanation;
        for (int i = 0; i < 10; ++i) {
            GrowthExplainedItem item;
            item.path = "/home/u/p" + std::to_string(i);
            item.deltaBytes = 1'500'000;
            explanation.items.push_back(item);
        }
        explanation.items[0].label = "Xcode";
        explanation.items[1].category = "Media";
        const auto items =
            ExplainGrowthController::describe(explanation, "/home/u").value(QStringLiteral("items")).toList();
        QCOMPARE(items.size(), 8);
        const auto first = items[0].toMap();
        QCOMPARE(first.value(QStringLiteral("short")).toString(), QStringLiteral("~/p0"));
        QCOMPARE(first.value(QStringLiteral("path")).toString(), QStringLiteral("/home/u/p0"));
        QCOMPARE(first.value(QStringLiteral("growth")).toString(), QStringLiteral("+1.50 MB"));
        const std::vector<std::pair<QString, QString>> sources{
            {QStringLiteral("Xcode"), QStringLiteral("fg2")},
            {QStringLiteral("Media, no known source"), QStringLiteral("fg3")},
            {QStringLiteral("No known source"), QStringLiteral("fg3")}};
        for (std::size_t i = 0; i < sources.size(); ++i) {
            QCOMPARE(items[int(i)].toMap().value(QStringLiteral("source")).toString(), sources[i].first);
            QCOMPARE(items[int(i)].toMap().value(QStringLiteral("sourceColor")).toString(),
                     sources[i].second);
        }
    }

    // A period over the index; without a scan "No scan loaded." in place of
    // the explanation; with a scan again, shown.
    void aPeriodThroughTheIndexAndWithoutAScan() {
        GrowthWorld world;
        auto& controller = *world.controller;
        QVERIFY(!controller.showing());
        QVERIFY(world.explain(everything()));
        QVERIFY(controller.showing());
        QCOMPARE(controller.loadedKey(), std::optional<std::string>(everything().key()));
        QVERIFY(controller.explanation()->totalBytes > 0);
        QVERIFY(!controller.content().value(QStringLiteral("headline")).toString().isEmpty());
        QVERIFY(controller.content().value(QStringLiteral("grew")).toBool());

        world.state->setCurrentScanId(std::nullopt);
        QVERIFY(world.explain(period(0, 86'400)));
        QVERIFY(!controller.showing());
        QCOMPARE(controller.loadErrorText(), QStringLiteral("No scan loaded."));
        QVERIFY(!controller.explanation() && !controller.loadedKey());
        QVERIFY(controller.content().isEmpty());
        world.drain();
    }

    // A subject changed while its explanation loads: the placeholder at once,
    // the summary cleared at once, and only the new subject's result lands.
    // The same subject loaded again keeps its explanation but not its summary.
    void subjectChangesAndReloads() {
        GrowthWorld world;
        auto& controller = *world.controller;
        QVERIFY(world.explain(everything()));
        controller.showSummary(ExplainAnswerText{"Mostly downloads.", Source::claude}, std::nullopt,
                               std::nullopt);
        controller.load();
        QVERIFY(controller.showing());
        QVERIFY(!controller.summaryText());
        QVERIFY(controller.summaryView().isEmpty());
        QVERIFY(world.settled());

        controller.showSummary(ExplainAnswerText{"Mostly downloads.", Source::claude}, std::nullopt,
                               "old error");
        const auto newer = period(1'000, 3'900'000'000);
        controller.load();  // the first subject again, overtaken at once
        std::vector<std::optional<std::string>> shownKeys;
        connect(&controller, &ExplainGrowthController::changed, this, [&] {
            if (controller.showing()) shownKeys.push_back(controller.loadedKey());
        });
        controller.setSubject(newer);
        QVERIFY(!controller.showing());
        controller.load();
        QVERIFY(!controller.summaryText() && !controller.summaryError());
        QVERIFY(world.settled());
        world.drain();
        QCOMPARE(controller.loadedKey(), std::optional<std::string>(newer.key()));
        QCOMPARE(controller.explanation()->subject.start, dateFromSeconds(1'000));
        QVERIFY(!shownKeys.empty());
        for (const auto& key : shownKeys) QCOMPARE(key, std::optional<std::string>(newer.key()));
    }

    // The on-device summary after a load of more than 0 bytes: "Apple
    // Intelligence" with its caption, "Ask Claude" still offered; 0 bytes
    // ask nothing; a refused (blank) reply leaves no summary and no message.
    void theOnDeviceSummary() {
        GrowthWorld world(true);
        auto& controller = *world.controller;
        world.scripted.useKey();
        world.scripted.model->plainReply = "Mostly new documents and music.";
        QVERIFY(world.explain(everything()));
        QVERIFY(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return controller.summaryText().has_value();
            },
            20000));
        QCOMPARE(controller.summaryText()->source, Source::appleIntelligence);
        QVERIFY(!controller.summarizingSource());
        const auto shown = controller.summaryView();
        QCOMPARE(shown.value(QStringLiteral("pill")).toString(), QStringLiteral("Apple Intelligence"));
        QCOMPARE(shown.value(QStringLiteral("symbol")).toString(), QStringLiteral("apple.intelligence"));
        QCOMPARE(shown.value(QStringLiteral("text")).toString(),
                 QStringLiteral("Mostly new documents and music."));
        QVERIFY(controller.ladder().value(QStringLiteral("askClaude")).toBool());
        QCOMPARE(world.scripted.model->replyCount(), 1);

        QVERIFY(world.explain(period(0, 86'400)));  // 1970: nothing
        world.drain();
        QCOMPARE(controller.explanation()->totalBytes, std::int64_t(0));
        QVERIFY(!controller.summarizingSource() && !controller.summaryText());
        QCOMPARE(world.scripted.model->replyCount(), 1);

        world.scripted.model->plainReply = "   ";
        QVERIFY(world.explain(period(1'000, 4'000'000'000)));
        world.drain();
        QCOMPARE(world.scripted.model->replyCount(), 2);
        QVERIFY(!controller.summaryText() && !controller.summaryError() && !controller.summarizingSource());
    }

    void theSystemsModelMakesNoSession() {
        auto counting = std::make_shared<CountingLanguageModel>();
        GrowthWorld world(false, counting);
        QVERIFY(world.explain(everything()));
        world.drain();
        QVERIFY(world.controller->explanation()->totalBytes > 0);
        QCOMPARE(counting->sessionsAsked(), 0);
        QVERIFY(!world.controller->summarizingSource() && !world.controller->summaryText());
    }

    // "Ask Claude": shown with a usable key only, disabled while it runs, gone
    // once Claude's summary shows; the key only in the header; a failure's
    // sentence under the ladder; no key asks nothing.
    void theSummaryThroughTheKey() {
        GrowthWorld world;
        auto& controller = *world.controller;
        QVERIFY(world.explain(everything()));
        QVERIFY(!controller.ladder().value(QStringLiteral("askClaude")).toBool());
        controller.askClaude();  // no key: nothing
        QVERIFY(!controller.summarizingSource());
        QVERIFY(world.scripted.transport->sent().empty());
        world.scripted.key.setEnabled(true);
        QVERIFY(!controller.ladder().value(QStringLiteral("askClaude")).toBool());  // on, but no key stored
        world.scripted.useKey();
        world.scripted.key.setEnabled(false);
        QVERIFY(!controller.ladder().value(QStringLiteral("askClaude")).toBool());  // a key, switched off
        world.scripted.key.setEnabled(true);
        QVERIFY(controller.ladder().value(QStringLiteral("askClaude")).toBool());
        QCOMPARE(controller.ladder().value(QStringLiteral("askClaudeHelp")).toString(),
                 QString::fromStdString(AnthropicAsk::banner()));

        world.scripted.transport->reply(200, askworld::cloudReply("Mostly new music."));
        controller.askClaude();
        QCOMPARE(controller.summarizingSource(), std::optional<Source>(Source::claude));
        QVERIFY(!controller.ladder().value(QStringLiteral("askClaudeEnabled")).toBool());
        world.drain();
        QCOMPARE(controller.summaryText(),
                 std::optional<ExplainAnswerText>(ExplainAnswerText{"Mostly new music.", Source::claude}));
        QVERIFY(!controller.summarizingSource());
        QVERIFY(!controller.ladder().value(QStringLiteral("askClaude")).toBool());
        QCOMPARE(controller.summaryView().value(QStringLiteral("pill")).toString(), QStringLiteral("Claude"));
        QVERIFY(world.scripted.keyOnlyInHeader());

        QVERIFY(world.explain(everything()));
        world.scripted.transport->reply(401, R"({"error":{"message":"invalid x-api-key"}})");
        controller.askClaude();
        world.drain();
        QVERIFY(!controller.summaryText());
        QCOMPARE(controller.summaryError(),
                 std::optional<std::string>(
                     "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key."));
        QCOMPARE(controller.summaryErrorText(), QString::fromStdString(*controller.summaryError()));
    }

    // A key answer that comes back after a newer subject has loaded sets no
    // summary or error and leaves `summarizing` as it is.
    void aLateKeyAnswerIsDropped() {
        GrowthWorld world;
        auto gated = std::make_shared<GatedTransport>();
        world.scripted.useKey();
        AnswerServices services = world.scripted.services();
        services.transport = gated;
        world.controller = std::make_unique<ExplainGrowthController>(services);
        auto& controller = *world.controller;
        controller.setAppState(world.state.get());
        QVERIFY(world.explain(everything()));
        // Opened on every way out, so that the pool can drain.
        struct Opener {
            GatedTransport& gate;
            ~Opener() { gate.open(); }
        } opener{*gated};
        controller.askClaude();
        QVERIFY(gated->waitReached());
        controller.setSubject(period(1'000, 3'900'000'000));
        controller.load();
        QVERIFY(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return controller.showing();
            },
            20000));
        controller.showSummary(std::nullopt, Source::appleIntelligence, std::nullopt);
        gated->open();
        world.drain();
        QVERIFY(!controller.summaryText() && !controller.summaryError());
        QCOMPARE(controller.summarizingSource(), std::optional<Source>(Source::appleIntelligence));
    }

    // No desktop chat application connected: no hand-off button; the copy
    // button always, the prompt alone on the clipboard and the check mark
    // until the next load. The hand-off itself opens the new-chat link.
    void theHandOffAndTheCopiedPrompt() {
        GrowthWorld world;
        auto& controller = *world.controller;
        QVERIFY(world.explain(everything()));
        QVERIFY(!controller.ladder().value(QStringLiteral("handOff")).toBool());
        QVERIFY(!controller.ladder().value(QStringLiteral("copied")).toBool());
        controller.copyPrompt();
        QVERIFY(controller.ladder().value(QStringLiteral("copied")).toBool());
        QCOMPARE(world.scripted.copied.size(), std::size_t(1));
        const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
        QCOMPARE(world.scripted.copied.front().toStdString(),
                 GrowthPrompt::handoffPrompt(controller.explanation()->subject,
                                             std::string(AskIndexFixture::scanId), *zone));
        controller.handOff();
        QCOMPARE(world.scripted.opened.size(), std::size_t(1));
        QVERIFY(world.scripted.opened.front().toString().startsWith(QStringLiteral("claude://")) ||
                world.scripted.opened.front().toString().contains(QStringLiteral("claude.ai")));
        QCOMPARE(world.scripted.copied.size(), std::size_t(1));
        controller.load();
        QVERIFY(!controller.ladder().value(QStringLiteral("copied")).toBool());
        world.drain();
    }

    // For real: an event written through the disk watch's store with an
    // attribution of the scanned home's folders explains to those folders
    // and their detector rows; "Review & reclaim" opens their plan.
    void aGrowthEventOfTheScannedHome() {
        GrowthWorld world;
        const std::string home = world.index.home;
        VolumeSample sample;
        sample.volumeUUID = "V";
        sample.takenAt = dateFromSeconds(1'800'000'000);
        sample.totalBytes = 1'000'000'000'000;
        const VolumeSample stored = DiskWatchStore::insertVolumeSample(*world.index.store, sample);
        WatchEventDraft draft;
        draft.openedAt = dateFromSeconds(1'800'000'600);
        draft.baselineSampleId = *stored.id;
        draft.latestSampleId = *stored.id;
        draft.deltaBytes = 400'000;
        const auto opened = ownRead([&] {
            return DiskWatchStore::applyWatchActions(*world.index.store, {WatchAction::open(draft)}, "V",
                                                     draft.openedAt);
        });
        QCOMPARE(opened.size(), std::size_t(1));
        std::vector<GrowthAttributionRow> rows;
        for (const auto& [folder, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {".gradle", 70'000}, {".npm", 60'000}, {"Music", 300'000}}) {
            GrowthAttributionRow row;
            row.path = home + "/" + folder;
            row.deltaBytes = bytes;
            row.liveBytes = bytes;
            row.source = AttributionSource::hotFolder;
            rows.push_back(row);
        }
        DiskWatchStore::setGrowthAttribution(
            *world.index.store, opened.front().id,
            GrowthAttribution(AttributionState::complete, rows, draft.deltaBytes,
                              dateFromSeconds(1'800'000'900)));
        const GrowthEvent event =
            *ownRead([&] { return DiskWatchStore::growthEvent(*world.index.store, opened.front().id); });

        auto& controller = *world.controller;
        QVERIFY(world.explain(GrowthExplainSubject::forEvent(event)));
        QVERIFY(controller.showing());
        const auto& explanation = *controller.explanation();
        std::set<std::string> folders;
        for (const auto& item : explanation.items) folders.insert(item.path);
        QVERIFY(folders.contains(home + "/Music"));
        QVERIFY(folders.contains(home + "/.gradle"));
        QVERIFY(!explanation.reclaimable.empty());
        std::set<std::string> keys;
        for (const auto& row : explanation.reclaimable) keys.insert(row.planKey);

        controller.review();
        // Built on the worker pool: the sheet opens when it lands.
        QVERIFY(QTest::qWaitFor([&] { return world.state->activeSheet().has_value(); }, 30000));
        const auto& sheet = world.state->activeSheet();
        const auto* plan = std::get_if<ActiveSheet::Plan>(&sheet->value);
        QVERIFY(plan != nullptr);
        QVERIFY(!plan->plan.items.empty());
        for (const auto& item : plan->plan.items) {
            const std::string path = item.filePath().value_or(item.path);
            QVERIFY2(std::any_of(
                         keys.begin(), keys.end(),
                         [&](const std::string& key) { return path == key || path.starts_with(key + "/"); }),
                     path.c_str());
        }
        world.drain();
    }
};

}  // namespace velmora::test

#include "ExplainGrowthControllerTests.moc"

VELMORA_APP_TEST("ExplainGrowthController", velmora::test::ExplainGrowthControllerTests)
