// The runner over a scanned folder with a real freedesktop.org Trash inside
// the fixture: statuses, Trash contents, the undo row, the index patch, undo
// and the refusal to put an item back over a new file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunError.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "RunnerFixture.hpp"
#include "Trash/TrashInfoFile.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;
using Status = ReclaimItemOutcome::Status;

// Googletest builds a new object of this class for each TEST_F, so each test starts from its own
// fixture member. A test calls plan() first and changeAfterPlanning() second: the plan then still
// names a file that has gone and a folder that has become protected, and it is the runner, not the
// planner, that has to notice. trashed() and info() give the two places a trashed item occupies,
// its content and its .trashinfo record.
class ReclaimRunnerFixture : public ::testing::Test {
protected:
    // The plan of the fixture, built before anything changes on disk.
    ReclaimPlan plan() {
        // Planning uses an empty protection list, so keep enters the plan as an ordinary item. Its
        // protection is stored later, which makes a protected status in the outcome proof of a
        // check at run time.
        ReclaimPlanBuilder builder(*f.store, ProtectionList::empty());
        // Tests address the plan by position, so this order matters: cache is 0, big.log 1,
        // gone.tmp 2, keep 3, the FakeTool cache 4 and Docker 5. Adding a selector in the middle
        // shifts planned.items[4], which the run test takes as the tool.
        return builder.build(test::RunnerFixture::scanId,
                             {ReclaimSelector::path(f.url("cache")), ReclaimSelector::path(f.url("big.log")),
                              ReclaimSelector::path(f.url("gone.tmp")), ReclaimSelector::path(f.url("keep")),
                              ReclaimSelector::devCache("FakeTool"), ReclaimSelector::devCache("Docker")});
    }
    // Deletes gone.tmp and protects keep: both happen after planning.
    void changeAfterPlanning() {
        fs::remove(f.work / "gone.tmp");
        // The edit goes to the list kept in the store and leaves an existing plan object
        // untouched. A runner that trusted the plan alone would still move keep.
        ProtectionStore(*f.store).edit([&](ProtectionList& list) {
            list.add((f.work / "keep").string(), ProtectionKind::protected_, std::chrono::system_clock::now(),
                     f.home.string());
        });
    }
    fs::path trashed(const std::string& name) const { return f.trash / "files" / name; }
    // The suffix is appended to the whole file name, extension included: big.log is recorded as
    // big.log.trashinfo, not as big.trashinfo.
    fs::path info(const std::string& name) const { return f.trash / "info" / (name + ".trashinfo"); }

    test::RunnerFixture f;
};

