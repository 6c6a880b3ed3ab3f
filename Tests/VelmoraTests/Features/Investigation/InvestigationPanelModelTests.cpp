// The folder investigation panel's model and what it draws: the texts of
// the growth pill and its help, the child rows, the age section, the chips,
// the built-in summary and the details as tables over made investigations;
// the load's states (no scan, a failed read, a folder not in the scan, a
// parent's read that finishes after the child's and is dropped); the
// on-device summary (accepted, refused and dropped, failed with its
// sentence), the key's summary through a scripted transport (the key only in
// its header, the button gone after it, a refusal and a failure that keep an
// earlier summary), the hand-off to the clipboard, and "Review & reclaim";
// and one real load of a scanned fixture home.
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/AgentAccess/ScriptedAnswerServices.hpp"
#include "Features/Ask/AskIndexFixture.hpp"
#include "Features/Investigation/InvestigationPanelModel.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "StateWorld.hpp"

namespace velmora::test {

namespace {

using View = InvestigationPanelView::Input;
// Paths below this folder shorten to the ~ form once it is passed as the view's home:
// /home/ann/Movies shows as ~/Movies in the details and in a chip's help.
const std::string home = "/home/ann";

// Counts from a fixed instant in steps of 86,400 seconds, so no expectation depends on the clock
// of the machine that runs the tests.
Date day(int days) {
    return dateFromUnix(1'718'445'600 + static_cast<std::int64_t>(days) * 86'400, 0);
}

// The plain case each test starts from: an indexed directory, read to the end, with no children,
// growth or reclaimable items. A test adds just the parts it checks, so an extra default here
// would change the facts and chips the others count.
FolderInvestigation folder(const std::string& path, std::int64_t bytes) {
    FolderInvestigation made;
    made.scanId = "scan-0123456789";
    made.path = path;
    made.isIndexed = true;
    made.isDirectory = true;
    made.totalBytes = bytes;
    made.fileCount = 1234;
    // The files read (1200) differ on purpose from the files counted (1234), so a text that takes
    // the wrong one is noticed. The last value is true for a finished pass; false gives "(stopped
    // early)".
    made.coverage = {1200, bytes, true};
    made.headline = "Mostly one folder.";
    return made;
}

// The path is put under Movies whatever folder is investigated, and the share is taken as given,
// not worked out from the bytes.
InvestigationChild investigationPanelModelChild(const std::string& name, std::int64_t bytes, bool directory,
                                                double share) {
    InvestigationChild made;
    made.path = home + "/Movies/" + name;
    made.name = name;
    made.bytes = bytes;
    made.isDirectory = directory;
    made.share = share;
    made.dominantCategory = Category::media;
    return made;
}

// A missing key gives an empty map here, and an empty list or text in the two helpers below. A
// misspelled key therefore does not fail by itself, and a check that something is empty or false
// would still pass on it.
QVariantMap mapAt(const QVariantMap& map, const char* key) {
    return map.value(QString::fromLatin1(key)).toMap();
}

QVariantList listAt(const QVariantMap& map, const char* key) {
    return map.value(QString::fromLatin1(key)).toList();
}

QString textAt(const QVariantMap& map, const char* key) {
    return map.value(QString::fromLatin1(key)).toString();
}

// A state with a current scan, and a panel over scripted services whose
// investigation of a path is given by the test.
struct PanelWorld {
    StateWorld world;
    ScriptedAnswerServices scripted;
    // Guards the two maps below, which the reads look into from pool threads. The tests fill them
    // before the open that needs them.
    std::mutex lock;
    std::map<std::string, FolderInvestigation> folders;  // by path; others throw
    // The gate is shared, so a read that has copied it can go on waiting without holding the lock.
    std::map<std::string, std::shared_ptr<QSemaphore>> held;  // a read waits here until released
    std::unique_ptr<InvestigationPanelModel> panel;

