// The runner's rules with a scripted command dispatch, existence test, walk
// and protection list: statuses, reasons, edits, the index update and retry.
#include <gtest/gtest.h>

#include <set>

#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "RunnerFixture.hpp"
#include "Trash/FolderTrashClient.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Status = ReclaimItemOutcome::Status;
using Edit = ReclaimIndexEdit;

// Index rows, plans and outcomes all carry this one scan id, and the scripted walk checks that it
// is asked for the same.
constexpr const char* kScan = "scan-1";

// Without a command the item is a Trash move. The label is the last path component, so /w/a is
// named a; for a path without a slash, npos + 1 wraps to 0 and the whole text is used.
ReclaimPlanItem runnerItem(const std::string& path, std::int64_t size = 100,
                           CleanCommand command = CleanCommand::removeDirectory()) {
    return {ReclaimPlanItem::fileURL(path), size, ReclaimSafety::confirm, std::move(command),
            ReclaimSource::path(path.substr(path.rfind('/') + 1))};
}

// The URL is not a file URL, so the existence test does not apply to it. Docker items run even
// when a test never lists them as present.
ReclaimPlanItem dockerItem(std::int64_t size = 500) {
    return {"docker://local/images", size, ReclaimSafety::confirm,
            CleanCommand::shellCommand("docker", {"image", "prune", "-f"}),
            ReclaimSource::devCache("Docker")};
}

// A command like this leaves its folder behind and reports no figure, so an item that uses it
// stays unmeasured until the index update.
CleanCommand tool() {
    return CleanCommand::shellCommand("fake-tool", {"clean"});
}

// The id is fixed so that tests can compare it literally with the ids a retry adds. gone holds
// items already missing at planning time, held those that were protected then.
ReclaimPlan runnerPlanOf(std::vector<ReclaimPlanItem> items, std::vector<ReclaimPlanItem> gone = {},
                         std::vector<ProtectedPlanItem> held = {}) {
    return {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
            kScan,
            {},
            std::move(items),
            std::move(gone),
            std::move(held)};
}

ScanRecord record(const std::string& path, std::int64_t alloc, bool folder = false) {
    ScanRecord r;
    r.path = path;
    r.allocSize = alloc;
    r.size = alloc;
    r.isDirectory = folder;
    r.isRegularFile = !folder;
    r.linkCount = 1;
    r.scanId = kScan;
    // Two bytes made from the path length and the size give the seeded rows different identifiers:
    // /w/a with 100 gets {4, 100}, /w/b with 200 gets {4, 200}.
    r.fileResourceIdentifier = {static_cast<std::uint8_t>(path.size()),
                                static_cast<std::uint8_t>(alloc & 0xff)};
    return r;
}

// A runner over a small index whose disk is only what the fakes say.
struct Scripted {
    // Members are built in the order they are declared and destroyed in reverse. The folder has to
    // come before the store inside it, the store before the undo log, and the sink before the
    // logger.
    test::TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    std::shared_ptr<SQLiteUndoLogStore> undoLog = std::make_shared<SQLiteUndoLogStore>(store);
    std::set<std::string> present;  // paths the existence test finds
    // Errors or results by item URL; anything else: a Trash move of a file
    // item (it leaves `present`), a successful exit otherwise.
    std::map<std::string, std::function<CleanCommandResult()>> behaviour;
    std::vector<std::string> executed;
    // The runner reads the list through a callback, so a test can change it between two calls on
    // the same runner.
    ProtectionList protection;
    // When no function is set, each walk returns nothing and the items concerned stay unmeasured.
    std::function<std::optional<ReclaimRunner::Walked>(const std::string&, std::stop_token)> walk;
    std::vector<std::string> walked;
    std::shared_ptr<test::RecordingLog> sink = std::make_shared<test::RecordingLog>();
    Logger log{"test", "core.scan", sink};
    int newIds = 0;

    // The two files below /w/tool add up to 300 + 400 = 700, the size that the tool items of the
    // index tests are planned with.
    Scripted() {
        ScanSummaryStore::writeScanMetadata(store, kScan, Date(), {"/w"});
        ScanRecordStore::write(
            store, {record("/w", 0, true), record("/w/a", 100), record("/w/b", 200),
                    record("/w/tool", 0, true), record("/w/tool/x", 300), record("/w/tool/y", 400)});
    }