// The run is split into execute() and updateIndex() here, while other tests call run(). The split
// makes the state in between visible: files already moved and tools already run, but the tool's
// freed bytes and the index still outstanding.
TEST_F(ReclaimRunnerFixture, RunTrashesCleansAndPatchesTheIndex) {
    // Both dev cache rows have to exist beforehand, or the empty list expected at the end would
    // prove nothing.
    ASSERT_EQ(f.devCachePaths(), (std::vector<std::string>{(f.work / "tool").string(), "docker://images"}));
    const ReclaimPlan planned = plan();
    ASSERT_EQ(planned.items.size(), 6u);
    const auto toolSize = planned.items[4].sizeBytes;
    // The freed figure below is this planned size less what is found on disk afterwards. That
    // subtraction only makes sense if the plan and the disk count the same bytes, so the test
    // stops here if they differ.
    ASSERT_EQ(toolSize, test::allocatedBytes(f.work / "tool"));
    changeAfterPlanning();
    // Despite its name this holds an indexed size, not a number of rows. It is compared after the
    // index update to show that the patch left the protected folder alone.
    const auto keepRowsBefore = f.indexedSize(f.work / "keep");
    // These two sizes must be in the index now, so that their absence after the update can be put
    // down to the patch.
    ASSERT_TRUE(f.indexedSize(f.work / "cache"));
    ASSERT_TRUE(f.indexedSize(f.work / "big.log"));

    auto runner = f.runner();
    const ReclaimOutcome outcome = runner->execute(planned);

    // Items run in plan order; gone and newly protected items follow.
    ASSERT_EQ(outcome.items.size(), 6u);
    EXPECT_EQ(outcome.items[0].item.path, f.url("cache"));
    EXPECT_EQ(outcome.items[0].status, Status::trashed());
    EXPECT_EQ(outcome.items[1].item.path, f.url("big.log"));
    EXPECT_EQ(outcome.items[1].status, Status::trashed());
    // The tool is item 4 of the plan but item 2 of the outcome, because gone.tmp and keep, plan
    // items 2 and 3, did not run and were placed behind the items that did.
    EXPECT_EQ(outcome.items[2].item.path, ReclaimPlanItem::fileURL((f.work / "tool").string()));
    // The tool leaves its folder in place, so what it freed is unknown until the folder is
    // measured again. Docker's item below is no folder that could be walked, and it has its final
    // figure at once.
    EXPECT_EQ(outcome.items[2].status, Status::cleanedUnmeasured());
    EXPECT_EQ(outcome.items[3].item.path, "docker://local/images");
    EXPECT_EQ(outcome.items[3].status, Status::cleaned(3'000'000));
    EXPECT_EQ(outcome.items[4].item.path, f.url("gone.tmp"));
    EXPECT_EQ(outcome.items[4].status, Status::alreadyGone());
    EXPECT_EQ(outcome.items[5].item.path, f.url("keep"));
    EXPECT_EQ(outcome.items[5].status, Status::protectedBy("Protected"));
    // The list holds the command items alone, in the order they ran. The Trash moves of cache and
    // big.log take another way and do not appear in it.
    EXPECT_EQ(f.toolCalls, (std::vector<std::string>{
                               "fake-tool clean @ " + ReclaimPlanItem::fileURL((f.work / "tool").string()),
                               "docker image prune -a -f @ docker://local/images"}));
    EXPECT_EQ(outcome.unmeasuredCount(), 1u);
    EXPECT_EQ(outcome.trashedCount(), 2u);
    EXPECT_TRUE(outcome.isUpdatingIndex());
    // The whole plan item is kept for measuring, because its sizeBytes is what the remaining size
    // is later subtracted from.
    EXPECT_EQ(outcome.pendingMeasure, std::vector<ReclaimPlanItem>{planned.items[4]});
    EXPECT_FALSE(outcome.onlyTrash());

    // The Trash holds both items with their .trashinfo; the protected folder stays.
    EXPECT_EQ(test::readFile(trashed("cache") / "deep/two.bin"), std::string(20'000, '2'));
    EXPECT_EQ(test::readFile(trashed("big.log")), std::string(70'000, 'l'));
    // The Path line is what ties a Trash copy to its original place. The newline at the end of the
    // searched text keeps a longer name, such as cache2, from matching.
    EXPECT_NE(test::readFile(info("cache")).find("Path=" + (f.work / "cache").string() + "\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(info("big.log")));
    // The map goes from the original item's URL to the URL of its Trash copy, and undo finds the
    // copy through it.
    EXPECT_EQ(outcome.trashURLs.at(f.url("cache")), ReclaimPlanItem::fileURL(trashed("cache").string()));
    EXPECT_TRUE(fs::exists(f.work / "keep/precious.txt"));
    EXPECT_FALSE(fs::exists(f.work / "cache"));

    // One undo row for the run, keyed by the plan id.
    const auto rows = f.undoLog->recent(10);
    // The log is written several times during a run, before the first item, between items and at
    // the end. A single row shows that later writes replace the earlier one of the same plan.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].planId, planned.id);
    EXPECT_EQ(rows[0].trashURLs, outcome.trashURLs);
    EXPECT_EQ(outcome.planIds, std::vector<std::string>{planned.id});

    // The index update measures what the tool left and patches the index.
    const ReclaimOutcome updated = runner->updateIndex(outcome);
    const auto toolLeft = test::allocatedBytes(f.work / "tool");
    // Something must be left over, otherwise this would test a deleted folder and not a partly
    // emptied one.
    ASSERT_GT(toolLeft, 0);
    EXPECT_EQ(updated.items[2].status, Status::cleaned(toolSize - toolLeft));
    EXPECT_LT(toolLeft, toolSize);
    EXPECT_FALSE(updated.isUpdatingIndex());
    // One index patch yields one receipt, whatever the number of items in it. Undo needs the
    // receipt to write the removed rows back.
    EXPECT_EQ(updated.receipts.size(), 1u);
    EXPECT_EQ(updated.indexError, std::nullopt);
    EXPECT_FALSE(f.indexedSize(f.work / "cache"));
    EXPECT_FALSE(f.indexedSize(f.work / "big.log"));
    EXPECT_FALSE(f.indexedSize(f.work / "gone.tmp"));
    // The file the tool deleted loses its row, while the folder keeps its own with the newly
    // measured size. The patch therefore replaces the folder's rows and does not simply drop them.
    EXPECT_FALSE(f.indexedSize(f.work / "tool/a"));
    EXPECT_EQ(f.indexedSize(f.work / "tool"), toolLeft);
    EXPECT_EQ(f.indexedSize(f.work / "keep"), keepRowsBefore);
    // The rows of the cleaned tool cache and of Docker's images are gone.
    EXPECT_TRUE(f.devCachePaths().empty());
    // Trashed items count with their planned size, the tool with the measured difference and
    // Docker with its 3,000,000 bytes. The gone and the protected item add nothing.
    EXPECT_EQ(updated.freedBytes(),
              planned.items[0].sizeBytes + planned.items[1].sizeBytes + (toolSize - toolLeft) + 3'000'000);
}

TEST_F(ReclaimRunnerFixture, TrashCliListsTheTrashedItems) {
    // The test depends on an external program, so a machine without it skips the test and does not
    // fail it.
    if (access("/usr/bin/trash-list", X_OK) != 0) GTEST_SKIP() << "trash-cli is not installed";
    const ReclaimPlan planned = plan();
    changeAfterPlanning();
    f.runner()->run(planned);
    const auto listed = test::runProgram("/usr/bin/trash-list", {});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The program prints the deletion time, a space and then the original path. The space in front
    // and the newline behind make sure the complete path matches and not part of a longer one.
    EXPECT_NE(listed.out.find(" " + (f.work / "cache").string() + "\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find(" " + (f.work / "big.log").string() + "\n"), std::string::npos) << listed.out;
}

TEST_F(ReclaimRunnerFixture, UndoPutsItemsAndRowsBackAndRefusesAnOccupiedPath) {
    // Both sizes are read before the run removes the rows; cache has to return to exactly this
    // value after the undo.
    const auto cacheRows = f.indexedSize(f.work / "cache");
    const auto logRows = f.indexedSize(f.work / "big.log");
    const ReclaimPlan planned = plan();
    changeAfterPlanning();
    auto runner = f.runner();
    const ReclaimOutcome ran = runner->run(planned);
    ASSERT_EQ(ran.trashedCount(), 2u);

    // Something new at big.log: that item stays in the Trash.
    test::writeFile(f.work / "big.log", "new");
    // undo() hands back a new outcome next to the lists of what was restored and what failed. The
    // new outcome carries the changed statuses and is the one to pass to a further undo.
    const auto [undone, result] = runner->undo(ran);

    EXPECT_EQ(result.restored, std::vector<std::string>{f.url("cache")});
    // A refused item does not end the undo. It stays trashed in the outcome below, and that status
    // is what lets a later undo try it again.
    EXPECT_EQ(result.failed,
              (std::vector<ReclaimUndoResult::Failure>{{f.url("big.log"), "Something is already at this path."}}));
    // What came back is what the move measured in the Trash.
    EXPECT_EQ(undone.items[0].status, Status::restored(ran.items[0].freedBytes()));
    // After the undo the bytes of cache move from freed to put back, so they are not counted as a
    // gain any longer.
    EXPECT_GT(undone.items[0].putBackBytes(), 0);
    EXPECT_EQ(undone.items[0].freedBytes(), 0);
    EXPECT_EQ(undone.items[1].status, Status::trashed());
    EXPECT_EQ(undone.restoredCount(), 1u);
    EXPECT_TRUE(undone.receipts.empty());
    EXPECT_EQ(undone.indexError, std::nullopt);

    EXPECT_EQ(test::readFile(f.work / "cache/deep/two.bin"), std::string(20'000, '2'));
    EXPECT_FALSE(fs::exists(trashed("cache")));
    EXPECT_FALSE(fs::exists(info("cache")));
    EXPECT_EQ(test::readFile(f.work / "big.log"), "new");
    EXPECT_EQ(test::readFile(trashed("big.log")), std::string(70'000, 'l'));
    EXPECT_TRUE(fs::exists(info("big.log")));
    EXPECT_EQ(f.indexedSize(f.work / "cache"), cacheRows);
    // The write-back covers what really returned. The old rows of big.log stay out, since its
    // content is still in the Trash and the path holds a different file.
    EXPECT_FALSE(f.indexedSize(f.work / "big.log"));
    // A size was indexed before the run, so the missing row above is the result of the run and not
    // of a fixture that had none.
    EXPECT_NE(logRows, std::nullopt);

    // Once the path is free again, a second undo brings the file back.
    fs::remove(f.work / "big.log");
    // The input is undone, not ran: cache is already marked restored there, so big.log is the one
    // item left to move.
    const auto [again, second] = runner->undo(undone);
    EXPECT_EQ(second.restored, std::vector<std::string>{f.url("big.log")});
    EXPECT_TRUE(second.failed.empty());
    EXPECT_EQ(test::readFile(f.work / "big.log"), std::string(70'000, 'l'));
    EXPECT_FALSE(fs::exists(info("big.log")));
    // The receipts were written back by the first undo: the rows stay as they are.
    EXPECT_TRUE(again.receipts.empty());
}

// A file and a folder go to the Trash and come back: the undo writes their
// rows back, so the scan's totals and categories read as before the run.
TEST_F(ReclaimRunnerFixture, UndoOfATrashRunPutsTheIndexBackAsItWas) {
    // A scan without statistics gives -1 and -1, which no real scan can have, so a lost scan is
    // not mistaken for an empty one with totals of 0.
    const auto totals = [&] {
        const auto stats = ScanSummaryStore::scanStats(*f.store, {test::RunnerFixture::scanId});
        const auto found = stats.find(test::RunnerFixture::scanId);
        return found == stats.end() ? std::pair<std::int64_t, std::int64_t>{-1, -1}
                                    : std::pair{found->second.recordCount, found->second.totalAllocSize};
    };
    const auto categories = [&] {
        auto cached = ScanSummaryStore::cachedCategoryTotals(*f.store, test::RunnerFixture::scanId);
        return cached.value_or(std::vector<CategoryTotal>{});
    };
    const auto before = totals();
    const auto categoriesBefore = categories();
    const auto logRows = f.indexedSize(f.work / "big.log");
    const auto cacheRows = f.indexedSize(f.work / "cache");
    ASSERT_TRUE(logRows);
    ASSERT_TRUE(cacheRows);
    ReclaimPlanBuilder builder(*f.store, ProtectionList::empty());
    // The plan holds Trash moves alone. What a cleaning tool deletes cannot be brought back, so
    // the totals could not return to their old values if one took part.
    const ReclaimPlan planned =
        builder.build(test::RunnerFixture::scanId,
                      {ReclaimSelector::path(f.url("big.log")), ReclaimSelector::path(f.url("cache"))});
    ASSERT_EQ(planned.items.size(), 2u);

    auto runner = f.runner();
    const ReclaimOutcome ran = runner->run(planned);
    ASSERT_EQ(ran.trashedCount(), 2u);
    ASSERT_EQ(ran.receipts.size(), 1u);
    ASSERT_FALSE(f.indexedSize(f.work / "big.log"));
    ASSERT_FALSE(f.indexedSize(f.work / "cache"));
    // The total has to fall by exactly the two sizes. Without this check an index that was never
    // patched would also read as before after the undo.
    ASSERT_EQ(totals().second, before.second - *logRows - *cacheRows);

    const auto [undone, result] = runner->undo(ran);
    // Restored items come in the order of the outcome, which is the plan's: big.log was selected
    // first here, so it is listed first.
    EXPECT_EQ(result.restored, (std::vector<std::string>{f.url("big.log"), f.url("cache")}));
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(undone.indexError, std::nullopt);
    EXPECT_TRUE(undone.receipts.empty());
    EXPECT_EQ(f.indexedSize(f.work / "big.log"), logRows);
    EXPECT_EQ(f.indexedSize(f.work / "cache"), cacheRows);
    // The pair compares the number of records as well as the bytes, so the rows of the files
    // inside cache have to be back too, not just the folder's own.
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(categories(), categoriesBefore);
}

// An undo log whose writes fail from the given one on ("disk full").
class FailingUndoLog : public UndoLogStore {
public:
    // The argument is the number of writes that succeed: with 2 the third save throws, with 0 the
    // very first.
    explicit FailingUndoLog(int goodWrites) : goodWrites_(goodWrites) {}
    // Both ways of writing share one counter, so the failure comes at the same write whichever of
    // them the runner calls.
    void record(const UndoLogEntry& entry) override { save(entry); }
    std::vector<UndoLogEntry> recent(int64_t) override { return rows; }
    void save(const UndoLogEntry& entry) override {
        // The counter drops on each call, also on one that throws. Once it has reached zero, all
        // later writes fail as well.
        if (goodWrites_-- <= 0) throw std::runtime_error("disk full");
        // Entries are appended and not replaced by plan id, so unlike in the real log one run
        // leaves a row here for every successful write.
        rows.push_back(entry);
    }
    std::vector<UndoLogEntry> rows;

private:
    int goodWrites_;
};

TEST_F(ReclaimRunnerFixture, AFailedFinalUndoLogWriteStillGivesTheOutcomeAndItsUndo) {
    // With two items the log is written three times: before cache, after cache and at the end. Two
    // good writes thus put the failure after both files have moved, when there is something to
    // undo.
    const ReclaimPlan planned{"6B1A2C3D-0000-4000-8000-00000000A001",
                              test::RunnerFixture::scanId,
                              {},
                              {f.pathItem("cache"), f.pathItem("big.log")},
                              {},
                              {}};
    ReclaimRunner::Options options;
    options.log = &f.log;
    // The row before the first item and the one after it are written; the final one fails.
    ReclaimRunner runner(*f.store, f.dispatch(), f.trashClient, std::make_shared<FailingUndoLog>(2), options);
    try {
        runner.execute(planned);
        FAIL() << "the failed write was not reported";
    } catch (const ReclaimRunError& error) {
        EXPECT_STREQ(error.what(), "disk full");
        const ReclaimOutcome& outcome = error.outcome();
        ASSERT_EQ(outcome.items.size(), 2u);
        EXPECT_EQ(outcome.items[0].status, Status::trashed());
        EXPECT_EQ(outcome.items[1].status, Status::trashed());
        // The progress row holds the run: its ledger attempt may follow.
        EXPECT_EQ(outcome.planIds, std::vector<std::string>{planned.id});
        EXPECT_TRUE(fs::exists(trashed("cache")));
        EXPECT_TRUE(fs::exists(trashed("big.log")));

        // The outcome inside the error is complete enough for an undo. The same runner is used
        // although its log would refuse another write, so undo has to manage without saving a row.
        const auto [undone, result] = runner.undo(error.outcome());
        EXPECT_EQ(result.restored, (std::vector<std::string>{f.url("cache"), f.url("big.log")}));
        EXPECT_EQ(undone.restoredCount(), 2u);
        EXPECT_EQ(test::readFile(f.work / "big.log"), std::string(70'000, 'l'));
        EXPECT_FALSE(fs::exists(trashed("cache")));
    }

    // A run whose first write fails moves nothing and has no outcome to carry.
    ReclaimRunner unrecorded(*f.store, f.dispatch(), f.trashClient, std::make_shared<FailingUndoLog>(0),
                             options);
    try {
        unrecorded.execute(planned);
        FAIL() << "the failed write was not reported";
    } catch (const ReclaimRunError&) {
        // This handler comes before the general one so that an error with an outcome is told apart
        // from a plain one. Here the first row could not be written, so no item may have been
        // touched.
        FAIL() << "nothing ran, yet an outcome came with the error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "disk full");
    }
    // Both files are in place because the undo above returned them. Had the runner moved cache
    // before writing its first row, it would be missing now.
    EXPECT_TRUE(fs::exists(f.work / "cache"));
    EXPECT_TRUE(fs::exists(f.work / "big.log"));
}

TEST_F(ReclaimRunnerFixture, RepeatedItemsOfTwoSelectorsRunOnce) {
    // A detector's row reached by all-dev-caches and by its own selector.
    DevCacheRecord row;
    row.scanId = test::RunnerFixture::scanId;
    row.detectorName = "Gradle";
    row.path = (f.work / "cache").string();
    row.sizeBytes = 60'000;
    row.safety = "confirm";
    // The stored command is a folder removal, so this row leads to a Trash move and not to a tool
    // call. That is why the count of tool calls below stays at two.
    row.cleanCommandJSON = CleanCommand::removeDirectory().toJSON().dump();
    DevCacheStore::write(*f.store, row);
    ReclaimPlanBuilder builder(*f.store, ProtectionList::empty());
    const ReclaimPlan planned = builder.build(test::RunnerFixture::scanId,
                                              {ReclaimSelector::allDevCaches(), ReclaimSelector::devCache("Gradle")});
    const auto cacheURL = f.url("cache");
    // The builder keeps both copies, one from each selector. This is checked first because
    // dropping the second is the runner's work, and a plan without the repetition would not test
    // it.
    ASSERT_EQ(std::count_if(planned.items.begin(), planned.items.end(),
                            [&](const ReclaimPlanItem& item) { return item.path == cacheURL; }),
              2);

    auto runner = f.runner();
    const ReclaimOutcome outcome = runner->run(planned);
    std::vector<ReclaimItemOutcome> forCache;
    for (const auto& entry : outcome.items) {
        if (entry.item.path == cacheURL) forCache.push_back(entry);
    }
    ASSERT_EQ(forCache.size(), 1u);
    EXPECT_EQ(forCache[0].status, Status::trashed());
    // Running the item twice would show up here: the second attempt would find the folder moved
    // away and report it as already gone.
    EXPECT_TRUE(outcome.alreadyGone().empty());
    EXPECT_EQ(f.toolCalls.size(), 2u);  // the tool and Docker once each

    const auto [undone, result] = runner->undo(outcome);
    EXPECT_EQ(result.restored, std::vector<std::string>{cacheURL});
    EXPECT_TRUE(fs::exists(f.work / "cache/one.bin"));
}

TEST_F(ReclaimRunnerFixture, UndoEdgeCases) {
    // Four items moved to the Trash by hand, as a run would have.
    const auto moved = f.trashClient->recycle({(f.work / "cache").string(), (f.work / "big.log").string(),
                                               (f.work / "gone.tmp").string(), (f.work / "keep").string()});
    // The Trash client answers with plain paths keyed by the original path, while an outcome holds
    // file URLs, so the path is converted on the way.
    const auto trashURL = [&](const std::string& name) {
        return ReclaimPlanItem::fileURL(moved.at((f.work / name).string()));
    };
    // Each entry stands for a different case: cache and gone.tmp can come back, big.log will lose
    // its Trash copy, keep has a copy but no trashed status, and never-trashed has the status but
    // no copy. Undo needs both the status and the location.
    ReclaimOutcome outcome(test::RunnerFixture::scanId,
                           {{f.pathItem("cache"), Status::trashed()},
                            {f.pathItem("big.log"), Status::trashed()},
                            {f.pathItem("gone.tmp"), Status::trashed()},
                            {f.pathItem("keep"), Status::alreadyGone()},
                            {f.pathItem("never-trashed"), Status::trashed()}},
                           {{f.url("cache"), trashURL("cache")},
                            {f.url("big.log"), trashURL("big.log")},
                            {f.url("gone.tmp"), trashURL("gone.tmp")},
                            {f.url("keep"), trashURL("keep")}});
    // The folder that held cache is gone; big.log's Trash copy was emptied.
    fs::remove_all(f.work);
    fs::remove(moved.at((f.home / "work/big.log").string()));
    std::vector<std::string> walks;
    ReclaimRunner::Options options;
    // The walk notes each URL and finds nothing. Undo then has no measured size, and the restored
    // status falls back to the planned size of the item.
    options.walk = [&](const std::string&, const std::string& url, std::stop_token) {
        walks.push_back(url);
        return std::optional<ReclaimRunner::Walked>();
    };
    auto runner = f.runner(options);
    // The count is taken after the setup, so the comparison below shows that an undo adds no row
    // of its own to the log.
    const auto undoRows = f.undoLog->recent(10).size();

    const auto [undone, result] = runner->undo(outcome);
    EXPECT_EQ(result.restored, (std::vector<std::string>{f.url("cache"), f.url("gone.tmp")}));
    EXPECT_EQ(result.failed,
              (std::vector<ReclaimUndoResult::Failure>{{f.url("big.log"), "No longer in the Trash."}}));
    // Items that stayed in the Trash are not walked; measuring applies to what is back in its
    // place.
    EXPECT_EQ(walks, (std::vector<std::string>{f.url("cache"), f.url("gone.tmp")}));
    EXPECT_TRUE(fs::exists(f.work / "cache/deep/two.bin"));  // its parent folders were made again
    EXPECT_TRUE(fs::exists(f.work / "gone.tmp"));
    EXPECT_FALSE(fs::exists(f.work / "keep"));  // not trashed in this outcome: left alone
    EXPECT_EQ(undone.items[0].status, Status::restored(outcome.items[0].item.sizeBytes));
    EXPECT_EQ(undone.items[1].status, Status::trashed());
    EXPECT_EQ(undone.items[2].status, Status::restored(outcome.items[2].item.sizeBytes));
    EXPECT_EQ(undone.items[3].status, Status::alreadyGone());
    EXPECT_EQ(undone.items[4].status, Status::trashed());  // no Trash location: in neither list
    // The map keeps even the locations of restored items. What can still come back is therefore
    // decided by the status and not by the presence of an entry here.
    EXPECT_EQ(undone.trashURLs, outcome.trashURLs);
    EXPECT_EQ(f.undoLog->recent(10).size(), undoRows);

    // Nothing trashed any more that can come back: no change at all.
    auto settled = undone;
    // This takes out big.log, and the next line takes out never-trashed at the end. What remains
    // is restored or already gone, so undo has no item to act on.
    settled.items.erase(settled.items.begin() + 1);
    settled.items.pop_back();
    const auto [same, nothing] = runner->undo(settled);
    EXPECT_EQ(same, settled);
    EXPECT_EQ(nothing, ReclaimUndoResult{});
}

TEST_F(ReclaimRunnerFixture, UndoWritesNewerReceiptsBackFirstAndStopsAtAFailure) {
    const auto cacheRows = f.indexedSize(f.work / "cache");
    auto runner = f.runner();
    ReclaimOutcome ran = runner->run(ReclaimPlan{"PLAN-1", test::RunnerFixture::scanId, {}, {f.pathItem("cache")}, {}, {}});
    ASSERT_EQ(ran.receipts.size(), 1u);
    ASSERT_FALSE(f.indexedSize(f.work / "cache"));
    // An older receipt of a scan the index no longer has.
    ran.receipts.insert(ran.receipts.begin(), ReclaimIndexReceipt("scan-that-went"));

    // The receipts are worked off from the newest to the oldest. The one of PLAN-1 puts the rows
    // of cache back first, and the one for the missing scan fails after it.
    const auto [undone, result] = runner->undo(ran);
    EXPECT_EQ(result.restored, std::vector<std::string>{f.url("cache")});
    EXPECT_EQ(undone.items[0].status, Status::restored(ran.items[0].freedBytes()));
    EXPECT_EQ(f.indexedSize(f.work / "cache"), cacheRows);
    ASSERT_TRUE(undone.indexError);
    // After a failure the outcome keeps the full list of receipts, including the one already
    // written back. The returned files keep their restored status regardless.
    EXPECT_EQ(undone.receipts, ran.receipts);
    ASSERT_FALSE(f.sink->lines.empty());
    EXPECT_EQ(f.sink->lines.back(), "undo index update failed: " + *undone.indexError);
}

TEST_F(ReclaimRunnerFixture, UndoOfACloneSwapPutsTheCopyBackWithoutAWalk) {
    const auto moved = f.trashClient->recycle({(f.work / "big.log").string()});
    auto item = f.pathItem("big.log");
    // gone.tmp plays the copy that is kept, and big.log the duplicate that went to the Trash in
    // exchange for a clone.
    item.cleanCommand = CleanCommand::duplicate((f.work / "gone.tmp").string(), DuplicateMode::clone);
    ReclaimOutcome outcome(test::RunnerFixture::scanId, {{item, Status::trashed()}},
                           {{item.path, ReclaimPlanItem::fileURL(moved.begin()->second)}});
    int walks = 0;
    ReclaimRunner::Options options;
    options.walk = [&](const std::string&, const std::string&, std::stop_token) {
        ++walks;
        return std::optional<ReclaimRunner::Walked>();
    };
    const auto [undone, result] = f.runner(options)->undo(outcome);
    EXPECT_EQ(result.restored, std::vector<std::string>{item.path});
    EXPECT_EQ(undone.items[0].status, Status::restored(item.sizeBytes));
    // A clone swap does not take the path out of the index, because a file stays there. Undo has
    // no rows to rebuild and uses the planned size without measuring.
    EXPECT_EQ(walks, 0);
    EXPECT_EQ(test::readFile(f.work / "big.log"), std::string(70'000, 'l'));
    EXPECT_FALSE(fs::exists(info("big.log")));
}

TEST_F(ReclaimRunnerFixture, TheSystemRunnerMovesThroughTheExecutorIntoTheUsersTrash) {
    const ReclaimPlan planned{"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1", test::RunnerFixture::scanId, {}, {f.pathItem("cache"), f.pathItem("gone.tmp")}, {}, {}};
    fs::remove(f.work / "gone.tmp");
    // No dispatch, Trash client or log is passed in, so the runner uses its own real ones. The
    // checks below find its work in the fixture's Trash and in the undo log of the same store.
    auto runner = ReclaimRunner::system(*f.store);
    const auto outcome = runner->run(planned);
    ASSERT_EQ(outcome.items.size(), 2u);
    // What moved counts, measured in the Trash, not the plan's 100 bytes.
    EXPECT_EQ(outcome.items[0].status, Status::trashed(test::allocatedBytes(trashed("cache"))));
    EXPECT_EQ(outcome.items[1].status, Status::alreadyGone());
    EXPECT_TRUE(fs::exists(trashed("cache") / "one.bin"));
    EXPECT_TRUE(fs::exists(info("cache")));
    EXPECT_FALSE(f.indexedSize(f.work / "cache"));
    const auto rows = f.undoLog->recent(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].planId, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1");

    const auto [undone, result] = runner->undo(outcome);
    EXPECT_EQ(result.restored, std::vector<std::string>{f.url("cache")});
    EXPECT_TRUE(fs::exists(f.work / "cache/one.bin"));
    EXPECT_TRUE(f.indexedSize(f.work / "cache"));
}

TEST_F(ReclaimRunnerFixture, TheSystemRunnerInThePermanentModeDeletesAndRecordsThatMode) {
    const ReclaimPlan planned{"1A2B3C4D-5E6F-4789-8A9B-0C1D2E3F4A5B", test::RunnerFixture::scanId, {}, {f.pathItem("cache"), f.pathItem("gone.tmp")}, {}, {}};
    fs::remove(f.work / "gone.tmp");
    auto runner = ReclaimRunner::system(*f.store, ReclaimMode::permanent);
    // The reviewed run returns the engine's result with lists of succeeded and gone items, not an
    // outcome with a status for each item.
    const ReclaimResult result = runner->executeReviewed(planned);
    ASSERT_EQ(result.succeededItems.size(), 1u);
    EXPECT_EQ(result.succeededItems[0].path, f.url("cache"));
    ASSERT_EQ(result.alreadyGoneItems.size(), 1u);
    EXPECT_EQ(result.mode, ReclaimMode::permanent);
    // Deleted items have no Trash copy, so there is no location an undo could start from.
    EXPECT_TRUE(result.trashURLs.empty());
    // symlink_status looks at the path itself and does not follow a link, so a dangling link left
    // behind would count as still existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.work / "cache")));
    EXPECT_FALSE(fs::exists(trashed("cache")));
    // The reviewed run leaves the index to the caller.
    EXPECT_TRUE(f.indexedSize(f.work / "cache"));
    const auto rows = f.undoLog->recent(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].planId, "1A2B3C4D-5E6F-4789-8A9B-0C1D2E3F4A5B");
    EXPECT_EQ(rows[0].mode, ReclaimMode::permanent);
}

// A plan built before the never-reclaimed rules, or by older code (read
// back from JSON without the list), that names the index's write-ahead log,
// a file in the Trash and the change journal: the runner refuses each right
// before it would run, with the rule's sentence and no retry, in a run, a
// retry and the command line's reviewed run alike, and moves none of them;
// the ordinary item beside them still runs.
TEST_F(ReclaimRunnerFixture, AnOldPlanNeverMovesWhatIsNeverReclaimed) {
    const fs::path wal = f.store->databasePath() + "-wal";
    // SQLite keeps this file next to a database that is open in write-ahead mode. It must exist
    // before the run, or its survival could not be tested.
    ASSERT_TRUE(fs::exists(wal));
    const fs::path inTrash = f.trash / "files/old-backup.tar";
    const fs::path journal = f.home / ".velmora/run/changes.sqlite";
    test::writeFile(inTrash, std::string(3'000, 't'));
    test::writeFile(journal, std::string(2'000, 'j'));
    // The items look like ordinary dev cache rows with a folder removal as their command, so
    // nothing but the path can be the reason for refusing them.
    const auto item = [](const fs::path& path) {
        return ReclaimPlanItem{ReclaimPlanItem::fileURL(path.string()), 1'000, ReclaimSafety::confirm,
                               CleanCommand::removeDirectory(), ReclaimSource::devCache("Older")};
    };
    const std::vector<ReclaimPlanItem> refused{item(wal), item(inTrash), item(journal)};
    const std::vector<std::string> sentences{"Velmora's own index is never reclaimed by Velmora.",
                                             "What is in the Trash is never reclaimed by Velmora.",
                                             "Velmora's own index is never reclaimed by Velmora."};
    ReclaimPlan written{
        "2B3C4D5E-6F70-4182-9A3B-4C5D6E7F8091", test::RunnerFixture::scanId, {}, refused, {}, {}};
    written.items.push_back(f.pathItem("big.log"));
    auto json = written.toJSON();
    // Dropping the key gives the plan the shape of one saved without the list. Reading it has to
    // work all the same, and the runner has to find the forbidden paths by itself.
    json.erase("neverReclaimed");
    const ReclaimPlan old = ReclaimPlan::fromJSON(json);
    // This runs after each of the three attempts. It expects big.log in the Trash, so it may be
    // called only once the first run has moved that file.
    const auto untouched = [&] {
        EXPECT_TRUE(fs::exists(wal));
        EXPECT_EQ(test::readFile(inTrash), std::string(3'000, 't'));
        EXPECT_EQ(test::readFile(journal), std::string(2'000, 'j'));
        std::vector<std::string> inTheTrash;
        for (const auto& entry : fs::directory_iterator(f.trash / "files"))
            inTheTrash.push_back(entry.path().filename().string());
        // A directory iterator returns names in no particular order, so they are sorted before the
        // comparison.
        std::sort(inTheTrash.begin(), inTheTrash.end());
        EXPECT_EQ(inTheTrash, (std::vector<std::string>{"big.log", "old-backup.tar"}));
    };

    auto runner = ReclaimRunner::system(*f.store);
    const ReclaimOutcome outcome = runner->execute(old);
    ASSERT_EQ(outcome.items.size(), 4u);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(outcome.items[i].item, refused[i]);
        // Refused items keep their place in the plan, unlike protected ones, which move to the
        // end. The false marks the failure as one that a retry would not change.
        EXPECT_EQ(outcome.items[i].status, Status::failed(sentences[i], false)) << i;
    }
    EXPECT_EQ(outcome.items[3].status, Status::trashed(test::allocatedBytes(f.trash / "files/big.log")));
    EXPECT_TRUE(outcome.retriable().empty());
    untouched();

    // An outcome that older code left retriable is refused the same way on retry.
    ReclaimOutcome stale = outcome;
    // The true makes these failures retriable, so the retry really picks them up and meets the
    // rule again. With the statuses of the first run it would skip them.
    for (std::size_t i = 0; i < refused.size(); ++i)
        stale.items[i].status = Status::failed("Is inside the Trash", true);
    const ReclaimOutcome retried = runner->executeRetry(stale);
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(retried.items[i].status, Status::failed(sentences[i], false)) << i;
    untouched();

    // The command line runs reviewed plans through the engine directly.
    const ReclaimResult reviewed = runner->executeReviewed(old.replacingItems(refused));
    // Only the three refused items were passed in, since big.log already lies in the Trash, so
    // nothing at all may succeed.
    EXPECT_TRUE(reviewed.succeededItems.empty());
    ASSERT_EQ(reviewed.failedItems.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(reviewed.failedItems[i].item, refused[i]);
        EXPECT_EQ(reviewed.failedItems[i].errorDescription, sentences[i]);
        EXPECT_FALSE(reviewed.failedItems[i].retriable);
    }
    untouched();
}

}  // namespace
}  // namespace velmora
