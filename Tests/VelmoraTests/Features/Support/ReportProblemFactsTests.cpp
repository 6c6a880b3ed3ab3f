// What a new report gathers: over a state (its index, its scans' count and
// newest date, the last 20 log lines as "HH:mm:ss detail"), and without one
// (no scans, no log, the default index); and the controller's forms keep the
// text gathered when they were made.
#include <chrono>
#include <memory>
#include <sstream>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuildVersion.hpp"
#include "Features/Support/ReportProblemFacts.hpp"
#include "Features/Support/SupportController.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "State/LiveScanProgress.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

// The tests compare these dates with one another, so small numbers such as 100 and 500 do as well
// as real times.
Date at(long long seconds) {
    return Date{std::chrono::seconds{seconds}};
}

// Either date may be missing, which is what the newest-scan cases vary; the id only keeps the
// scans apart.
ScanSummary scan(int id, std::optional<Date> created, std::optional<Date> completed) {
    ScanSummary summary;
    summary.scanId = "scan-" + std::to_string(id);
    summary.createdAt = created;
    summary.completedAt = completed;
    return summary;
}

// The value on the diagnostics line with this label, "" without the line.
std::string valueOf(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The space after the label stops "Scan" from matching a "Scans" line. The padding after
        // it is skipped, so a label followed by several spaces and "2" gives "2". The first
        // matching line wins.
        if (line.starts_with(label + " ")) return line.substr(line.find_first_not_of(' ', label.size()));
    }
    return {};
}

// A state over a temporary index in a temporary home.
struct StateWorld {
    // The order of these members matters. The store's path needs the folder, and the state is
    // given the pool and the defaults; as members are destroyed in reverse, the state goes first,
    // while what it was given still exists.
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;

    StateWorld() {
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool, {}};
        // A fixed set of volumes, set before the environment is moved into the state.
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }
    // The destructor's body runs before any member is destroyed, so work still on the pool
    // finishes while the state and the store are alive.
    ~StateWorld() { pool.waitForDone(); }
};

}  // namespace

class ReportProblemFactsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A scan counts by its completion date, or by its creation date if it never completed. In
    // "completion wins" the first scan gives 500 and the second 400, although the second was
    // created later; in the next case a creation at 900 beats a completion at 200.
    void theNewestScanTakesCompletionElseCreation() {
        const struct {
            const char* name;
            std::vector<ScanSummary> scans;
            std::optional<Date> newest;
        } cases[] = {
            {"none", {}, std::nullopt},
            {"completion wins", {scan(1, at(100), at(500)), scan(2, at(300), at(400))}, at(500)},
            {"creation without completion",
             {scan(1, at(100), at(200)), scan(2, at(900), std::nullopt)},
             at(900)},
            {"neither is skipped",
             {scan(1, std::nullopt, std::nullopt), scan(2, at(50), std::nullopt)},
             at(50)},
            {"only undated", {scan(1, std::nullopt, std::nullopt)}, std::nullopt},
        };
        for (const auto& c : cases) {
            // The case's name is the failure message, since all the cases share this one line.
            QVERIFY2(ReportProblemFacts::newestScan(c.scans) == c.newest, c.name);
        }
    }

    void theLogGivesItsLastTwentyLinesWithTheirTime() {
        std::vector<ScanLogEntry> log;
        for (int i = 0; i < 25; ++i) {
            ScanLogEntry entry;
            // Entries one second apart, numbered in the order they are added, so the detail shows
            // which of them were kept.
            entry.timestamp = at(1'700'000'000 + i);
            entry.detail = "step " + std::to_string(i);
            log.push_back(entry);
        }
        const auto lines = ReportProblemFacts::logLines(log);
        QCOMPARE(lines.size(), std::size_t{20});
        // Checks the form of the time and not its value, so the test makes no assumption about the
        // time zone.
        const QRegularExpression timed(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9] step [0-9]+$"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QVERIFY2(timed.match(QString::fromStdString(lines[i])).hasMatch(), lines[i].c_str());
            QVERIFY(lines[i].ends_with(" step " + std::to_string(i + 5)));
        }
        // A log shorter than the limit is given whole, and an empty one gives no lines.
        log.resize(3);
        QCOMPARE(ReportProblemFacts::logLines(log).size(), std::size_t{3});
        QVERIFY(ReportProblemFacts::logLines({}).empty());
    }

    void withoutAStateThereAreNoScansAndTheDefaultIndex() {
        // The default index lives in the home folder: a temporary one, put back after.
        TempDir home;
        const QByteArray realHome = qgetenv("HOME");
        // This has to happen before the facts are gathered, because the default index path depends
        // on the home folder.
        qputenv("HOME", QByteArray::fromStdString(home.path().string()));
        // A failed check returns from the function early, and the guard puts HOME back even then.
        // It is declared after the temporary folder, so it runs before that folder is removed.
        const auto restore = qScopeGuard([&] { qputenv("HOME", realHome); });
        const ReportProblemFacts facts = ReportProblemFacts::live(nullptr);
        // No value is different from an empty list: it is reported as "unknown" below, where a
        // known list gives its count.
        QVERIFY(!facts.scans.has_value());
        QVERIFY(facts.log.empty());
        QCOMPARE(facts.indexPath, VelmoraPaths::defaultDatabaseURL());
        // No build number on Linux: the build's own kind (this build's type).
        QCOMPARE(facts.app.build, std::string(BuildVersion::kind));
        QCOMPARE(valueOf(facts.gathered().diagnostics, "App"),
                 "Velmora " + facts.app.version + " (" + std::string(BuildVersion::kind) + ")");
        QVERIFY(!facts.app.version.empty() && !facts.app.macos.empty() && !facts.app.arch.empty());
        const std::string text = facts.gathered().diagnostics;
        QCOMPARE(valueOf(text, "Scans"), std::string("unknown"));
        QCOMPARE(valueOf(text, "Newest scan"), std::string("none"));
        // Without log lines the section's heading is left out too.
        QVERIFY(text.find("Scan log") == std::string::npos);
    }

    void aStateGivesItsIndexScansAndLog() {
        StateWorld world;
        world.state->setScans({scan(1, at(100), at(200)), scan(2, at(300), std::nullopt)});
        for (int i = 0; i < 25; ++i) {
            ScanLogEntry entry;
            entry.timestamp = at(1'700'000'000 + i);
            entry.detail = "line " + std::to_string(i);
            world.state->liveScan().appendLog(entry);
        }
        // Reads the scans and the log set above, so both have to be in place before this call.
        const ReportProblemFacts facts = ReportProblemFacts::live(world.state.get());
        QCOMPARE(facts.indexPath, world.dir.path() / "index.sqlite");
        QVERIFY(facts.scans.has_value());
        QCOMPARE(facts.scans->size(), std::size_t{2});
        const std::string text = facts.gathered().diagnostics;
        QVERIFY2(text.find("Scan log (last 20 lines)") != std::string::npos, text.c_str());
        QVERIFY(text.find("line 4") == std::string::npos);
        QVERIFY(text.find("line 5") != std::string::npos && text.find("line 24") != std::string::npos);
        QCOMPARE(valueOf(text, "Scans"), std::string("2"));
        // valueOf gives an empty text when the line is missing, so that is ruled out along with
        // "unknown".
        QVERIFY(valueOf(text, "Index") != "unknown" && !valueOf(text, "Index").empty());
        // The second scan has no completion, so its creation date is enough for a newest scan.
        QVERIFY(valueOf(text, "Newest scan") != "none");
    }

    void aFormKeepsTheTextGatheredWhenItWasMade() {
        StateWorld world;
        int gathers = 0;
        VelmoraAppState* seen = nullptr;
        // The second callback drops the job it is handed, so no report is sent in this test. The
        // last one replaces the real gathering and numbers its texts, so a text tells which
        // gathering it came from.
        SupportController controller(
            [](const SupportReport&, std::stop_token) { return std::string("T"); },
            [](std::function<void(std::stop_token)>) {}, QStringLiteral("help@example.org"), nullptr,
            [&](VelmoraAppState* state) {
                ++gathers;
                seen = state;
                return ReportProblemModel::Gathered{{}, "gathered " + std::to_string(gathers)};
            });
        controller.preparePage(world.state.get());
        QCOMPARE(seen, world.state.get());
        auto* model = controller.pageModel();
        // A subject makes the form count as touched, which is what protects it from being gathered
        // again.
        model->setSubject(QStringLiteral("Scan stops"));
        model->setIncludeDiagnostics(true);
        // The state changes between the two visits, yet the form must still hold the text from the
        // first: same model, one gathering, "gathered 1".
        world.state->setScans({scan(1, at(100), at(200))});
        controller.preparePage(world.state.get());
        QCOMPARE(controller.pageModel(), model);
        QCOMPARE(gathers, 1);
        QCOMPARE(model->report().diagnostics, std::optional<std::string>("gathered 1"));
        // An untouched form is gathered again each time the page shows.
        model->setSubject(QString());
        // Clearing the subject is enough to make the form untouched again, even though the
        // diagnostics are still switched on.
        controller.preparePage(world.state.get());
        QCOMPARE(gathers, 2);
        // The model is asked for afresh instead of using the earlier pointer, so the check doesn't
        // depend on the form being the same object.
        QCOMPARE(controller.pageModel()->diagnostics(), QStringLiteral("gathered 2"));
    }

    void theCommandsUseThePageOnceTheIndexIsOpen() {
        StateWorld world;
        SupportController controller([](const SupportReport&, std::stop_token) { return std::string("T"); },
                                     [](std::function<void(std::stop_token)>) {},
                                     QStringLiteral("help@example.org"));
        controller.present(QStringLiteral("bug"), world.state.get());
        // With a state present the command fills the page's form, and the controller's separate
        // model stays null.
        QVERIFY(controller.model() == nullptr);
        QCOMPARE(world.state->selectedTab(), AppTab::support);
        QCOMPARE(controller.pageModel()->category(), QStringLiteral("bug"));
        // "Send Feedback…" switches an untouched Bug form.
        world.state->setSelectedTab(AppTab::overview);
        // The tab was moved away just before, so the check on the tab below shows that this call
        // brings the page back.
        controller.present(QStringLiteral("feedback"), world.state.get());
        QCOMPARE(controller.pageModel()->category(), QStringLiteral("feedback"));
        QCOMPARE(world.state->selectedTab(), AppTab::support);
        // A half-filled form keeps its category.
        auto* written = controller.pageModel();
        written->setMessage(QStringLiteral("An idea"));
        // The message alone makes the form half-filled: asking for a bug report keeps the same
        // model and leaves its category at feedback.
        controller.present(QStringLiteral("bug"), world.state.get());
        QCOMPARE(controller.pageModel(), written);
        QCOMPARE(written->category(), QStringLiteral("feedback"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ReportProblemFacts", velmora::test::ReportProblemFactsTests)

#include "ReportProblemFactsTests.moc"