    // The callbacks hold a pointer to this object, so it has to outlive the runner. They read
    // present, protection and walk at the time of the call, which lets tests alter these after the
    // runner is made.
    std::unique_ptr<ReclaimRunner> runner(double budget = 20) {
        ReclaimRunner::Options options;
        options.measureBudget = budget;
        options.fileExists = [this](const std::string& path) { return present.contains(path); };
        options.protection = [this] { return protection; };
        options.walk = [this](const std::string& scanId, const std::string& url, std::stop_token stop) {
            EXPECT_EQ(scanId, kScan);
            walked.push_back(url);
            return walk ? walk(url, stop) : std::nullopt;
        };
        options.newPlanId = [this] { return "RETRY-" + std::to_string(++newIds); };
        options.log = &log;
        auto execute = [this](const CleanCommand& command, const std::string& url) -> CleanCommandResult {
            executed.push_back(url);
            // A scripted answer goes before the default and does not touch present. A test that
            // wants the path to disappear as well has to remove it itself.
            if (const auto found = behaviour.find(url); found != behaviour.end()) return found->second();
            // An empty plan item is borrowed here for its conversion from URL to path, which gives
            // no path for a docker URL.
            ReclaimPlanItem probe;
            probe.path = url;
            const auto path = probe.filePath();
            if (command.kind != CleanCommand::Kind::removeDirectory || !path) {
                return CleanCommandResult::shellExited(0);
            }
            // erase returns 0 for a path that is not there, which is turned into the error of a
            // missing file. A second move of the same path therefore fails as it would on a disk.
            if (!present.erase(*path)) throw TrashError::fileMissing(*path);
            // The last component is taken with its slash, so /w/a ends up at /t/Trash/files/a.
            return CleanCommandResult::trashed(*path, "/t/Trash/files" + path->substr(path->rfind('/')));
        };
        return std::make_unique<ReclaimRunner>(store, execute, std::make_shared<FolderTrashClient>("/t"),
                                               undoLog, std::move(options));
    }
};

TEST(ReclaimRunnerRules, PlainReasonTakesTheFirstNonEmptyLine) {
    // A line is chosen first and trimmed afterwards. Three spaces before a line break count as a
    // non-empty line and become an empty reason, while text made of nothing but line breaks is
    // returned unchanged. The UTF-8 forms of U+2028 and U+0085 end a line too.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Could not move /a to Trash.", "Could not move /a to Trash."},
        {"first\nsecond", "first"},
        {"\n\r\n  \t spaced out \t\nnext", "spaced out"},
        {"\r\nwindows\r\nlines", "windows"},
        {"unicode\xE2\x80\xA8separated", "unicode"},
        {"next\xC2\x85line", "next"},
        {"\f\vform", "form"},
        {"   \nafter blanks", ""},
        {"\n\n\r", "\n\n\r"},
        {"", ""},
    };
    for (const auto& [text, reason] : cases) EXPECT_EQ(ReclaimRunner::plainReason(text), reason) << text;
}

TEST(ReclaimRunnerRules, ResolvedPathsAndEditsForVanishedItems) {
    test::TempDir dir;
    fs::create_directories(dir / "real/inner");
    fs::create_directory_symlink(dir / "real", dir / "short");
    // The temporary folder may itself be reached through a link, so the expected paths are built
    // from its canonical form.
    const std::string real = fs::canonical(dir / "real").string();

    // An existing path is resolved in full. If just the last part is missing, its parent is
    // resolved and the name put back, so short/gone becomes real/gone; if the parent is missing
    // too, the path stays as it was.
    EXPECT_EQ(ReclaimRunner::resolvedPath((dir / "short/inner").string()), real + "/inner");
    EXPECT_EQ(ReclaimRunner::resolvedPath((dir / "short/gone").string()), real + "/gone");
    EXPECT_EQ(ReclaimRunner::resolvedPath((dir / "nowhere/gone").string()), (dir / "nowhere/gone").string());
    EXPECT_EQ(ReclaimRunner::resolvedPath("/gone-at-the-root"), "/gone-at-the-root");

    // A path that is already resolved gives one edit. The linked spelling below gives two, the
    // resolved path first, so that rows under either spelling are removed.
    EXPECT_EQ(ReclaimRunner::removedEdits(runnerItem(real + "/gone")),
              std::vector<Edit>{Edit::removed(real + "/gone")});
    EXPECT_EQ(
        ReclaimRunner::removedEdits(runnerItem((dir / "short/gone").string())),
        (std::vector<Edit>{Edit::removed(real + "/gone"), Edit::removed((dir / "short/gone").string())}));
    // Docker's images have no file rows in the index, so the edit concerns their entry in the list
    // alone.
    EXPECT_EQ(ReclaimRunner::removedEdits(dockerItem()),
              std::vector<Edit>{Edit::listOnly("docker://local/images")});

    // The mode decides, not the kind of command: a duplicate that simply goes to the Trash is no
    // swap.
    EXPECT_TRUE(
        ReclaimRunner::isCloneSwap(runnerItem("/a", 1, CleanCommand::duplicate("/k", DuplicateMode::clone))));
    EXPECT_FALSE(
        ReclaimRunner::isCloneSwap(runnerItem("/a", 1, CleanCommand::duplicate("/k", DuplicateMode::trash))));
    EXPECT_FALSE(ReclaimRunner::isCloneSwap(runnerItem("/a")));
}

