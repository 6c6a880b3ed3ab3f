/*
 * Runs range summaries against rows in a temporary index and checks how bytes are divided into in
 * range, outside and undated, then grouped by category and folder. Each test inserts its rows
 * first and queries afterwards; the query object already exists by then and reads the store on
 * each call. Two tests also write scan metadata, because the stored root decides from where folder
 * levels are counted. The remaining checks cover limits, a narrower root and empty input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Query/IndexQuery.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::at;
using test::QueryRow;

class RangeSummaryTest : public test::QueryFixture {
protected:
    // Built after the base class members, so the store it takes already exists. The home folder is
    // what a typed "~" stands for in the tests below.
    IndexQuery query{store, scanId, "/home/me"};
};

TEST_F(RangeSummaryTest, SplitsBytesAtTheHalfOpenIntervalAndByCategory) {
    // In range are 100 + 200 + 50 = 350 bytes, outside 400 + 800 = 1200, undated 1600. The
    // folder's 4096 bytes appear in none of the three, although its own date lies inside the
    // interval. The row with year 1 is the undated one: it must not be taken for a very old file
    // and added to the outside bytes.
    insert({{.path = "/home/me/a", .allocSize = 4096, .isDirectory = true, .modifiedAt = "2024-03-10 00:00:00.000"},
            {.path = "/home/me/a/start", .allocSize = 100, .category = "Media", .modifiedAt = "2024-03-01 00:00:00.000"},
            {.path = "/home/me/a/inside",
             .allocSize = 200,
             .category = "Documents",
             .modifiedAt = "2024-03-15 12:00:00.000"},
            {.path = "/home/me/a/nocat", .allocSize = 50, .category = "Weird", .modifiedAt = "2024-03-20 00:00:00.000"},
            {.path = "/home/me/b/end", .allocSize = 400, .category = "Media", .modifiedAt = "2024-04-01 00:00:00.000"},
            {.path = "/home/me/b/old", .allocSize = 800, .category = "Media", .modifiedAt = "2023-01-01 00:00:00.000"},
            {.path = "/home/me/b/undated",
             .allocSize = 1600,
             .category = "Media",
             .modifiedAt = "0001-01-01 00:00:00.000"}});
    // The later date is passed first on purpose.
    const auto s =
        query.rangeSummary(at("2024-04-01 00:00:00.000"), at("2024-03-01 00:00:00.000"), FileDateField::modified);
    EXPECT_EQ(s.field, FileDateField::modified);
    EXPECT_EQ(s.start, at("2024-03-01 00:00:00.000"));  // reversed dates are swapped
    EXPECT_EQ(s.end, at("2024-04-01 00:00:00.000"));
    EXPECT_EQ(s.inRangeBytes, 350);  // the start belongs to the range, the end does not
    EXPECT_EQ(s.inRangeFileCount, 3);
    EXPECT_EQ(s.outsideBytes, 1200);
    EXPECT_EQ(s.undatedBytes, 1600);
    // The file stored as "Weird" matches no known category, so its 50 bytes count in the total but
    // get no row here: the rows add up to 300, not 350. Larger categories come first.
    EXPECT_EQ(s.byCategory,
              (std::vector<CategoryRollupRow>{{Category::documents, 200, 1}, {Category::media, 100, 1}}));
    // No row has an added date, yet the flag stays off because the summary was asked for
    // modification dates.
    EXPECT_FALSE(s.missingAddedDates);
    ASSERT_EQ(s.largestFiles.size(), 3u);
    EXPECT_EQ(s.largestFiles[0],
              (QueryFileRow{"/home/me/a/inside", 200, std::nullopt, at("2024-03-15 12:00:00.000"), Category::documents}));
    EXPECT_EQ(s.largestFiles[1].path, "/home/me/a/start");
    EXPECT_EQ(s.largestFiles[2].path, "/home/me/a/nocat");
    // A file of unknown category is still listed, just without one.
    EXPECT_FALSE(s.largestFiles[2].category);
    // No scans row: the folders are keyed two levels below "/".
    EXPECT_EQ(s.topFolders, (std::vector<DatedFolderRow>{{"/home/me", 350, 1200, 3, 1600}}));

    const auto same =
        query.rangeSummary(at("2024-03-01 00:00:00.000"), at("2024-04-01 00:00:00.000"), FileDateField::modified);
    // Compares the whole summary, so the order of the two dates may not influence any field.
    EXPECT_EQ(same, s);
}

TEST_F(RangeSummaryTest, AddedDatesMissingFromTheScanAreNoted) {
    // The modification date lies inside the interval, so the file would be counted if it stood in
    // for the missing added date. Instead the 10 bytes end up as undated.
    insert({{.path = "/home/me/f", .allocSize = 10, .modifiedAt = "2024-03-02 00:00:00.000"}});
    const auto from = at("2024-01-01 00:00:00.000");
    const auto to = at("2025-01-01 00:00:00.000");
    const auto added = query.rangeSummary(from, to, FileDateField::added);
    EXPECT_TRUE(added.missingAddedDates);
    EXPECT_EQ(added.inRangeBytes, 0);
    EXPECT_EQ(added.inRangeFileCount, 0);
    EXPECT_EQ(added.undatedBytes, 10);
    EXPECT_TRUE(added.largestFiles.empty());
    const auto modified = query.rangeSummary(from, to, FileDateField::modified);
    EXPECT_FALSE(modified.missingAddedDates);
    EXPECT_EQ(modified.inRangeBytes, 10);

    insert({{.path = "/home/me/g",
             .allocSize = 5,
             .addedAt = "2024-06-01 00:00:00.000",
             .modifiedAt = "2024-03-02 00:00:00.000"}});
    const auto later = query.rangeSummary(from, to, FileDateField::added);
    // One file with an added date is enough to clear the flag, even though the first file is still
    // undated.
    EXPECT_FALSE(later.missingAddedDates);
    EXPECT_EQ(later.inRangeBytes, 5);
    EXPECT_EQ(later.undatedBytes, 10);
    ASSERT_EQ(later.largestFiles.size(), 1u);
    EXPECT_EQ(later.largestFiles[0].addedAt, at("2024-06-01 00:00:00.000"));
    // The row was stored with a modification date, but a summary by added date leaves it out of
    // the listed file.
    EXPECT_FALSE(later.largestFiles[0].modifiedAt);
}

// What changed in the home: files directly in ~/Downloads and ~/Videos count
// in those folders, deeper ones two levels down, files directly in the home
// in the home itself.
TEST_F(RangeSummaryTest, FilesDirectlyInATopLevelFolderCountInThatFolder) {
    // Needed before the query: with this root, levels are counted below /home/me. Without it they
    // would start at "/" and all four files would fall into /home/me.
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/home/me"});
    // Two levels below the root, a.js is keyed by /home/me/code/web and its src folder disappears.
    // The others have fewer folders above them and use the deepest one they have.
    insert({{.path = "/home/me/Downloads/big.iso", .allocSize = 792, .modifiedAt = "2024-05-05 00:00:00.000"},
            {.path = "/home/me/Videos/talk.webm", .allocSize = 300, .modifiedAt = "2024-05-06 00:00:00.000"},
            {.path = "/home/me/code/web/src/a.js", .allocSize = 20, .modifiedAt = "2024-05-06 00:00:00.000"},
            {.path = "/home/me/.bashrc", .allocSize = 4, .modifiedAt = "2024-05-06 00:00:00.000"}});
    const auto s = query.rangeSummary(at("2024-05-01 00:00:00.000"), at("2024-06-01 00:00:00.000"),
                                      FileDateField::modified);
    std::vector<std::string> paths;
    for (const auto& folder : s.topFolders) paths.push_back(folder.path);
    // Ordered by bytes in range: 792, 300, 20, 4.
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/me/Downloads", "/home/me/Videos", "/home/me/code/web",
                                               "/home/me"}));
    EXPECT_EQ(s.inRangeBytes, 792 + 300 + 20 + 4);
    // The home row holds only .bashrc. It is no total of the folders below it, so the bytes of a
    // file are counted in one row only.
    EXPECT_EQ(s.topFolders.back(), (DatedFolderRow{"/home/me", 4, 0, 1, 0}));
}

TEST_F(RangeSummaryTest, LimitsFoldersToTenAndFilesToTheClampedLimit) {
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/home/me/data"});
    std::vector<QueryRow> rows;
    // Twelve folders of four files give 48 files, more than the ten folders shown and fewer than
    // the file maximum of 50. Sizes never tie: folder 3 has 130 to 133, folder 4 starts at 140. So
    // the largest file is the 213 bytes of f11/x/3, and f11 is also the largest folder.
    for (int folder = 0; folder < 12; ++folder) {
        for (int file = 0; file < 4; ++file) {
            rows.push_back({.path = "/home/me/data/f" + std::to_string(folder) + "/x/" + std::to_string(file),
                            .allocSize = 100 + folder * 10 + file,
                            .modifiedAt = "2024-05-05 00:00:00.000"});
        }
    }
    insert(rows);
    const auto from = at("2024-05-01 00:00:00.000");
    const auto to = at("2024-06-01 00:00:00.000");
    const auto s = query.rangeSummary(from, to, FileDateField::modified, std::nullopt, 30);
    // A file limit of 30 does not raise the folder limit of ten, but a limit below ten lowers it,
    // as the call with 3 shows.
    EXPECT_EQ(s.topFolders.size(), 10u);
    EXPECT_EQ(s.largestFiles.size(), 30u);
    EXPECT_EQ(s.topFolders.front().path, "/home/me/data/f11/x");  // two levels below the stored root
    EXPECT_EQ(s.largestFiles.front().path, "/home/me/data/f11/x/3");
    EXPECT_EQ(query.rangeSummary(from, to, FileDateField::modified, std::nullopt, 3).topFolders.size(), 3u);
    // Zero is raised to one instead of giving an empty list.
    EXPECT_EQ(query.rangeSummary(from, to, FileDateField::modified, std::nullopt, 0).largestFiles.size(), 1u);
    EXPECT_EQ(query.rangeSummary(from, to, FileDateField::modified).largestFiles.size(), 10u);
    // The limit is cut to 50, which still leaves room for all 48 files.
    EXPECT_EQ(query.rangeSummary(from, to, FileDateField::modified, std::nullopt, 500).largestFiles.size(), 48u);
    // A root (typed as the user would) limits everything to its subtree.
    const auto one = query.rangeSummary(from, to, FileDateField::modified, "~/data/f3");
    // Only the four files of f3 remain, and the totals shrink with the lists: 130 + 131 + 132 +
    // 133 = 526 bytes.
    EXPECT_EQ(one.inRangeFileCount, 4);
    EXPECT_EQ(one.inRangeBytes, 130 + 131 + 132 + 133);
    // Its files lie one folder deep: they count in that folder.
    EXPECT_EQ(one.topFolders,
              (std::vector<DatedFolderRow>{{"/home/me/data/f3/x", 130 + 131 + 132 + 133, 0, 4, 0}}));
    EXPECT_EQ(one.largestFiles.size(), 4u);
    // An empty interval puts every dated file outside.
    const auto empty = query.rangeSummary(from, from, FileDateField::modified);
    EXPECT_EQ(empty.inRangeFileCount, 0);
    // All 48 files were in range in the first summary, so its 7512 bytes must now turn up in full
    // on the outside.
    EXPECT_EQ(empty.outsideBytes, s.inRangeBytes);
    // A folder without files in range gets no row, even if it has bytes outside.
    EXPECT_TRUE(empty.topFolders.empty());
    EXPECT_TRUE(empty.largestFiles.empty());
}

// No rows were inserted for the scan, so the sums must come back as zero and the call must not
// fail.
TEST_F(RangeSummaryTest, AnEmptyScanGivesZerosAndNoRows) {
    const auto s =
        query.rangeSummary(at("2024-01-01 00:00:00.000"), at("2025-01-01 00:00:00.000"), FileDateField::modified);
    EXPECT_EQ(s.inRangeBytes + s.outsideBytes + s.undatedBytes, 0);
    EXPECT_TRUE(s.byCategory.empty());
    EXPECT_TRUE(s.topFolders.empty());
    EXPECT_TRUE(s.largestFiles.empty());
}

}  // namespace
}  // namespace velmora