    // With scanned false the state has no current scan, which the panel must report without
    // starting a read.
    explicit PanelWorld(bool scanned = true) {
        if (scanned) world.state->setCurrentScanId(std::string("S"));
        // No model by default: Linux's own, which never runs.
        scripted.model->state = FoundationModelState::deviceNotEligible;
        // The function stands in for the real investigator and runs on the state's pool. It
        // ignores the store, the scan and the home, and finds its answer by path alone.
        panel = std::make_unique<InvestigationPanelModel>(
            scripted.services(),
            [this](IndexStore&, const std::string&, const std::string& path, const std::string&) {
                std::shared_ptr<QSemaphore> gate;
                FolderInvestigation found;
                {
                    // The lock covers the lookups and ends before the wait below. Held across the
                    // wait, it would stop the read of an inner folder while its parent's read is
                    // held, and the test of that order could not settle.
                    std::lock_guard guard(lock);
                    // A held path also needs an entry in folders: without one the read throws at
                    // once and does not wait.
                    if (auto h = held.find(path); h != held.end()) gate = h->second;
                    const auto f = folders.find(path);
                    // The panel shows this exception's text as its load error, so theLoadsStates
                    // compares the same sentence.
                    if (f == folders.end()) throw std::runtime_error("The index could not be read.");
                    found = f->second;
                }
                // The result is already copied at this point, so the gate delays when the read
                // ends, not what it returns.
                if (gate) gate->acquire();
                return found;
            });
        panel->setAppState(world.state.get());
    }
    // The order matters. Opening the gates first lets a held read finish even when a failed check
    // left the test early; the panel then goes while the state it points to still exists; and the
    // wait keeps the maps and the lock alive until the last read has left them.
    ~PanelWorld() {
        // A released permit is used up by one read, so 100 of them let through every read a test
        // could have left at a gate.
        for (auto& [path, gate] : held) gate->release(100);
        panel.reset();
        world.pool.waitForDone();
    }

    // The path goes first because load() takes no argument and reads whatever path is set.
    void open(const std::string& path) {
        panel->setPath(QString::fromStdString(path));
        panel->load();
    }
    // Waits for both the read and the summary that may follow it: leaving "loading" alone would
    // return while a summary is still being written. The wait runs the event loop, which delivers
    // the workers' results, and gives false after 30 seconds.
    bool settled() {
        return QTest::qWaitFor([&] { return panel->phase() != QLatin1String("loading") && !panel->summarizing(); },
                               30000);
    }
    QVariantMap summary() const { return mapAt(panel->view(), "summary"); }
};

}  // namespace

// Qt Test runs each private slot as a test of its own. The first four call the view's functions on
// made values, without a panel; the later ones drive a panel, and each builds its own world, so
// nothing carries over between them.
class InvestigationPanelModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theGrowthPillAndItsHelp() {
        QVERIFY(InvestigationPanelView::growthPill(std::nullopt).isEmpty());
        // Equal sizes count as no growth: 5,000 before and 5,000 now leave the pill empty, as a
        // missing comparison does.
        QVERIFY(InvestigationPanelView::growthPill(FolderGrowth{"A", day(0), 5'000, 5'000}).isEmpty());
        // 3,500,000 now less 1,000,000 before is 2,500,000 bytes, shown as +2.50 MB.
        const auto grew = InvestigationPanelView::growthPill(FolderGrowth{"A", day(0), 1'000'000, 3'500'000});
        QCOMPARE(textAt(grew, "text"), QStringLiteral("+2.50 MB"));
        QCOMPARE(textAt(grew, "symbol"), QStringLiteral("arrow.up.right"));
        // Without a date the help falls back to the words "previous scan".
        const auto shrank = InvestigationPanelView::growthPill(FolderGrowth{"A", std::nullopt, 3'500'000, 1'000'000});
        // The sign is the typographic minus, U+2212, not a hyphen, so a plain "-" would not match.
        QCOMPARE(textAt(shrank, "text"), QString::fromUtf8("\u22122.50 MB"));
        QCOMPARE(textAt(shrank, "symbol"), QStringLiteral("arrow.down.right"));
        QCOMPARE(textAt(shrank, "help"), QString::fromStdString(formatBytes(3'500'000) + " on previous scan, " +
                                                           formatBytes(1'000'000) + " now"));
        // With a date the help names it instead of "previous scan". The date's own wording is not
        // pinned, just the text before and after it.
        const auto dated = InvestigationPanelView::growthHelp(FolderGrowth{"A", day(0), 1'000'000, 3'500'000});
        QVERIFY2(dated.starts_with(formatBytes(1'000'000) + " on ") &&
                     dated.ends_with(", " + formatBytes(3'500'000) + " now") &&
                     dated.find("previous scan") == std::string::npos,
                 dated.c_str());
    }