TEST(ReclaimRunnerRules, AnEmptyPlanRunsNothing) {
    Scripted s;
    // Nothing may be recorded for an empty plan, neither an undo row nor a registration that would
    // later hold up a compaction of the index.
    const auto outcome = s.runner()->execute(runnerPlanOf({}));
    EXPECT_EQ(outcome, ReclaimOutcome(kScan, {}));
    EXPECT_TRUE(s.executed.empty());
    EXPECT_TRUE(s.undoLog->recent(10).empty());
    EXPECT_TRUE(outcome.onlyTrash());
    EXPECT_FALSE(outcome.isPartial());
    EXPECT_FALSE(IndexActivity::blocker(s.store.databasePath()));
}

TEST(ReclaimRunnerRules, VanishedItemsFollowTheOnesGoneBeforePlanning) {
    Scripted s;
    // present is empty, so both planned items are found missing at run time. They are listed after
    // the one that was gone at planning, and all three get an edit that removes their rows.
    const auto outcome = s.runner()->execute(
        runnerPlanOf({runnerItem("/w/a"), runnerItem("/w/b")}, {runnerItem("/w/earlier")}));
    ASSERT_EQ(outcome.items.size(), 3u);
    EXPECT_EQ(outcome.items[0].item.path, ReclaimPlanItem::fileURL("/w/earlier"));
    EXPECT_EQ(outcome.items[1].item.path, ReclaimPlanItem::fileURL("/w/a"));
    EXPECT_EQ(outcome.items[2].item.path, ReclaimPlanItem::fileURL("/w/b"));
    for (const auto& entry : outcome.items) EXPECT_EQ(entry.status, Status::alreadyGone());
    EXPECT_EQ(outcome.pendingEdits,
              (std::vector<Edit>{Edit::removed("/w/earlier"), Edit::removed("/w/a"), Edit::removed("/w/b")}));
    // No item reached the engine, so the plan left no undo row and its id is not listed.
    EXPECT_TRUE(outcome.planIds.empty());
    EXPECT_EQ(outcome.plannedBytes(), 0);
    EXPECT_EQ(outcome.freedBytes(), 0);
    EXPECT_TRUE(s.executed.empty());
}

