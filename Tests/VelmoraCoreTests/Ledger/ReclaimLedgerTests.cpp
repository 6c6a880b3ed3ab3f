/*
 * Checks how a finished reclaim becomes a ledger entry, how that entry is kept as one row of the
 * reclaim_ledger table, and how its figures are worked out. The builder tests use hand-made
 * outcomes and no database. The store tests each open their own temporary index, write through
 * recordLedger, mark put-backs, and read back through ledgerEntries or plain SQL. The SQL reads
 * pin the stored text itself, which a round trip alone would not. The last tests cover the sums an
 * entry and an item derive from their fields.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "IndexStore/IndexStoreError.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "LedgerFixtures.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {
namespace {

using How = ReclaimLedgerItem::How;
using Status = ReclaimItemOutcome::Status;
using test::at;
using test::GB;
using test::outcomeOf;
using test::reading;

// Plan ids are upper-case UUID text, the form the rows hold. Tests that look up lower-case ids
// rely on that difference, and a row whose id is no UUID is dropped on reading.
const std::string ledgerPlanA = "0A0A0A0A-0000-4000-8000-000000000001";
const std::string ledgerPlanB = "0B0B0B0B-0000-4000-8000-000000000002";

// Only the id, the time and the items are set. The planned, trashed and cleaned totals are
// separate fields that do not follow from the items here, so a test that needs them sets them
// itself.
ReclaimLedgerEntry entryAt(const std::string& planId, long long second,
                           std::vector<ReclaimLedgerItem> items = {}) {
    ReclaimLedgerEntry entry;
    entry.planId = planId;
    entry.recordedAt = at(second);
    entry.items = std::move(items);
    return entry;
}

// A remainder of 0 means that all of the planned bytes left their place. No file id is given, so
// the item's JSON has no such key.
ReclaimLedgerItem trashedItem(const std::string& path, std::int64_t bytes) {
    return {path, bytes, 0, How::trashed, std::nullopt};
}

// Runs one item of each status through the builder. Sizes mostly double from item to item, so a
// wrongly counted item shows up in the sums.
TEST(ReclaimLedgerEntryBuilder, CountsEachStatusAsTheLedgerKeepsIt) {
    // Both commands handle a duplicate and both end as trashed, yet the ledger tells them apart:
    // the clone's remainder is unknown, while the swap's is 0.
    const auto clone = CleanCommand::duplicate("/kept", DuplicateMode::clone);
    const auto swap = CleanCommand::duplicate("/kept", DuplicateMode::trash);
    ReclaimOutcome outcome(
        "scan",
        {outcomeOf("/cleaned", 100, Status::cleaned(60)), outcomeOf("/over", 100, Status::cleaned(150)),
         outcomeOf("/unmeasured", 400, Status::cleanedUnmeasured()),
         outcomeOf("/trashed", 800, Status::trashed()),
         ReclaimItemOutcome{test::planItem("/clone", 50, clone), Status::trashed()},
         ReclaimItemOutcome{test::planItem("/swap", 70, swap), Status::trashed()},
         outcomeOf("/lost in trash", 30, Status::trashed()), outcomeOf("/restored", 1600, Status::restored()),
         outcomeOf("/failed", 3200, Status::failed("busy", true)),
         outcomeOf("/protected", 6400, Status::protectedBy("kept")),
         outcomeOf("/gone", 12800, Status::alreadyGone())});
    // "/lost in trash" has no entry here, so it is listed without a file id. The address for
    // "/swap" is a plain path instead of a file URL, and the builder must accept both forms.
    outcome.trashURLs = {
        {ReclaimPlanItem::fileURL("/trashed"), ReclaimPlanItem::fileURL("/bin/Trash/trashed")},
        {ReclaimPlanItem::fileURL("/clone"), ReclaimPlanItem::fileURL("/bin/Trash/clone")},
        {ReclaimPlanItem::fileURL("/swap"), "/bin/Trash/swap"}};
    std::vector<std::string> asked;
    // Stands in for the file system. Numbering the calls puts their order into the ids, so "1:2"
    // belongs to the second path asked about.
    const auto fileID = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return "1:" + std::to_string(asked.size());
    };
    const FreeSpaceMeasurement measured{reading(10 * GB), reading(11 * GB, 1), std::nullopt};
    const auto entry = ReclaimLedgerEntryBuilder::make(ledgerPlanA, outcome, std::nullopt, measured, at(5), fileID);

    EXPECT_EQ(entry.planId, ledgerPlanA);
    EXPECT_EQ(entry.recordedAt, at(5));
    // The sum is 3150. The restored item still counts as planned, while failed, protected and
    // already gone items add nothing.
    EXPECT_EQ(entry.plannedBytes, 100 + 100 + 400 + 800 + 50 + 70 + 30 + 1600);
    // 950 in all. The restored 1600 are left out because those bytes are no longer in the Trash.
    EXPECT_EQ(entry.trashedBytes, 800 + 50 + 70 + 30);
    // The measured 150 of "/over" counts in full although only 100 were planned. The unmeasured
    // cleaning adds nothing here and is recognised later by its missing remainder.
    EXPECT_EQ(entry.cleanedBytes, 60 + 150);
    EXPECT_EQ(entry.freeBefore, 10 * GB);
    EXPECT_EQ(entry.freeAfter, 11 * GB);
    EXPECT_EQ(entry.freeSettled, std::nullopt);
    // The remainder is planned less cleaned and never below zero: 100 - 60 leaves 40, and 100 -
    // 150 leaves 0. The restored item stays in the list as trashed; restoredPaths is what tells
    // that it came back. The extra parentheses keep the commas inside the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(entry.items, (std::vector<ReclaimLedgerItem>{
                               {"/cleaned", 100, 40, How::cleaned, std::nullopt},
                               {"/over", 100, 0, How::cleaned, std::nullopt},
                               {"/unmeasured", 400, std::nullopt, How::cleaned, std::nullopt},
                               {"/trashed", 800, 0, How::trashed, "1:1"},
                               {"/clone", 50, std::nullopt, How::trashed, "1:2"},
                               {"/swap", 70, 0, How::trashed, "1:3"},
                               {"/lost in trash", 30, 0, How::trashed, std::nullopt},
                               {"/restored", 1600, 0, How::trashed, std::nullopt},
                           }));
    // Ids are asked for at the place in the Trash, not at the original path, and only for items
    // whose Trash address is known.
    EXPECT_EQ(asked, (std::vector<std::string>{"/bin/Trash/trashed", "/bin/Trash/clone", "/bin/Trash/swap"}));
    EXPECT_EQ(entry.restoredPaths, (std::vector<std::string>{"/restored"}));
}

// The filter holds file URLs, while the items it lets through carry plain paths.
TEST(ReclaimLedgerEntryBuilder, PathsRestrictTheCountedItems) {
    ReclaimOutcome outcome(
        "scan", {outcomeOf("/a", 100, Status::trashed()), outcomeOf("/b", 200, Status::trashed())});
    const auto none = [](const std::string&) { return std::optional<std::string>(); };
    const auto some = ReclaimLedgerEntryBuilder::make(
        ledgerPlanA, outcome, std::set<std::string>{ReclaimPlanItem::fileURL("/b")}, std::nullopt, at(0), none);
    ASSERT_EQ(some.items.size(), 1u);
    EXPECT_EQ(some.items[0].path, "/b");
    EXPECT_EQ(some.plannedBytes, 200);
    // An empty set lets no item through, unlike std::nullopt, which sets no limit. Mixing up the
    // two would turn "none of these" into "everything".
    const auto empty =
        ReclaimLedgerEntryBuilder::make(ledgerPlanA, outcome, std::set<std::string>{}, std::nullopt, at(0), none);
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.plannedBytes + empty.trashedBytes + empty.cleanedBytes, 0);
    EXPECT_EQ(empty.freeBefore, std::nullopt);

    // Without a filter the entry is still empty when no item was reclaimed, so a run of failures
    // yields zero totals instead of its planned sizes.
    ReclaimOutcome failed("scan", {outcomeOf("/x", 100, Status::failed("no", false)),
                                   outcomeOf("/y", 100, Status::alreadyGone())});
    const auto nothing =
        ReclaimLedgerEntryBuilder::make(ledgerPlanA, failed, std::nullopt, std::nullopt, at(0), none);
    EXPECT_TRUE(nothing.items.empty());
    EXPECT_EQ(nothing.plannedBytes + nothing.trashedBytes + nothing.cleanedBytes, 0);
}

// Percent escapes are decoded, a scheme and host are cut off, and text that is already a path
// passes through unchanged.
TEST(ReclaimLedgerEntryBuilder, PathsOfURLs) {
    EXPECT_EQ(ReclaimLedgerEntryBuilder::pathOfURL(ReclaimPlanItem::fileURL("/a b/100%")), "/a b/100%");
    EXPECT_EQ(ReclaimLedgerEntryBuilder::pathOfURL("docker://local/images"), "/images");
    EXPECT_EQ(ReclaimLedgerEntryBuilder::pathOfURL("/plain"), "/plain");
}

TEST(ReclaimLedgerStore, StoresTheRowFormatAndReadsItBack) {
    test::TempIndex index;
    auto entry = entryAt(
        ledgerPlanA, 0,
        {{"/x", 300, 0, How::trashed, "2049:77"}, {"/y", 50, std::nullopt, How::cleaned, std::nullopt}});
    entry.plannedBytes = 350;
    entry.trashedBytes = 300;
    entry.freeBefore = 1000;
    entry.freeAfter = 1200;
    ReclaimLedgerStore::recordLedger(*index.store, entry);

    // The row is read with plain SQL because a change to both the writer and the reader could
    // still round-trip while older rows became unreadable.
    index.store->read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT planId, recordedAt, measuredFreedBytes, itemsJSON, restoredJSON, freeSettled FROM "
            "reclaim_ledger");
        // A failed ASSERT leaves only this lambda, not the test, so the checks after the read
        // would still run.
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnText(0), ledgerPlanA);
        EXPECT_EQ(st.columnText(1), "2026-03-04 10:00:00.000");
        // The gain is stored beside its two readings: 1200 - 1000 = 200.
        EXPECT_EQ(st.columnInt64(2), 200);
        // Keys come in alphabetical order and unknown values are left out instead of written as
        // null, so "/y" has neither fileID nor remainingBytes. The comparison is of exact text, so
        // spacing counts as well.
        EXPECT_EQ(
            st.columnText(3),
            R"([{"fileID":"2049:77","how":"trashed","path":"/x","plannedBytes":300,"remainingBytes":0},)"
            R"({"how":"cleaned","path":"/y","plannedBytes":50}])");
        // With nothing put back the column is NULL, not "[]", although an empty item list is
        // stored as "[]".
        EXPECT_TRUE(st.columnIsNull(4));
        EXPECT_TRUE(st.columnIsNull(5));
    });
    const auto back = ReclaimLedgerStore::ledgerEntries(*index.store, 10);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], entry);

    // An entry without items and measurement stores "[]" and four NULLs.
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanB, 1));
    EXPECT_EQ(
        test::countOf(index.store->pool(),
                      "SELECT COUNT(*) FROM reclaim_ledger WHERE itemsJSON = '[]' AND freeBefore IS NULL AND"
                      " freeAfter IS NULL AND freeSettled IS NULL AND measuredFreedBytes IS NULL"),
        1);
}

TEST(ReclaimLedgerStore, NewestFirstAndAReplacedRowComesFirstAmongEqualTimes) {
    test::TempIndex index;
    const std::string planC = "0C0C0C0C-0000-4000-8000-000000000003";
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanA, 10));
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanB, 10));
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(planC, 5));
    const auto ids = [&](std::size_t limit) {
        std::vector<std::string> out;
        for (const auto& e : ReclaimLedgerStore::ledgerEntries(*index.store, limit)) out.push_back(e.planId);
        return out;
    };
    // A and B share a time, so the one written last leads. The plan at second 5 comes last
    // although it was written after both.
    EXPECT_EQ(ids(10), (std::vector<std::string>{ledgerPlanB, ledgerPlanA, planC}));
    // Recording a plan again replaces its row instead of adding one. The new row counts as the
    // latest written, which lifts A above B at the same time.
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanA, 10, {trashedItem("/new", 1)}));
    EXPECT_EQ(ids(10), (std::vector<std::string>{ledgerPlanA, ledgerPlanB, planC}));
    EXPECT_EQ(ids(2), (std::vector<std::string>{ledgerPlanA, ledgerPlanB}));
    EXPECT_EQ(ReclaimLedgerStore::ledgerEntries(*index.store, 10)[0].items.size(), 1u);
    EXPECT_EQ(test::countOf(index.store->pool(), "SELECT COUNT(*) FROM reclaim_ledger"), 3);
}

TEST(ReclaimLedgerStore, EntriesOfPlansInChunks) {
    test::TempIndex index;
    std::vector<std::string> asked;
    // Even numbers give upper-case ids that may have a row; odd numbers give ids that are never
    // recorded. A row is written only for multiples of 6, so 0 to 1202 holds 201 of them.
    for (int i = 0; i < 1203; ++i) {
        const std::string id = fmt::format("{:08X}-0000-4000-8000-000000000000", i);
        asked.push_back(i % 2 == 0 ? id : "ffffffff-0000-4000-8000-" + fmt::format("{:012x}", i));
        if (i % 2 == 0 && i % 3 == 0) ReclaimLedgerStore::recordLedger(*index.store, entryAt(id, i));
    }
    const auto found = ReclaimLedgerStore::ledgerEntries(*index.store, asked);
    EXPECT_EQ(found.size(), 201u);
    // The result is keyed by plan id, and ids without a row are simply absent. ASSERT is needed
    // because at() would throw on a missing key.
    ASSERT_TRUE(found.contains("00000006-0000-4000-8000-000000000000"));
    EXPECT_EQ(found.at("00000006-0000-4000-8000-000000000000").recordedAt, at(6));
    EXPECT_TRUE(ReclaimLedgerStore::ledgerEntries(*index.store, std::vector<std::string>{}).empty());
    // Lower-case ids find the upper-case rows.
    const auto lower = ReclaimLedgerStore::ledgerEntries(
        *index.store, std::vector<std::string>{"0000000c-0000-4000-8000-000000000000"});
    EXPECT_EQ(lower.size(), 1u);
}

TEST(ReclaimLedgerStore, MarkingPutBackPathsTouchesTheRunsEntryUpToItsTime) {
    test::TempIndex index;
    auto early = entryAt(ledgerPlanA, 0, {trashedItem("/p", 100), trashedItem("/q", 200), trashedItem("/r", 400)});
    early.cleanedBytes = 10;
    auto late = entryAt(ledgerPlanB, 100, {trashedItem("/p", 100)});
    ReclaimLedgerStore::recordLedger(*index.store, early);
    ReclaimLedgerStore::recordLedger(*index.store, late);
    // 100 + 200 + 400 lie in the Trash; removedBytes adds the 10 that were cleaned.
    EXPECT_EQ(early.inTrashBytes(), 700);
    EXPECT_EQ(early.removedBytes(), 710);

    // Lower-case plan ids find their rows; the later entry is past the time.
    std::string lowerA = ledgerPlanA;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (auto& c : lowerA) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The paths are given out of order and one belongs to no item. The time limit of 50 leaves out
    // the entry recorded at 100, although its plan is named and it holds "/p".
    ReclaimLedgerStore::markLedgerRestored(*index.store, {lowerA, ledgerPlanB}, {"/r", "/p", "/nowhere"},
                                           at(50));
    auto entries = ReclaimLedgerStore::ledgerEntries(*index.store, 10);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].restoredPaths.empty());  // recorded after the marking
    EXPECT_EQ(entries[1].restoredPaths, (std::vector<std::string>{"/p", "/r"}));  // item order
    EXPECT_EQ(entries[1].inTrashBytes(), 200);
    EXPECT_EQ(entries[1].removedBytes(), 210);
    EXPECT_EQ(test::countOf(index.store->pool(),
                            "SELECT COUNT(*) FROM reclaim_ledger WHERE restoredJSON = '[\"/p\",\"/r\"]'"),
              1);

    // "/p" is already marked, so only "/q" is added, behind what was stored. The same call again
    // must change nothing, or a repeated put-back would list paths twice.
    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanA}, {"/p", "/q"}, at(50));
    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanA}, {"/p", "/q"}, at(50));
    entries = ReclaimLedgerStore::ledgerEntries(*index.store, 10);
    EXPECT_EQ(entries[1].restoredPaths, (std::vector<std::string>{"/p", "/r", "/q"}));
    // The time limit would allow both calls to reach the later entry, so only the empty path list
    // and the empty plan list keep it unmarked.
    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanB}, {}, at(500));
    ReclaimLedgerStore::markLedgerRestored(*index.store, {}, {"/p"}, at(500));
    EXPECT_TRUE(ReclaimLedgerStore::ledgerEntries(*index.store, 10)[0].restoredPaths.empty());
}

// Two runs reclaimed one path (the Trash emptied in between); putting the
// second copy back leaves the first run's total as it was.
TEST(ReclaimLedgerStore, APutBackLowersOnlyTheRunThatMovedThePath) {
    // Both runs list the same path, so the plan id alone decides which is lowered: the second
    // falls from 250 to 0 and the first keeps its 300.
    test::TempIndex index;
    ReclaimLedgerStore::recordLedger(*index.store,
                                     entryAt(ledgerPlanA, 0, {trashedItem("/p/node_modules", 300)}));
    ReclaimLedgerStore::recordLedger(*index.store,
                                     entryAt(ledgerPlanB, 10, {trashedItem("/p/node_modules", 250)}));
    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanB}, {"/p/node_modules"}, at(20));
    const auto entries =
        ReclaimLedgerStore::ledgerEntries(*index.store, std::vector<std::string>{ledgerPlanA, ledgerPlanB});
    EXPECT_TRUE(entries.at(ledgerPlanA).restoredPaths.empty());
    EXPECT_EQ(entries.at(ledgerPlanA).removedBytes(), 300);
    EXPECT_EQ(entries.at(ledgerPlanB).restoredPaths, (std::vector<std::string>{"/p/node_modules"}));
    EXPECT_EQ(entries.at(ledgerPlanB).removedBytes(), 0);
}

TEST(ReclaimLedgerStore, BadRowsCostOnlyWhatIsBad) {
    test::TempIndex index;
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanA, 1, {trashedItem("/good", 5)}));
    const std::string planC = "0C0C0C0C-0000-4000-8000-000000000003";
    const std::string planD = "0D0D0D0D-0000-4000-8000-000000000004";
    // The rows are inserted directly because recordLedger would write well-formed JSON. Each row
    // is broken in a different way.
    index.store->write([&](SQLiteDatabase& db) {
        const auto insert =
            "INSERT INTO reclaim_ledger (planId, recordedAt, plannedBytes, trashedBytes, cleanedBytes,"
            " itemsJSON, restoredJSON) VALUES (?, ?, 9, 9, 0, ?, ?)";
        db.run(insert, ledgerPlanB, StoredDateCodec::text(at(2)), "[{\"path\":", "[\"/x\"]");
        db.run(insert, planC, StoredDateCodec::text(at(3)),
               R"([{"path":"/a","plannedBytes":1,"how":"trashed"},{"path":"/b","plannedBytes":2}])",
               "{\"not\":1}");
        db.run(insert, "not-a-uuid", StoredDateCodec::text(at(4)), "[]", nullptr);
        db.run(insert, planD, StoredDateCodec::text(at(5)),
               R"([{"path":"/a","plannedBytes":1,"how":"moved"}])", nullptr);
    });
    const auto entries = ReclaimLedgerStore::ledgerEntries(*index.store, 10);
    // Five rows exist, but the one whose id is no UUID is skipped whole. The others stay, newest
    // first.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].planId, planD);
    // An unknown "how" empties the item list, just as a missing one does; a readable object beside
    // it is not kept on its own.
    EXPECT_TRUE(entries[0].items.empty());
    EXPECT_EQ(entries[1].planId, planC);
    EXPECT_TRUE(entries[1].items.empty());  // one object lacks "how"
    EXPECT_TRUE(entries[1].restoredPaths.empty());
    EXPECT_EQ(entries[2].planId, ledgerPlanB);
    EXPECT_TRUE(entries[2].items.empty());
    // Each column is read on its own: the cut-off item JSON loses the items, while the totals and
    // the put-back list of the same row survive.
    EXPECT_EQ(entries[2].plannedBytes, 9);
    EXPECT_EQ(entries[2].restoredPaths, (std::vector<std::string>{"/x"}));
    EXPECT_EQ(entries[3].items, (std::vector<ReclaimLedgerItem>{trashedItem("/good", 5)}));

    // The marking passes over the bad rows and still marks the good one.
    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanA}, {"/good"}, at(10));
    EXPECT_EQ(ReclaimLedgerStore::ledgerEntries(*index.store, 10)[3].restoredPaths,
              (std::vector<std::string>{"/good"}));
}

// A path whose bytes are not UTF-8 is stored as its file URL, which keeps
// every byte, and reads back as those bytes; its put-back is marked and taken
// out of what stays in the Trash. A UTF-8 path is stored as it is, so rows of
// earlier versions read the same.
TEST(ReclaimLedgerStore, PathsThatAreNotUTF8AreKeptAsTheirBytes) {
    test::TempIndex index;
    // A hex escape runs on for as long as hex digits follow; the backslash and the dot end these
    // two at one byte each.
    const std::string odd = "/home/u/big\xFF\xFE.bin";
    // This name is valid UTF-8 in its own right, so it is stored unchanged and must stay distinct
    // from the one above.
    const std::string twin = "/home/u/big\uFFFD\uFFFD.bin";  // what a lossy decoding would have named
    auto entry = entryAt(ledgerPlanA, 0,
                         {trashedItem(odd, 110 * test::MB), trashedItem(twin, 3), trashedItem("/home/u/a", 5)});
    entry.trashedBytes = entry.plannedBytes = 110 * test::MB + 8;
    entry.restoredPaths = {"/home/u/a"};
    ReclaimLedgerStore::recordLedger(*index.store, entry);
    index.store->read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT itemsJSON, restoredJSON FROM reclaim_ledger");
        ASSERT_TRUE(st.step());
        const auto items = nlohmann::json::parse(st.columnText(0));
        EXPECT_EQ(items[0]["path"], "file:///home/u/big%FF%FE.bin");
        EXPECT_EQ(items[1]["path"], twin);
        EXPECT_EQ(items[2]["path"], "/home/u/a");
        EXPECT_EQ(st.columnText(1), R"(["/home/u/a"])");
    });
    // The whole entry must match, including the raw bytes of the odd path, so the file URL form
    // exists only in the stored row.
    EXPECT_EQ(ReclaimLedgerStore::ledgerEntries(*index.store, 10).at(0), entry);

    ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanA}, {odd}, at(1));
    const auto back = ReclaimLedgerStore::ledgerEntries(*index.store, 10).at(0);
    // The new mark goes behind the stored one even though its item comes first. Only the twin's 3
    // bytes remain in the Trash.
    EXPECT_EQ(back.restoredPaths, (std::vector<std::string>{"/home/u/a", odd}));
    EXPECT_EQ(back.inTrashBytes(), 3);
    EXPECT_EQ(test::countOf(index.store->pool(),
                            "SELECT COUNT(*) FROM reclaim_ledger WHERE restoredJSON = "
                            "'[\"/home/u/a\",\"file:///home/u/big%FF%FE.bin\"]'"),
              1);
}

TEST(ReclaimLedgerStore, FailuresAreIndexStoreErrors) {
    test::TempIndex index;
    ReclaimLedgerStore::recordLedger(*index.store, entryAt(ledgerPlanA, 0, {trashedItem("/a", 1)}));
    // The trigger refuses updates only, so the row recorded before it stays readable for the check
    // that nothing was marked.
    index.store->write([](SQLiteDatabase& db) {
        db.execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON reclaim_ledger BEGIN SELECT RAISE(ABORT, 'refused'); "
            "END;");
    });
    try {
        ReclaimLedgerStore::markLedgerRestored(*index.store, {ledgerPlanA}, {"/a"}, at(1));
        FAIL() << "the refused update was not reported";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
    }
    EXPECT_TRUE(ReclaimLedgerStore::ledgerEntries(*index.store, 10)[0].restoredPaths.empty());

    // With the table gone the read itself fails, which must be reported as an error and not as an
    // empty ledger.
    index.store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE reclaim_ledger"); });
    try {
        ReclaimLedgerStore::ledgerEntries(*index.store, 10);
        FAIL() << "read a table that is gone";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::readFailed);
    }
}

TEST(ReclaimLedgerEntry, IsShortAndMeasuredGain) {
    ReclaimLedgerEntry entry = entryAt(ledgerPlanA, 0);
    entry.cleanedBytes = 2500 * test::MB;
    // Without both a before and a later reading there is no gain to judge, so the entry is not
    // called short however much was cleaned.
    EXPECT_EQ(entry.measuredFreedBytes(), std::nullopt);
    EXPECT_FALSE(entry.isShort());
    entry.freeBefore = 10 * GB;
    EXPECT_EQ(entry.measuredFreedBytes(), std::nullopt);
    entry.freeAfter = 12 * GB;  // only an after figure
    EXPECT_EQ(entry.measuredFreedBytes(), 2 * GB);
    EXPECT_TRUE(entry.isShort());  // 500 MB short, exactly 20 %
    // The settled reading takes the place of the earlier after reading. One byte more brings the
    // gap just under the limit, which itself still counts as short.
    entry.freeSettled = 12 * GB + 1;
    EXPECT_EQ(entry.measuredFreedBytes(), 2 * GB + 1);
    EXPECT_FALSE(entry.isShort());

    // What still sits in the Trash is not expected back.
    ReclaimLedgerEntry trashed = entryAt(ledgerPlanA, 0, {trashedItem("/t", 3 * GB)});
    // cleanedBytes is still 0 here, so the fourth GB of removedBytes comes from this unmeasured
    // item, counted at its planned size.
    trashed.items.push_back({"/u", GB, std::nullopt, How::cleaned, std::nullopt});
    trashed.freeBefore = 0;
    trashed.freeAfter = 0;
    EXPECT_EQ(trashed.removedBytes(), 4 * GB);
    EXPECT_TRUE(trashed.isShort());  // 1 GB of cleaning gave nothing back
    // 1 GB gained covers the 1 GB of cleaning; the 3 GB in the Trash are not held against the run.
    trashed.freeAfter = GB;
    EXPECT_FALSE(trashed.isShort());
}

TEST(ReclaimLedgerItem, JSONNeedsPathSizeAndKind) {
    const ReclaimLedgerItem full{"/a", 5, 1, How::cleaned, "3:4"};
    EXPECT_EQ(ReclaimLedgerItem::fromJSON(full.toJSON()), full);
    EXPECT_EQ(full.removedBytes(), 4);
    // A remainder larger than the plan gives 0, not -4, and an unknown remainder gives no figure
    // at all.
    EXPECT_EQ((ReclaimLedgerItem{"/a", 5, 9, How::cleaned, std::nullopt}.removedBytes()), 0);
    EXPECT_EQ((ReclaimLedgerItem{"/a", 5, std::nullopt, How::cleaned, std::nullopt}.removedBytes()),
              std::nullopt);
    // The cases cover each required key missing, an unknown kind, a size given as text, and a
    // value that is no object. An item throws on these, whereas the store turns such a list into
    // an empty one.
    for (const char* text :
         {R"({"plannedBytes":1,"how":"trashed"})", R"({"path":"/a","how":"trashed"})",
          R"({"path":"/a","plannedBytes":1})", R"({"path":"/a","plannedBytes":1,"how":"kept"})",
          R"({"path":"/a","plannedBytes":"1","how":"trashed"})", R"([1])"}) {
        EXPECT_THROW(ReclaimLedgerItem::fromJSON(nlohmann::json::parse(text)), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace velmora
