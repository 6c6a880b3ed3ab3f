// The growth attributor over a real scanned home: the sizer agrees with the
// index, and files written after the scan show up as the folders' growth.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "DiskWatch/BoundedSizer.hpp"
#include "DiskWatch/GrowthAttributor.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedIndex.hpp"

namespace velmora {
namespace {

using test::allocated;

namespace fs = std::filesystem;

TEST(GrowthAttributorScanTests, namesTheFoldersThatGrewSinceTheScan) {
    test::TempDir dir;
    const std::string home = test::realPath(dir / "home");
    const fs::path h(home);
    // The file in .hidden belongs to no other folder measured below, so it shows up in the figure
    // for home alone.
    for (const char* folder : {"a", "b/deep", "c", ".hidden"}) test::writeFile(h / folder / "old.bin", std::string(20'000, 'o'));
    // Both names of a file with two lie in one folder: the index records one.
    fs::create_hard_link(h / "a/old.bin", h / "a/again.bin");
    // The link gives b a second path under home. Index and sizer must treat it alike, or their
    // figures for home would differ.
    fs::create_directory_symlink(h / "b", h / "link");
    IndexStore store{dir / "index.sqlite"};
    test::workflowScan(store, "s1", h);
    // Builds the scan's folder rollups, as any earlier reading would.
    ASSERT_TRUE(UnusedIndex(store).unusedEntry("s1", home).has_value());

    // Looks up the bytes that scan s1 recorded for a folder. This is the "before" figure that live
    // sizes are compared with.
    const auto lookup = GrowthAttributor::indexedSizeLookup(store, "s1");
    const BoundedSizer sizer(256);
    const auto farFuture = Date{std::chrono::seconds{4'000'000'000LL}};
    for (const auto& folder : {home, home + "/a", home + "/b", home + "/c"}) {
        EXPECT_EQ(lookup(folder), sizer.size(folder, farFuture, {}).bytes) << folder;
    }
    // A path outside the scanned home has no known size, while a path inside it that the scan
    // didn't see counts as 0. A folder created after the scan can thus count as growth in full.
    EXPECT_EQ(lookup("/elsewhere"), std::nullopt);
    EXPECT_EQ(lookup(home + "/not-yet"), 0);

    // Three clearly different sizes, so the expected row order a, b/deep, c follows from the
    // growth, largest first.
    test::writeFile(h / "a/new.bin", std::string(6'000'000, 'a'));
    test::writeFile(h / "b/deep/new.bin", std::string(3'000'000, 'b'));
    test::writeFile(h / "c/new.bin", std::string(1'000'000, 'c'));
    // Growth is counted in allocated bytes, which the file system may round to blocks, so the
    // expected figures are read from the files and not taken from the lengths written.
    const std::int64_t grownA = allocated(h / "a/new.bin");
    const std::int64_t grownB = allocated(h / "b/deep/new.bin");
    const std::int64_t grownC = allocated(h / "c/new.bin");

    auto history = std::make_shared<ScriptedFileEventHistory>();
    const auto file = FileEventFlag::itemCreated | FileEventFlag::itemIsFile;
    // The ids 11 to 14 follow the start id 10 used below. The last entry has no path and marks the
    // end of the history, which a complete result needs.
    history->batches = {{{home + "/a/new.bin", file, 11},
                         {home + "/b/deep/new.bin", file, 12},
                         {home + "/c/new.bin", file, 13},
                         {"", FileEventFlag::historyDone, 14}}};
    const auto attributor = GrowthAttributor::fromScan(
        store, "s1", std::make_shared<FSEventsJournal>(history), std::make_shared<BoundedSizer>(256), home,
        GrowthAttributor::Budgets{}, GrowthAttributor::systemClock(), GrowthAttributor::Places::system(home));
    // The event's delta is exactly the sum of the three files, so the rows can explain all of it.
    const auto result = attributor.attribute(grownA + grownB + grownC, GrowthAttributor::JournalStart{10, "V"}, "V",
                                             {home}, {}, std::nullopt);
    EXPECT_EQ(result.state, AttributionState::complete);
    EXPECT_EQ(result.indexScanId, "s1");
    EXPECT_TRUE(result.indexedAt.has_value());
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[0].path, home + "/a");
    EXPECT_EQ(result.rows[0].deltaBytes, grownA);
    // The row names the folder that holds the new file, not its parent b.
    EXPECT_EQ(result.rows[1].path, home + "/b/deep");
    EXPECT_EQ(result.rows[1].deltaBytes, grownB);
    EXPECT_EQ(result.rows[2].path, home + "/c");
    EXPECT_EQ(result.rows[2].deltaBytes, grownC);
    EXPECT_EQ(result.attributedBytes, grownA + grownB + grownC);
}

}  // namespace
}  // namespace velmora