TEST(ReclaimRunnerRules, StatusOfEveryKindOfRunItem) {
    Scripted s;
    // /w/gone is left out on purpose, so the check before the run finds it missing. /w/moved-away
    // is listed, so it passes that check and goes missing in the move.
    s.present = {"/w/a", "/w/b", "/w/tool", "/w/clone", "/w/two", "/w/moved-away"};
    s.protection.add("/w/b", ProtectionKind::protected_, {}, "/home/u");
    // The return after the throw is never reached, but it gives the lambda its result type.
    // Without it the type would be void, and the lambda could not be stored as a function that
    // returns a CleanCommandResult.
    s.behaviour[ReclaimPlanItem::fileURL("/w/two")] = [] {
        throw CleanCommandExecutorError::notRemoved("fake-tool exited with status 1\nmore text");
        return CleanCommandResult::shellExited(1);
    };
    // The path stays in present, as after a real swap, where a clone takes the place of the
    // trashed copy.
    s.behaviour[ReclaimPlanItem::fileURL("/w/clone")] = [] {
        return CleanCommandResult::trashed("/w/clone", "/t/Trash/files/clone");
    };
    s.behaviour[ReclaimPlanItem::fileURL("/w/moved-away")] = [] {
        throw TrashError::fileMissing("/w/moved-away");
        return CleanCommandResult::shellExited(0);
    };
    s.behaviour["docker://local/images"] = [] {
        throw CleanCommandExecutorError::forbiddenDockerCommand("docker system prune");
        return CleanCommandResult::shellExited(0);
    };
    // This item was protected when the plan was made, and the outcome does not list it again.
    // /w/b, protected since then, does appear, at the end.
    const auto heldBefore = ProtectedPlanItem(runnerItem("/w/held"), "/w/held", "Protected");
    const auto plan = runnerPlanOf(
        {runnerItem("/w/a", 100), runnerItem("/w/b", 200), runnerItem("/w/tool", 700, tool()),
         runnerItem("/w/clone", 50, CleanCommand::duplicate("/w/kept", DuplicateMode::clone)),
         runnerItem("/w/two", 10, tool()), runnerItem("/w/two", 10, CleanCommand::removeDirectory()),
         runnerItem("/w/moved-away", 5), dockerItem(500), runnerItem("/w/gone", 1)},
        {}, {heldBefore});
    const auto outcome = s.runner()->execute(plan);

    // The order is that of the run, then /w/gone, which was missing beforehand, then the protected
    // /w/b. /w/moved-away keeps its place because it was tried. The two /w/two items have
    // different commands, so both run, and both report the first error's first line.
    const std::vector<std::pair<std::string, Status>> expected{
        {ReclaimPlanItem::fileURL("/w/a"), Status::trashed()},
        {ReclaimPlanItem::fileURL("/w/tool"), Status::cleanedUnmeasured()},
        {ReclaimPlanItem::fileURL("/w/clone"), Status::trashed()},
        // The same path failing twice: the first failure counts, for both items.
        {ReclaimPlanItem::fileURL("/w/two"), Status::failed("fake-tool exited with status 1", true)},
        {ReclaimPlanItem::fileURL("/w/two"), Status::failed("fake-tool exited with status 1", true)},
        {ReclaimPlanItem::fileURL("/w/moved-away"), Status::alreadyGone()},
        {"docker://local/images", Status::failed("Refused to run docker system prune", false)},
        {ReclaimPlanItem::fileURL("/w/gone"), Status::alreadyGone()},
        {ReclaimPlanItem::fileURL("/w/b"), Status::protectedBy("Protected")},
    };
    ASSERT_EQ(outcome.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outcome.items[i].item.path, expected[i].first) << i;
        EXPECT_EQ(outcome.items[i].status, expected[i].second) << i;
    }
    // No edit for the clone (the copy is still there) nor for the failures.
    EXPECT_EQ(outcome.pendingEdits, (std::vector<Edit>{Edit::removed("/w/a"), Edit::removed("/w/moved-away"),
                                                       Edit::removed("/w/gone")}));
    // Of the items that succeeded only the tool still waits for a size; the Trash moves need no
    // walk.
    EXPECT_EQ(outcome.pendingMeasure, std::vector<ReclaimPlanItem>{plan.items[2]});
    EXPECT_EQ(outcome.planIds, std::vector<std::string>{plan.id});
    EXPECT_EQ(s.executed.size(), 7u);  // neither the protected nor the vanished item
    // Both /w/two items may be retried. The third failure, the refused Docker command, would be
    // refused again and is left out.
    EXPECT_EQ(outcome.retriable().size(), 2u);
    EXPECT_EQ(outcome.failures().size(), 3u);
    EXPECT_TRUE(outcome.isPartial());
    EXPECT_FALSE(outcome.onlyTrash());
    EXPECT_EQ(outcome.unmeasuredCount(), 1u);
    // The clone counts its planned 50 bytes like any Trash move, while the unmeasured tool adds
    // nothing yet.
    EXPECT_EQ(outcome.freedBytes(), 100 + 50);
    // The sum leaves out /w/moved-away with 5 and /w/gone with 1, since there was nothing to
    // reclaim, but includes the protected 200 and the failed items.
    EXPECT_EQ(outcome.plannedBytes(), 100 + 700 + 50 + 10 + 10 + 500 + 200);
    ASSERT_EQ(s.undoLog->recent(10).size(), 1u);
}