    void childRowsTypesAgeChipsAndDetails() {
        auto investigation = folder(home + "/Movies", 10'000'000);
        // Seven children against a limit of five rows. The sizes fall by one byte each, so their
        // order is definite, and c1 is the one file among directories.
        for (int i = 0; i < 7; ++i)
            investigation.children.push_back(
                investigationPanelModelChild("c" + std::to_string(i), 1'000'000 - i, i != 1, 0.125));
        // The four families add up to the 10,000,000 bytes read, so video's 6,000,000 is exactly
        // 60%.
        investigation.typeMix = {{FileTypeFamily::video, 6'000'000, 3},
                                 {FileTypeFamily::images, 3'000'000, 9},
                                 {FileTypeFamily::archives, 600'000, 1},
                                 {FileTypeFamily::other, 400'000, 4}};
        // Replaces the finished pass with one that stopped early after 17 files; the partial flag
        // and the "Read" detail below come from it.
        investigation.coverage = {17, 10'000'000, false};
        investigation.added = AgeProfile(FileDateField::added, {{AgeBucket::last7Days, 4'000'000, 3}});
        // The investigated folder is itself the item, and the list of items inside it stays empty,
        // so one chip is expected.
        investigation.enclosing = InvestigationReclaimable{home + "/Movies", "Video cache", 10'000'000,
                                                           ReclaimSafety::confirm, ReclaimableSource::devCache,
                                                           "VLC", home + "/Movies"};
        investigation.buildProjectCount = 2;

        View input;
        input.home = home;
        input.drillable = true;
        const auto view = InvestigationPanelView::describe(investigation, input);
        // Five rows alternating full and 72 %; a file child cannot open.
        const auto rows = listAt(view, "children");
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].toMap().value(QStringLiteral("opacity")).toDouble(), 1.0);
        QCOMPARE(rows[1].toMap().value(QStringLiteral("opacity")).toDouble(), 0.72);
        QCOMPARE(textAt(rows[0].toMap(), "help"), QStringLiteral("Open in the Storage Map"));
        QVERIFY(!rows[1].toMap().value(QStringLiteral("openable")).toBool());
        // The help of a row that cannot open is its full path, not shortened to ~ although the
        // home is given.
        QCOMPARE(textAt(rows[1].toMap(), "help"), QString::fromStdString(home + "/Movies/c1"));
        QCOMPARE(textAt(rows[1].toMap(), "symbol"), QStringLiteral("doc"));
        // The share of 0.125 is 12.5% and rounds up to 13%. The bytes alone, 1,000,000 of
        // 10,000,000, would give 10%, so the text follows the given share.
        QCOMPARE(textAt(rows[0].toMap(), "shareText"), QStringLiteral("13%"));
        // Opening needs both a directory and a drillable panel: with the flag off, even the
        // directory c0 cannot open.
        input.drillable = false;
        QVERIFY(!listAt(InvestigationPanelView::describe(investigation, input), "children")[0]
                     .toMap()
                     .value(QStringLiteral("openable"))
                     .toBool());

        // Three type rows against the bytes read; the bar carries all four.
        const auto types = mapAt(view, "types");
        QCOMPARE(listAt(types, "rows").size(), 3);
        QCOMPARE(listAt(types, "segments").size(), 4);
        QCOMPARE(textAt(listAt(types, "rows")[0].toMap(), "percentText"), QStringLiteral("60%"));
        QCOMPARE(textAt(listAt(types, "rows")[1].toMap(), "color"), QStringLiteral("accentB"));
        // The help has a line per family, starting with video; the line break in the expected text
        // shows that more follows.
        QVERIFY(textAt(types, "help").startsWith(QString::fromStdString("Video " + formatBytes(6'000'000) + "\n")));

        // Only the added dates: a pill, not the control.
        QVERIFY(!mapAt(view, "age").value(QStringLiteral("control")).toBool());
        QCOMPARE(textAt(mapAt(view, "age"), "field"), QStringLiteral("added"));

        // Only the enclosing item: its chip, no byte figure.
        const auto reclaimable = mapAt(view, "reclaimable");
        QVERIFY(reclaimable.value(QStringLiteral("shown")).toBool());
        QCOMPARE(textAt(reclaimable, "bytesText"), QString());
        const auto chips = listAt(reclaimable, "chips");
        QCOMPARE(chips.size(), 1);
        QCOMPARE(textAt(chips[0].toMap(), "text"), QStringLiteral("Part of Video cache"));
        QCOMPARE(textAt(chips[0].toMap(), "help"), QStringLiteral("VLC: ~/Movies"));
        // -1 marks a chip without a byte figure, which 0 could not do because it is a possible
        // size.
        QCOMPARE(chips[0].toMap().value(QStringLiteral("bytes")).toDouble(), -1.0);

        // The partial pass in the size block and the details.
        QVERIFY(view.value(QStringLiteral("partial")).toBool());
        // Label and value are joined into one text, so each check below ties a value to its label
        // without depending on the order of the rows.
        QStringList details;
        for (const auto& row : listAt(view, "details"))
            details << textAt(row.toMap(), "label") + QStringLiteral("=") + textAt(row.toMap(), "value");
        // 17 is the count of the pass; the folder's own file count is still 1234.
        QVERIFY2(details.contains(QStringLiteral("Read=17 files (stopped early)")), qPrintable(details.join(u'|')));
        QVERIFY(details.contains(QStringLiteral("Build folders=2 projects")));
        QVERIFY(details.contains(QStringLiteral("Path=~/Movies")));
        // The scan's identifier is cut to its first eight characters: scan-0123456789 becomes
        // scan-012.
        QVERIFY(details.contains(QStringLiteral("Scan=scan-012")));
        QVERIFY(details.contains(QStringLiteral("Method=Scan index; tiers from Velmora detectors")));
    }

    // A chip per source and tier; its help counts the items it holds.
    void reclaimableChipsCountTheirItems() {
        auto investigation = folder(home + "/Projects", 9'000'000);
        // The source and the owner are the same for every item made here, so the tier alone
        // decides how they are grouped.
        const auto item = [](const std::string& name, std::int64_t bytes, ReclaimSafety tier) {
            return InvestigationReclaimable{home + "/Projects/" + name, name, bytes, tier,
                                            ReclaimableSource::devCache, "npm", home + "/Projects/" + name};
        };
        // Two confirm items and one auto item give two chips, and cover both the plural "2 items"
        // and the singular "1 item".
        investigation.reclaimable = {item("a", 4'000'000, ReclaimSafety::confirm),
                                     item("b", 3'000'000, ReclaimSafety::confirm),
                                     item("c", 1'000'000, ReclaimSafety::auto_)};
        View input;
        input.home = home;
        const auto chips = listAt(mapAt(InvestigationPanelView::describe(investigation, input), "reclaimable"), "chips");
        QCOMPARE(chips.size(), 2);
        QCOMPARE(textAt(chips[0].toMap(), "help"), QStringLiteral("2 items, confirm tier"));
        QCOMPARE(textAt(chips[1].toMap(), "help"), QStringLiteral("1 item, auto tier"));
    }

    void theBuiltInText() {
        // No facts (no bytes): the headline; one fact alone; two joined.
        QCOMPARE(InvestigationPanelView::builtInText(folder(home + "/E", 0), home), std::string("Mostly one folder."));
        auto one = folder(home + "/Movies", 10'000'000);
        one.children = {investigationPanelModelChild("big", 8'000'000, true, 0.8)};
        // The expected text is taken from the prompt's own facts, so the built-in summary and the
        // prompt cannot drift apart, while the wording of a fact may change without touching this
        // test.
        const auto facts = InvestigationPrompt::facts(one, home);
        QCOMPARE(facts.size(), std::size_t(1));
        QCOMPARE(InvestigationPanelView::builtInText(one, home), facts[0]);
        // The growth from 1,000,000 to 10,000,000 bytes adds the second fact, so the joining can
        // be checked.
        one.growth = FolderGrowth{"A", day(0), 1'000'000, 10'000'000};
        const auto two = InvestigationPrompt::facts(one, home);
        QCOMPARE(two.size(), std::size_t(2));
        QCOMPARE(InvestigationPanelView::builtInText(one, home), two[0] + " \u00b7 " + two[1]);
    }

    void theLoadsStates() {
        {
            PanelWorld unscanned(false);
            unscanned.open(home + "/Movies");
            // Checked right after open, with no wait: a load without a scan has to fail before it
            // returns.
            QCOMPARE(unscanned.panel->phase(), QStringLiteral("failed"));
            QCOMPARE(unscanned.panel->loadError(), QStringLiteral("No scan loaded."));
        }
        PanelWorld w;
        // This path has no entry in folders, so the scripted read throws.
        w.open(home + "/Gone");
        QVERIFY(w.settled());
        QCOMPARE(w.panel->phase(), QStringLiteral("failed"));
        QCOMPARE(w.panel->loadError(), QStringLiteral("The index could not be read."));
        // The name comes from the path, so a failed load still has its title.
        QCOMPARE(w.panel->name(), QStringLiteral("Gone"));

        auto missing = folder(home + "/Elsewhere", 0);
        // The read itself succeeds here; the flag alone separates "not in the scan" from a
        // failure.
        missing.isIndexed = false;
        w.folders[missing.path] = missing;
        // The model has to be available, or the check for no records below would pass merely
        // because it cannot run.
        w.scripted.model->state = FoundationModelState::available;
        w.open(missing.path);
        QVERIFY(w.settled());
        QCOMPARE(w.panel->phase(), QStringLiteral("notIndexed"));
        QVERIFY(w.scripted.model->records().empty());  // no summary started

        // The root has no last path component, so its whole path serves as the name.
        w.open("/");
        QCOMPARE(w.panel->name(), QStringLiteral("/"));
    }

    void aParentsReadThatEndsLastIsDropped() {
        PanelWorld w;
        const auto parent = folder(home + "/Movies", 10'000'000);
        const auto inner = folder(home + "/Movies/c0", 1'000'000);
        w.folders = {{parent.path, parent}, {inner.path, inner}};
        auto gate = std::make_shared<QSemaphore>();
        // Set before the parent is opened, because the read picks up its gate when it starts. The
        // held read keeps its pool thread, so the inner read needs another one.
        w.held[parent.path] = gate;
        w.open(parent.path);
        w.open(inner.path);  // drilled while the parent still reads
        QVERIFY(w.settled());
        QCOMPARE(w.panel->investigation()->path, inner.path);
        // The parent's read ends here, after the inner folder is already shown.
        gate->release();
        w.world.pool.waitForDone();
        // Delivers what the finished read queued for the main thread. Without it the next check
        // would pass just because the late result had not arrived yet.
        QCoreApplication::processEvents();
        QCOMPARE(w.panel->investigation()->path, inner.path);
        QCOMPARE(w.panel->phase(), QStringLiteral("loaded"));
    }

    void theOnDeviceSummary() {
        PanelWorld w;
        auto movies = folder(home + "/Movies", 10'000'000);
        movies.children = {investigationPanelModelChild("big", 8'000'000, true, 0.8)};
        w.folders[movies.path] = movies;
        // Set before the load, since the load starts the on-device summary on its own once the
        // folder is read.
        w.scripted.model->state = FoundationModelState::available;
        w.scripted.useKey();

        // The scripted model returns this as its structured answer; the panel takes the text under
        // "summary".
        w.scripted.model->structure = nlohmann::json{{"summary", "Mostly video from one trip."}};
        w.open(movies.path);
        QVERIFY(w.settled());
        QCOMPARE(w.panel->summary()->text, std::string("Mostly video from one trip."));
        QCOMPARE(textAt(mapAt(w.summary(), "pill"), "text"), QStringLiteral("An on-device model"));
        // The key's button stays after an on-device summary.
        QVERIFY(mapAt(w.summary(), "claude").value(QStringLiteral("shown")).toBool());

        // A text that calls something deletable is dropped without a word.
        w.scripted.model->structure = nlohmann::json{{"summary", "It is safe to delete."}};
        // Loading the same path again drops the accepted summary, so what is checked next comes
        // from the second answer alone.
        w.panel->load();
        QVERIFY(w.settled());
        QVERIFY(!w.panel->summary());
        QVERIFY(!w.panel->summaryError());
        QCOMPARE(textAt(w.summary(), "text"), QString::fromStdString(InvestigationPanelView::builtInText(movies, "")));
        QCOMPARE(textAt(mapAt(w.summary(), "pill"), "text"), QStringLiteral("Built-in"));

        // A failure shows its sentence under the built-in text.
        w.scripted.model->structureError =
            std::make_exception_ptr(OnDeviceModelError("blocked", OnDeviceModelError::Kind::guardrail));
        w.panel->load();
        QVERIFY(w.settled());
        // The sentence follows from the error's kind; the raw text "blocked" is not what the user
        // sees.
        QCOMPARE(*w.panel->summaryError(), std::string("Blocked by the on-device model's safety rules. Try plainer words."));
        QVERIFY(!w.panel->summary());
    }

    void theKeysSummary() {
        PanelWorld w;
        const auto movies = folder(home + "/Movies", 10'000'000);
        w.folders[movies.path] = movies;
        w.open(movies.path);
        QVERIFY(w.settled());
        // No key and no client: only the source pill.
        QVERIFY(!mapAt(w.summary(), "claude").value(QStringLiteral("shown")).toBool());
        QVERIFY(listAt(w.summary(), "clients").isEmpty());
        // Without a key the call must do nothing, even if something other than the button reaches
        // it.
        w.panel->summarizeWithClaude();
        QVERIFY(w.scripted.transport->sent().empty());

        w.scripted.useKey();
        // The reply is queued before the call, so the transport has an answer ready when the
        // request goes out.
        w.scripted.transport->reply(200, askworld::cloudReply("Video from one trip."));
        w.panel->summarizeWithClaude();
        // Looked at before the event loop runs again, while the request is still under way; the
        // button must be disabled for that time.
        QVERIFY(w.panel->summarizing() == InvestigationSummarySource::claude);
        QVERIFY(!mapAt(w.summary(), "claude").value(QStringLiteral("enabled")).toBool());
        QVERIFY(w.settled());
        QCOMPARE(w.panel->summary()->text, std::string("Video from one trip."));
        QCOMPARE(textAt(mapAt(w.summary(), "pill"), "text"), QStringLiteral("Claude"));
        // Unlike after an on-device summary, the button goes away once the key's own summary is
        // shown.
        QVERIFY(!mapAt(w.summary(), "claude").value(QStringLiteral("shown")).toBool());
        QVERIFY(w.scripted.keyOnlyInHeader());
        const auto body = nlohmann::json::parse(w.scripted.transport->sent()[0].body);
        // The default of 0 turns a missing field into a failed comparison instead of an exception.
        QCOMPARE(body.value("max_tokens", 0), 300);
        QCOMPARE(body.value("model", std::string()), std::string(AnthropicAsk::defaultModel));

        // The next load clears it; a refused reply and a failure keep an earlier summary.
        w.panel->load();
        QVERIFY(w.settled());
        QVERIFY(!w.panel->summary());
        // Puts an earlier summary in place directly, without a model, so the two unsuccessful
        // requests below have something to keep.
        w.panel->showSummary(InvestigationPanelView::Summary{"Earlier.", InvestigationSummarySource::appleIntelligence},
                             std::nullopt, std::nullopt);
        // The request succeeds with status 200; it is the text, which speaks of deleting, that
        // gets refused.
        w.scripted.transport->reply(200, askworld::cloudReply("You can delete all of it."));
        w.panel->summarizeWithClaude();
        QVERIFY(w.settled());
        QCOMPARE(*w.panel->summaryError(), std::string("The model declined this question."));
        QCOMPARE(w.panel->summary()->text, std::string("Earlier."));
        w.scripted.transport->reply(401, R"({"error":{"message":"invalid x-api-key"}})");
        w.panel->summarizeWithClaude();
        QVERIFY(w.settled());
        // The sentence shown for a failed request must not contain the key.
        QVERIFY(w.panel->summaryError()->find(ScriptedAnswerServices::apiKey) == std::string::npos);
        QCOMPARE(w.panel->summary()->text, std::string("Earlier."));
    }

    void handOffAndReview() {
        PanelWorld w;
        const auto movies = folder(home + "/Movies", 10'000'000);
        w.folders[movies.path] = movies;
        w.open(movies.path);
        QVERIFY(w.settled());
        TempDir apps;
        const auto desktopFile = apps.path() / "code.desktop";
        // The %F field stands for files to open. The hand-off passes none, so the started command
        // is expected to be the program alone.
        writeFile(desktopFile, "[Desktop Entry]\nType=Application\nName=Code\nExec=/usr/bin/code %F\n");
        w.scripted.applications[AgentClientID::vscode] = desktopFile;
        w.panel->handOff(QStringLiteral("vscode"));
        QCOMPARE(w.scripted.copied,
                 (std::vector<QString>{QString::fromStdString(InvestigationPrompt::handoffPrompt(
                     movies.path, w.world.state->home()))}));
        QCOMPARE(w.scripted.launcher->started, (std::vector<std::vector<std::string>>{{"/usr/bin/code"}}));
        // An unknown client is ignored: the clipboard still holds just the one earlier prompt.
        w.panel->handOff(QStringLiteral("nobody"));
        QCOMPARE(w.scripted.copied.size(), std::size_t(1));
        // The desktop chat application gets its new-chat link, nothing copied.
        w.panel->handOff(QStringLiteral("claudeDesktop"));
        QCOMPARE(w.scripted.opened.size(), std::size_t(1));
        QCOMPARE(w.scripted.copied.size(), std::size_t(1));

        // Nothing to plan: the host closes, and no sheet opens.
        QSignalSpy closing(w.panel.get(), &InvestigationPanelModel::closeRequested);
        // The folder has no reclaimable items, so the review has nothing to put in a plan.
        w.panel->review();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!w.world.state->activeSheet().has_value());
    }

