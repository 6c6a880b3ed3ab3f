// A real round trip: a file moved to the Trash by the system Trash client,
// recorded in the ledger, put back by trash-cli, then replaced by a new file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Ledger/ReclaimLedgerRecorder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthStore.hpp"
#include "LedgerFixtures.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Trash/SystemTrashClient.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::at;
using test::GB;

const std::string planId = "0A0A0A0A-0000-4000-8000-000000000001";

std::string statID(const std::string& path) {
    const auto result = test::runProgram("/usr/bin/stat", {"-c", "%d:%i", path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out.substr(0, result.out.find('\n'));
}

TEST(TrashedItemLedger, RecordedPutBackAndGrownBack) {
    ASSERT_EQ(access("/usr/bin/trash-restore", X_OK), 0) << "trash-cli is part of the set-up";
    test::TempDir root;
    test::ScopedEnv home("HOME", (root / "home").string());
    test::ScopedEnv data("XDG_DATA_HOME", (root / "data").string());
    const std::string path = (root / "home" / "work" / "cache.bin").string();
    test::writeFile(path, "cached bytes");

    // The run: the system Trash client moves the file, the recorder records it.
    const auto moved = SystemTrashClient().recycle({path});
    const std::string inTrash = moved.at(path);
    ReclaimOutcome outcome("scan", {test::outcomeOf(path, 2 * GB, ReclaimItemOutcome::Status::trashed())});
    outcome.trashURLs[ReclaimPlanItem::fileURL(path)] = ReclaimPlanItem::fileURL(inTrash);
    test::TempIndex index;
    auto recorder = ReclaimLedgerRecorder::create(index.store, FreeSpaceMeter(), {}, [] { return at(1000); });
    recorder->attemptRan(planId, {ReclaimPlanItem::fileURL(path)}, std::nullopt, std::nullopt, {});
    recorder->indexSettled(planId, outcome);

    index.store->read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT itemsJSON, restoredJSON FROM reclaim_ledger");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnText(0), "[{\"fileID\":\"" + statID(inTrash) +
                                        "\",\"how\":\"trashed\",\"path\":" + nlohmann::json(path).dump() +
                                        ",\"plannedBytes\":2000000000,\"remainingBytes\":0}]");
        EXPECT_TRUE(st.columnIsNull(1));
    });
    const auto item = ReclaimLedgerStore::ledgerEntries(*index.store, 1).at(0).items.at(0);
    EXPECT_FALSE(RegrowthStore::isPutBack(item));

    // A later scan indexes 2 GB at the path again.
    const std::string scanId = "scan-after";
    ScanSummaryStore::writeScanMetadata(*index.store, scanId, at(2000), {(root / "home").string()});
    ScanRecord record;
    record.path = path;
    record.fileResourceIdentifier = {1};
    record.size = record.allocSize = 2 * GB;
    record.isRegularFile = true;
    record.scanId = scanId;
    ScanRecordStore::write(*index.store, {record});
    const ScanSummary scan{scanId, at(2000), {(root / "home").string()}, 1, 2 * GB, at(2001)};

    // trash-restore alone puts the very file back (it asks which item).
    const auto restored = test::runProgram("/usr/bin/trash-restore", {path}, {}, std::string("0\n"));
    ASSERT_EQ(restored.exitCode, 0) << restored.out << restored.err;
    ASSERT_TRUE(fs::exists(path)) << restored.out << restored.err;
    EXPECT_TRUE(RegrowthStore::isPutBack(item));
    EXPECT_TRUE(RegrowthStore::regrowthReport(*index.store, scan, 500).byPath.empty());

    // A new file at that path (the old one kept aside, so its inode stays taken).
    fs::rename(path, root / "home" / "work" / "kept.bin");
    test::writeFile(path, "grown again");
    EXPECT_FALSE(RegrowthStore::isPutBack(item));
    const auto report = RegrowthStore::regrowthReport(*index.store, scan, 500);
    ASSERT_EQ(report.byPath.size(), 1u);
    EXPECT_EQ(report.byPath.at(path).cameBackBytes(), 2 * GB);

    // The undo reports the path: the entry marks it as put back.
    recorder->undone({planId}, {path});
    EXPECT_EQ(ReclaimLedgerStore::ledgerEntries(*index.store, 1).at(0).restoredPaths,
              (std::vector<std::string>{path}));
    EXPECT_EQ(
        test::countOf(index.store->pool(), "SELECT COUNT(*) FROM reclaim_ledger WHERE restoredJSON = '" +
                                               nlohmann::json(std::vector<std::string>{path}).dump() + "'"),
        1);
}

}  // namespace
}  // namespace velmora