// A tool that says what it freed (Docker's prunes) is taken at its word,
// also when it freed nothing; a stop during the run is in the outcome with
// what was not run.
TEST(ReclaimRunnerRules, ToolFiguresAndAStoppedRunReachTheOutcome) {
    Scripted s;
    s.present = {"/w/a", "/w/b"};
    std::stop_source stop;
    // The second argument is the figure the tool reports. A reported 0 is an answer, so the item
    // is cleaned with 0 bytes and the planned 6,700,000,000 are not used in its place.
    s.behaviour["docker://local/images"] = [] { return CleanCommandResult::shellExited(0, 0); };
    // The stop arrives while this command is running. The command still finishes and its 123 bytes
    // count; the next item is the first one not started.
    s.behaviour["docker://local/build-cache"] = [&stop] {
        stop.request_stop();
        return CleanCommandResult::shellExited(0, 123);
    };
    auto cache = dockerItem(900);
    cache.path = "docker://local/build-cache";
    const auto plan = runnerPlanOf({dockerItem(6'700'000'000), cache, runnerItem("/w/a", 100)});
    const auto outcome = s.runner()->execute(plan, stop.get_token());
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].status, Status::cleaned(0));
    EXPECT_EQ(outcome.items[1].status, Status::cleaned(123));
    EXPECT_EQ(outcome.freedBytes(), 123);
    EXPECT_TRUE(outcome.stopped);
    // The item that did not run has no status at all. It is listed in notRun and missing from the
    // two outcome items.
    EXPECT_EQ(outcome.notRun, std::vector<ReclaimPlanItem>{plan.items[2]});
    EXPECT_EQ(s.undoLog->recent(1).at(0).reclaimedBytes(), 123);
}

TEST(ReclaimRunnerRules, AnUnreadableProtectionListWithholdsEveryItem) {
    Scripted s;
    s.present = {"/w/a"};
    // If the list cannot be read, nobody can tell what it protects, so the runner holds back every
    // item, the Docker one included, and starts nothing.
    s.protection.isUnreadable = true;
    const auto outcome = s.runner()->execute(runnerPlanOf({runnerItem("/w/a"), dockerItem()}));
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].status, Status::protectedBy("Protected list unreadable"));
    EXPECT_EQ(outcome.items[1].status, Status::protectedBy("Protected list unreadable"));
    EXPECT_TRUE(s.executed.empty());
    EXPECT_TRUE(outcome.planIds.empty());
}

TEST(ReclaimRunnerRules, DerivedCountsOfAnOutcome) {
    // Each status is paired with an item of 10 bytes, so the sums below can be read directly from
    // the number of statuses.
    const auto of = [](std::vector<Status> statuses) {
        ReclaimOutcome outcome(kScan, {});
        for (const auto& status : statuses) outcome.items.push_back({runnerItem("/w/x", 10), status});
        return outcome;
    };
    // An outcome is partial when a failure stands next to something that worked. Failures alone
    // are not enough, and an item that was already gone is not a failure.
    EXPECT_FALSE(of({Status::failed("x", true), Status::failed("y", false)}).isPartial());
    EXPECT_TRUE(of({Status::failed("x", true), Status::trashed()}).isPartial());
    EXPECT_FALSE(of({Status::trashed(), Status::alreadyGone()}).isPartial());
    // Only a cleaned item, measured or not, makes this false. An empty outcome and one with
    // failed, gone or protected items still count as Trash only.
    EXPECT_TRUE(of({}).onlyTrash());
    EXPECT_TRUE(of({Status::trashed(), Status::failed("x", true), Status::alreadyGone(),
                    Status::protectedBy("P"), Status::restored()})
                    .onlyTrash());
    EXPECT_FALSE(of({Status::trashed(), Status::cleanedUnmeasured()}).onlyTrash());
    EXPECT_FALSE(of({Status::cleaned(3)}).onlyTrash());
    const auto mixed = of({Status::cleaned(3), Status::trashed(), Status::alreadyGone(),
                           Status::protectedBy("P"), Status::restored(), Status::failed("x", false)});
    // The cleaned item brings its own figure of 3, the trashed one its planned 10. Of the six
    // items the one already gone is left out of the planned sum, which gives 50.
    EXPECT_EQ(mixed.freedBytes(), 3 + 10);
    EXPECT_EQ(mixed.plannedBytes(), 50);
    EXPECT_EQ(mixed.trashedCount(), 1u);
    EXPECT_EQ(mixed.restoredCount(), 1u);
    EXPECT_EQ(mixed.alreadyGone().size(), 1u);
    EXPECT_TRUE(mixed.retriable().empty());
}