    // The one test here that runs the real investigator over a real index, so it checks that the
    // two fit together rather than exact figures.
    void aRealLoadOfAScannedHome() {
        AskIndexFixture index;
        TempDefaults defaults;
        QThreadPool pool;
        AppStateEnvironment environment{defaults.defaults(), index.home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(index.store, std::move(environment));
        // Has to be the fixture's own scan, since the real investigator looks the folder up in the
        // store by it.
        state.setCurrentScanId(std::string(AskIndexFixture::scanId));
        ScriptedAnswerServices scripted;
        scripted.model->state = FoundationModelState::deviceNotEligible;
        {
            InvestigationPanelModel panel(scripted.services(), [](IndexStore& store, const std::string& scan,
                                                                  const std::string& path, const std::string& h) {
                // The fixed day is passed in place of the current time, so the result does not
                // change with the date of the run.
                return FolderInvestigator::investigateFolder(store, scan, path, 8, h, day(0), 6.0);
            });
            panel.setAppState(&state);
            panel.setPath(QString::fromStdString(index.home + "/Downloads"));
            panel.load();
            QVERIFY(QTest::qWaitFor([&] { return panel.phase() != QLatin1String("loading"); }, 30000));
            QCOMPARE(panel.phase(), QStringLiteral("loaded"));
            const auto view = panel.view();
            QCOMPARE(textAt(view, "name"), QStringLiteral("Downloads"));
            QVERIFY(!listAt(view, "children").isEmpty());
            QVERIFY(scripted.model->records().empty());  // Linux's own model: no session
        }
        // The panel is gone by now, but a read may still use the store. Waiting here ends it while
        // the state and the index exist; the pool's own destructor would wait too, but after the
        // state, declared later, is destroyed.
        pool.waitForDone();
    }
};

}  // namespace velmora::test

// Registers the class under the suite's name. The macro stands outside the namespace, so the type
// is written in full.
VELMORA_APP_TEST("InvestigationPanelModel", velmora::test::InvestigationPanelModelTests)

#include "InvestigationPanelModelTests.moc"