TEST(ReclaimRunnerRules, ARunWaitsForACompactionOfItsIndex) {
    Scripted s;
    s.present = {"/w/a"};
    // The compaction is registered for the path of this database before the run, so execute() has
    // to wait. The replaced pause function stands in for the sleep and ends the compaction on its
    // second call, without any real delay.
    IndexActivity::beginCompacting(s.store.databasePath());
    int pauses = 0;
    ReclaimRunner::Options options;
    options.fileExists = [&](const std::string& path) { return s.present.contains(path); };
    options.protection = [] { return ProtectionList::empty(); };
    options.pause = [&](std::chrono::milliseconds interval) {
        EXPECT_EQ(interval, std::chrono::milliseconds(250));
        if (++pauses == 2) IndexActivity::endCompacting(s.store.databasePath());
    };
    ReclaimRunner runner(
        s.store, [](const CleanCommand&, const std::string&) { return CleanCommandResult::shellExited(0); },
        std::make_shared<FolderTrashClient>("/t"), s.undoLog, options);
    const auto outcome = runner.execute(runnerPlanOf({runnerItem("/w/a", 1, tool())}));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(outcome.items.size(), 1u);
    // The registration ended: a compaction may start again.
    EXPECT_FALSE(IndexActivity::blocker(s.store.databasePath()));
}

TEST(ReclaimRunnerRules, IndexUpdateMeasuresWhatToolsLeft) {
    Scripted s;
    s.present = {"/w/tool", "/w/grown", "/w/linked", "/w/unwalkable"};
    s.walk = [](const std::string& url, std::stop_token) -> std::optional<ReclaimRunner::Walked> {
        if (url == ReclaimPlanItem::fileURL("/w/tool"))
            return ReclaimRunner::Walked{"/w/tool", {record("/w/tool", 0, true), record("/w/tool/y", 400)}};
        if (url == ReclaimPlanItem::fileURL("/w/grown"))
            return ReclaimRunner::Walked{"/w/grown", {record("/w/grown/big", 9000)}};
        // The walk reports a different real path and no records, so nothing is left there and the
        // full 50 planned bytes count as freed.
        if (url == ReclaimPlanItem::fileURL("/w/linked")) return ReclaimRunner::Walked{"/real/linked", {}};
        return std::nullopt;
    };
    auto runner = s.runner();
    auto outcome = runner->execute(runnerPlanOf(
        {runnerItem("/w/tool", 700, tool()), runnerItem("/w/grown", 100, tool()),
         runnerItem("/w/linked", 50, tool()), runnerItem("/w/unwalkable", 60, tool()), dockerItem(500)}));
    // Docker's item is not among the four, because there is no folder to walk. It exited without a
    // figure, so its planned 500 bytes are taken.
    ASSERT_EQ(outcome.pendingMeasure.size(), 4u);
    EXPECT_EQ(outcome.items[4].status, Status::cleaned(500));
    EXPECT_EQ(outcome.pendingEdits, std::vector<Edit>{Edit::listOnly("docker://local/images")});

    // The tool folder empties before the update: no walk for it.
    s.present.erase("/w/tool");
    const auto updated = runner->updateIndex(outcome);
    EXPECT_EQ(s.walked, (std::vector<std::string>{ReclaimPlanItem::fileURL("/w/grown"),
                                                  ReclaimPlanItem::fileURL("/w/linked"),
                                                  ReclaimPlanItem::fileURL("/w/unwalkable")}));
    // The folder is gone, so nothing is left of it and all 700 bytes count, without a walk. For
    // the grown one, 100 - 9000 would be below zero and is held at 0.
    EXPECT_EQ(updated.items[0].status, Status::cleaned(700));
    EXPECT_EQ(updated.items[1].status, Status::cleaned(0));  // grew: never negative
    EXPECT_EQ(updated.items[2].status, Status::cleaned(50));
    // A walk without a result leaves the status unmeasured, and the item is still taken off the
    // waiting list, so the update counts as finished.
    EXPECT_EQ(updated.items[3].status, Status::cleanedUnmeasured());
    EXPECT_EQ(updated.unmeasuredCount(), 1u);
    EXPECT_FALSE(updated.isUpdatingIndex());
    ASSERT_EQ(updated.receipts.size(), 1u);
    EXPECT_EQ(updated.indexError, std::nullopt);
    EXPECT_FALSE(ScanRecordStore::indexedSize(s.store, kScan, "/w/tool"));
    EXPECT_TRUE(s.sink->lines.empty());

    // A second update has nothing to do and changes nothing.
    EXPECT_EQ(runner->updateIndex(updated), updated);
}

TEST(ReclaimRunnerRules, AMeasurementOverBudgetIsLeftToTheNextScan) {
    Scripted s;
    s.present = {"/w/tool"};
    std::atomic<bool> stopped = false;
    s.walk = [&](const std::string&, std::stop_token stop) -> std::optional<ReclaimRunner::Walked> {
        std::mutex lock;
        std::condition_variable_any wake;
        std::unique_lock guard(lock);
        // The predicate is always false, so only a stop request can end this wait. If the runner
        // never asked for the stop, the test would hang here.
        wake.wait(guard, stop, [] { return false; });
        stopped = true;
        return ReclaimRunner::Walked{"/w/tool", {}};
    };
    ReclaimOutcome outcome;
    {
        // A budget below zero is used up at once, so the test does not have to wait for a real
        // time limit. The block ends the runner's life before stopped is read, because the walk
        // refers to local variables of this test.
        auto runner = s.runner(-1);
        outcome = runner->updateIndex(runner->execute(runnerPlanOf({runnerItem("/w/tool", 700, tool())})));
    }
    EXPECT_TRUE(stopped);  // the runner asked the walk to stop and waited for it on the way out
    EXPECT_EQ(outcome.items[0].status, Status::cleanedUnmeasured());
    ASSERT_EQ(outcome.receipts.size(), 1u);
    EXPECT_EQ(s.sink->lines,
              std::vector<std::string>{"reclaim: measuring /w/tool took over 0 s; left to the next scan"});
    // Without a measurement the old rows have to stay, still 300 + 400 = 700, since nobody knows
    // which of the files are left.
    EXPECT_EQ(ScanRecordStore::indexedSize(s.store, kScan, "/w/tool"), 700);
}

TEST(ReclaimRunnerRules, AFailedIndexPatchKeepsTheMeasuredStatuses) {
    Scripted s;
    s.present = {"/w/a", "/w/tool"};
    s.walk = [](const std::string&, std::stop_token) -> std::optional<ReclaimRunner::Walked> {
        return ReclaimRunner::Walked{"/w/tool", {record("/w/tool/y", 400)}};
    };
    auto runner = s.runner();
    const auto outcome =
        runner->execute(runnerPlanOf({runnerItem("/w/a", 100), runnerItem("/w/tool", 700, tool())}));
    // The scan disappears between the run and the update, so there are no rows left to patch,
    // while the walk itself still works.
    ScanRecordStore::abandonScan(s.store, kScan);
    const auto updated = runner->updateIndex(outcome);
    ASSERT_TRUE(updated.indexError);
    EXPECT_TRUE(updated.receipts.empty());
    // Measuring comes before the patch, so its result of 700 - 400 = 300 survives the failure.
    // Without a patch there is no receipt, and the work is not kept as pending either.
    EXPECT_EQ(updated.items[1].status, Status::cleaned(300));
    EXPECT_FALSE(updated.isUpdatingIndex());
    EXPECT_EQ(s.sink->lines, std::vector<std::string>{"reclaim index update failed: " + *updated.indexError});
}

TEST(ReclaimRunnerRules, RetryRunsOnlyRetriableFailuresAndMergesThem) {
    Scripted s;
    s.present = {"/w/a", "/w/b", "/w/c"};
    const auto urlA = ReclaimPlanItem::fileURL("/w/a");
    const auto urlB = ReclaimPlanItem::fileURL("/w/b");
    s.behaviour[urlA] = [] {
        throw TrashError::cannotMove("/w/a");
        return CleanCommandResult::shellExited(0);
    };
    s.behaviour[urlB] = [] {
        throw CleanCommandExecutorError::shellTimedOut(900);
        return CleanCommandResult::shellExited(0);
    };
    s.behaviour["docker://local/images"] = [] {
        throw CleanCommandExecutorError::forbiddenDockerCommand("docker system prune");
        return CleanCommandResult::shellExited(0);
    };
    auto runner = s.runner();
    ReclaimOutcome first = runner->run(runnerPlanOf(
        {runnerItem("/w/a", 100), runnerItem("/w/b", 200, tool()), runnerItem("/w/c", 300), dockerItem()}));
    ASSERT_EQ(first.retriable().size(), 2u);
    // A location from an earlier attempt is planted here, so the merge has to overwrite it with
    // the one of the new move.
    first.trashURLs[urlA] = "file:///t/Trash/files/stale";

    // a now moves; b fails again; c and the refused docker item are not run again.
    s.behaviour.erase(urlA);
    s.executed.clear();
    // The merge puts each new status back at the item's old position, so the four items keep their
    // order although just two ran.
    const auto merged = runner->retry(first);
    EXPECT_EQ(s.executed, (std::vector<std::string>{urlA, urlB}));
    ASSERT_EQ(merged.items.size(), 4u);
    EXPECT_EQ(merged.items[0].status, Status::trashed());
    EXPECT_EQ(merged.items[1].status,
              Status::failed("The command did not finish within 900 s and was stopped.", true));
    EXPECT_EQ(merged.items[2].status, Status::trashed());
    EXPECT_EQ(merged.items[3].status, Status::failed("Refused to run docker system prune", false));
    EXPECT_EQ(merged.trashURLs.at(urlA), "file:///t/Trash/files/a");
    // The second attempt runs under an id of its own and gets its own undo row. Ids and receipts
    // are added behind the first ones, so the receipts stay ordered from old to new, as undo
    // expects.
    EXPECT_EQ(merged.planIds, (std::vector<std::string>{"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "RETRY-1"}));
    EXPECT_EQ(merged.receipts.size(), 2u);
    EXPECT_EQ(merged.receipts[0], first.receipts[0]);
    EXPECT_FALSE(ScanRecordStore::indexedSize(s.store, kScan, "/w/a"));
    EXPECT_EQ(s.undoLog->recent(10).size(), 2u);

    // A retried item that is gone now, or protected now, takes that status.
    s.present.erase("/w/b");
    // executeRetry() leaves out the index update, so the edit for the vanished item can still be
    // seen waiting.
    const auto gone = runner->executeRetry(merged);
    EXPECT_EQ(gone.items[1].status, Status::alreadyGone());
    EXPECT_EQ(gone.pendingEdits, std::vector<Edit>{Edit::removed("/w/b")});
    EXPECT_TRUE(gone.planIds.size() == 2u);  // the engine did not run
    s.present.insert("/w/b");
    s.protection.add("/w/b", ProtectionKind::protected_, {}, "/home/u");
    // The retry starts from merged again, which the previous call left unchanged, so /w/b is once
    // more a retriable failure there.
    EXPECT_EQ(runner->executeRetry(merged).items[1].status, Status::protectedBy("Protected"));

    // Nothing retriable: the outcome comes back unchanged and nothing runs.
    s.executed.clear();
    // /w/b is already gone in this outcome and the Docker failure cannot be retried, so no item is
    // left to run.
    const auto none = runner->executeRetry(gone);
    EXPECT_EQ(none, gone);
    EXPECT_TRUE(s.executed.empty());
}

TEST(ReclaimRunnerRules, RepeatedItemsAreDroppedOnlyForTheSamePathAndCommand) {
    const auto plan = runnerPlanOf({runnerItem("/w/a"), runnerItem("/w/a", 5),
                                    runnerItem("/w/a", 100, tool()), runnerItem("/w/b"), runnerItem("/w/a")});
    const auto kept = ReclaimRunner::withoutRepeatedItems(plan);
    // Path and command together decide. Item 1 differs from item 0 in its size alone and is
    // dropped, item 2 stays because it has another command, and item 4 repeats item 0 even though
    // others lie between them.
    EXPECT_EQ(kept.items, (std::vector<ReclaimPlanItem>{plan.items[0], plan.items[2], plan.items[3]}));
    EXPECT_EQ(kept.id, plan.id);
}

}  // namespace
}  // namespace velmora
