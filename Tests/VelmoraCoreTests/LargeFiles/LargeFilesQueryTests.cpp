// The large-file query over a walked folder (application bundles, a media
// library, a 2 GB file with its blocks allocated inside a bundle) and over
// hand-written records (ties at the cut, ages, scopes, reports, cancellation).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "../Query/QueryFixture.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "LargeFiles/LargeFilesQuery.hpp"
#include "ScanEngine/ScanCoordinator.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::QueryRow;

// Decimal, like the filter's sizes, so 100 * MB is exactly the 100'000'000 bytes of mb100.
constexpr std::int64_t MB = 1'000'000;
// A fixed present keeps the age tests independent of the day they run. One year back is
// 2024-06-15, so a date in 2020 is old and 2025-06-01 is recent.
const Date now = *StoredDateCodec::date("2025-06-15 12:00:00.000");
const Calendar utc("UTC", 2);

// Changes only size and kind of the default filter; without a kind, rows of every kind may be
// listed.
LargeFilesFilter filterOf(LargeFileMinSize minSize, std::optional<LargeFileKind> kind = std::nullopt) {
    auto filter = LargeFilesFilter::defaultFilter();
    filter.minSize = minSize;
    filter.kind = kind;
    return filter;
}

// Allocates `bytes` of blocks to a new file; the error text when it cannot.
std::optional<std::string> allocate(const fs::path& path, std::int64_t bytes) {
    fs::create_directories(path.parent_path());
    // O_EXCL makes the call fail on a file that already exists, so blocks are never added to an
    // old one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string(std::strerror(errno));
    // Reserves real blocks without writing data. A file that was merely extended would be sparse,
    // and its allocated size would stay far below the minimum.
    const int rc = ::fallocate(fd, 0, 0, bytes);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0) return std::string(std::strerror(error));
    return std::nullopt;
}

// Builds a real folder tree for each test, walks it into a store and adds up the expected sizes
// from the stored records. The tests then compare query results with these sums.
class LargeFilesWalkedTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Resolves symbolic links in the temporary path, so that prefixes built from root_ can
        // match the recorded paths.
        root_ = fs::canonical(dir_.path()).string();
        bundle_ = root_ + "/Apps/Editor.app";
        library_ = root_ + "/Pictures/Trip.photoslibrary";
        test::writeFile(bundle_ + "/Contents/MacOS/Editor", std::string(8192, 'x'));
        // These 300 files hold 1'228'800 bytes, each far below any minimum. They make the bundle's
        // total larger than its one big file, so a sum that skipped small files would show.
        for (int i = 0; i < 300; ++i) {
            test::writeFile(bundle_ + "/Contents/Resources/r" + std::to_string(i) + ".dat", std::string(4096, 'r'));
        }
        for (int i = 0; i < 40; ++i) {
            test::writeFile(library_ + "/database/p" + std::to_string(i), std::string(4096, 'p'));
            // Small.app holds only 40 * 4096 = 163'840 bytes and must stay out of a list that
            // starts at 100 MB.
            test::writeFile(root_ + "/Apps/Small.app/Contents/Resources/s" + std::to_string(i), std::string(4096, 's'));
        }
        // The sizes fix the expected order: the bundle with 2 GB, the film with 300 MB, the
        // library with 150 MB.
        for (const auto& [path, bytes] : std::map<std::string, std::int64_t>{
                 {bundle_ + "/Contents/Resources/Big.dmg", 2'000'000'000},
                 {library_ + "/originals/clip.mov", 150 * MB},
                 {root_ + "/Movies/Holiday.mkv", 300 * MB}}) {
            if (const auto error = allocate(path, bytes)) {
                // Returns before the scan runs, so the store has no records. Each test has to look
                // at skipReason_ before it queries.
                skipReason_ = "fallocate does not work in the temporary folder: " + *error;
                return;
            }
        }
        ScanCoordinator coordinator(*store_, 1000, nullptr, ScanWalker::bulk, ScanSkipList{});
        const auto result = coordinator.runScan(scanId, root_, ScanParallelism::parallel(4), false);
        // A fatal failure in SetUp also keeps GoogleTest from running the test body.
        ASSERT_TRUE(result.failures.empty());
        // The sums come from the records and not from the requested sizes, since a file system may
        // allocate more than was asked for. Adding "/" to the prefix keeps a sibling such as
        // Editor.app2 out of the bundle's sum.
        for (const auto& record : ScanRecordStore::records(*store_, scanId)) {
            if (record.path == bundle_ || record.path.starts_with(bundle_ + "/")) bundleBytes_ += record.allocSize;
            if (record.path == library_ || record.path.starts_with(library_ + "/")) libraryBytes_ += record.allocSize;
            if (record.path == root_ + "/Movies/Holiday.mkv") movieBytes_ = record.allocSize;
        }
    }

    std::vector<LargeFileRow> query(const LargeFilesFilter& filter, std::int64_t limit = 500) {
        return LargeFilesQuery::largeFiles(*store_, scanId, filter, limit, root_, now, utc);
    }

    static constexpr const char* scanId = "walked";
    test::TempDir dir_;
    // Declared after dir_, whose folder holds the database. The index therefore lies inside the
    // scanned tree as well.
    std::shared_ptr<IndexStore> store_ = std::make_shared<IndexStore>(dir_ / "index.sqlite");
    std::string root_, bundle_, library_, skipReason_;
    std::int64_t bundleBytes_ = 0, libraryBytes_ = 0, movieBytes_ = 0;
};

TEST_F(LargeFilesWalkedTree, EachPackageIsOneRowAndItsBigFileNeverAppearsAlone) {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    // Makes sure the reserved blocks reached the records; the size checks below mean little
    // without them.
    ASSERT_GE(bundleBytes_, 2'000'000'000);

    const auto rows = query(filterOf(LargeFileMinSize::mb100));
    // The small files and Small.app fall below 100 MB, which leaves the bundle, the film and the
    // library.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].path, bundle_);
    EXPECT_EQ(rows[0].kind, LargeFileKind::app);
    // The row carries the sum of the whole bundle, small files included.
    EXPECT_EQ(rows[0].bytes, bundleBytes_);
    EXPECT_TRUE(rows[0].modifiedAt.has_value());  // the dates of the bundle's own folder
    EXPECT_EQ(rows[1].path, root_ + "/Movies/Holiday.mkv");
    EXPECT_EQ(rows[1].kind, LargeFileKind::video);
    EXPECT_EQ(rows[1].bytes, movieBytes_);
    EXPECT_EQ(rows[2].path, library_);
    EXPECT_EQ(rows[2].kind, LargeFileKind::library);
    EXPECT_EQ(rows[2].bytes, libraryBytes_);

    // The big disk image is inside the bundle: no kind filter lists it alone.
    for (const auto kind : {LargeFileKind::diskImage, LargeFileKind::archive, LargeFileKind::video}) {
        for (const auto& row : query(filterOf(LargeFileMinSize::mb100, kind))) {
            EXPECT_FALSE(row.path.starts_with(bundle_)) << row.path;
            EXPECT_FALSE(row.path.starts_with(library_)) << row.path;
        }
    }
    EXPECT_TRUE(query(filterOf(LargeFileMinSize::mb100, LargeFileKind::diskImage)).empty());

    const auto apps = query(filterOf(LargeFileMinSize::mb100, LargeFileKind::app));
    ASSERT_EQ(apps.size(), 1u);  // the small bundle stays below the minimum
    EXPECT_EQ(apps[0].path, bundle_);
    const auto libraries = query(filterOf(LargeFileMinSize::mb100, LargeFileKind::library));
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries[0].path, library_);

    // With a folder scope inside the bundle, the bundle is listed under its
    // root with the bytes inside the folder and without dates.
    auto scoped = filterOf(LargeFileMinSize::mb100);
    // Contents/MacOS/Editor lies outside this folder, so the bundle's sum drops below bundleBytes_
    // but still includes the 2 GB file.
    scoped.scope = LargeFilesScope::folder(bundle_ + "/Contents/Resources");
    const auto inside = query(scoped);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].path, bundle_);
    EXPECT_LT(inside[0].bytes, bundleBytes_);
    EXPECT_GE(inside[0].bytes, 2'000'000'000);
    // The dates belong to the bundle's own folder, which is outside the scope.
    EXPECT_EQ(inside[0].addedAt, std::nullopt);
    EXPECT_EQ(inside[0].modifiedAt, std::nullopt);
    scoped.age = LargeFileAge::months6;
    // A row without a date cannot satisfy an age filter, so the bundle disappears.
    EXPECT_TRUE(query(scoped).empty());
}

// Runs the query on records written by hand, which allows exact ties and chosen dates. Rows have
// to be inserted before the query is called.
class LargeFilesRecords : public test::QueryFixture {
protected:
    std::vector<LargeFileRow> query(const LargeFilesFilter& filter, std::int64_t limit,
                                    const LargeFilesQuery::Options& options = {}) {
        return LargeFilesQuery::largeFiles(*store, scanId, filter, limit, "/Users/me", now, utc, options);
    }
    static std::vector<std::string> paths(const std::vector<LargeFileRow>& rows) {
        std::vector<std::string> list;
        for (const auto& row : rows) list.push_back(row.path);
        return list;
    }
};

// Separates two rules: which rows survive the cut, and how the survivors are sorted.
TEST_F(LargeFilesRecords, TiesAtTheCutKeepTheFirstRowOffered) {
    insert({
        {"/Users/me/a.bin", 300 * MB},
        {"/Users/me/z.bin", 200 * MB},  // read before b.bin, which sorts before it
        {"/Users/me/b.bin", 200 * MB},
        {"/Users/me/Tools.app", 0, std::nullopt, true},
        {"/Users/me/Tools.app/Contents/x", 200 * MB},  // a package equal to the cut comes after single files
    });
    const auto filter = filterOf(LargeFileMinSize::mb100);
    // With room for two, a.bin and z.bin fill the list. b.bin only equals the smallest kept row,
    // so it does not replace z.bin, although its path sorts first.
    EXPECT_EQ(paths(query(filter, 2)), (std::vector<std::string>{"/Users/me/a.bin", "/Users/me/z.bin"}));
    // With room for four nothing is cut, and the three rows of 200 MB are sorted by path; the
    // capital T comes before b and z.
    EXPECT_EQ(paths(query(filter, 4)), (std::vector<std::string>{"/Users/me/a.bin", "/Users/me/Tools.app",
                                                                 "/Users/me/b.bin", "/Users/me/z.bin"}));
    // A limit of zero or less gives an empty list, not an unlimited one.
    EXPECT_TRUE(query(filter, 0).empty());
    EXPECT_TRUE(query(filter, -3).empty());
}

TEST_F(LargeFilesRecords, AgeLooksAtOneDateWithoutFallback) {
    const std::string old = "2020-01-01 00:00:00.000";
    const std::string recent = "2025-06-01 00:00:00.000";
    QueryRow noAdded{"/Users/me/no-added.iso", 600 * MB};
    noAdded.modifiedAt = old;
    QueryRow noModified{"/Users/me/no-modified.iso", 600 * MB};
    noModified.addedAt = old;
    // This stored text stands for a missing date. Taken literally it would be older than a year,
    // and the file would be listed by its modified date.
    noModified.modifiedAt = StoredDateCodec::distantPastText();
    QueryRow oldBoth{"/Users/me/old.iso", 600 * MB};
    oldBoth.addedAt = old;
    oldBoth.modifiedAt = old;
    QueryRow fresh{"/Users/me/fresh.iso", 600 * MB};
    fresh.addedAt = recent;
    fresh.modifiedAt = recent;
    insert({noAdded, noModified, oldBoth, fresh});

    auto filter = filterOf(LargeFileMinSize::mb500);
    // Without an age limit, missing dates exclude nothing.
    EXPECT_EQ(query(filter, 10).size(), 4u);
    filter.age = LargeFileAge::year1;
    filter.dateField = FileDateField::added;
    // no-added.iso is left out although its modified date is from 2020. Sizes are equal, so the
    // rows come in path order.
    EXPECT_EQ(paths(query(filter, 10)), (std::vector<std::string>{"/Users/me/no-modified.iso", "/Users/me/old.iso"}));
    filter.dateField = FileDateField::modified;
    // The reverse case: the old added date of no-modified.iso does not help it here.
    // LargeFileRow::date is different and gives the added date when the modified one is missing.
    EXPECT_EQ(paths(query(filter, 10)), (std::vector<std::string>{"/Users/me/no-added.iso", "/Users/me/old.iso"}));
}

TEST_F(LargeFilesRecords, ExcludedPathsAndLooseFoldersNeverAppear) {
    // The Trash file and the container disk image are excluded by path. Projects is a folder that
    // is no package, so its own 900 MB do not make it a row.
    insert({
        {"/Users/me/.Trash/old.dmg", 900 * MB},
        {"/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", 900 * MB},
        {"/Users/me/Projects", 900 * MB, std::nullopt, true},
        {"/Users/me/Old.app/readme.txt", 700 * MB},  // no Contents folder: a plain file
        {"/Users/me/film.mkv", 700 * MB},
    });
    const auto rows = query(filterOf(LargeFileMinSize::mb500), 10);
    EXPECT_EQ(paths(rows), (std::vector<std::string>{"/Users/me/Old.app/readme.txt", "/Users/me/film.mkv"}));
    // The kind comes from the file's own name, not from the .app folder above it.
    EXPECT_EQ(rows[0].kind, LargeFileKind::other);
    EXPECT_EQ(rows[1].kind, LargeFileKind::video);
}

// Progress is looked at after every 64 rows, and a report is sent there only if enough time has
// passed. The final report does not depend on the clock.
TEST_F(LargeFilesRecords, ReportsComeAtMostEveryIntervalAndEndWithTheDoneReport) {
    insertMany("/Users/me/v", 200, 600 * MB, std::string("Media"));
    std::vector<StreamProgress<std::vector<LargeFileRow>>> reports;
    LargeFilesQuery::Options options;
    options.expected = 200;
    options.onUpdate = [&](const auto& report) { reports.push_back(report); };
    auto moment = std::chrono::steady_clock::time_point{};
    // Each reading moves the clock on by one second, so the interval has passed at every check.
    // The lambda holds moment by reference, and moment has to outlive the queries.
    options.now = [&] { return moment += std::chrono::seconds(1); };

    // No kind: packages are wanted, so the expected count is not passed on.
    const auto all = query(filterOf(LargeFileMinSize::mb500), 5, options);
    ASSERT_EQ(reports.size(), 4u);  // rows 64, 128, 192, and done
    EXPECT_EQ(reports[0].read, 64);
    EXPECT_EQ(reports[0].expected, std::nullopt);
    EXPECT_FALSE(reports[0].done);
    EXPECT_TRUE(reports[3].done);
    EXPECT_EQ(reports[3].read, 200);
    // The last report carries the same list that the call returns.
    EXPECT_EQ(reports[3].value, all);
    EXPECT_EQ(all.size(), 5u);

    // A kind of single file reads every row and passes the expected count on.
    reports.clear();
    // onUpdate appends to the same vector, which is why it is cleared before each run.
    query(filterOf(LargeFileMinSize::mb500, LargeFileKind::video), 5, options);
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports) EXPECT_EQ(report.expected, 200);
    EXPECT_EQ(reports.back().read, 200);

    // A clock that stands still: only the done report.
    reports.clear();
    options.now = [] { return std::chrono::steady_clock::time_point{}; };
    // A limit of zero still ends with a done report, whose list is empty.
    query(filterOf(LargeFileMinSize::mb500), 0, options);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].done);
    EXPECT_TRUE(reports[0].value.empty());
}

TEST_F(LargeFilesRecords, CancellationReturnsThePartialListAtTheNextCheck) {
    insertMany("/Users/me/v", 200, 600 * MB, std::nullopt);
    std::stop_source stop;
    // Stop is requested before the query starts, yet 64 rows are read, because the token is looked
    // at only at the regular check.
    stop.request_stop();
    std::vector<StreamProgress<std::vector<LargeFileRow>>> reports;
    LargeFilesQuery::Options options;
    options.stop = stop.get_token();
    options.onUpdate = [&](const auto& report) { reports.push_back(report); };
    const auto rows = query(filterOf(LargeFileMinSize::mb500), 500, options);
    // All 64 rows pass the filter and fit under the limit of 500, so the partial list holds every
    // row read so far.
    EXPECT_EQ(rows.size(), 64u);
    ASSERT_EQ(reports.size(), 1u);
    // Done means that no more reports follow, not that all rows were read: here 64 of 200.
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].read, 64);
}

TEST_F(LargeFilesRecords, StatementNamesOnlyFixedTextAndBindsEveryValue) {
    // The size test applies to single files only. Package contents are fetched at any size,
    // because a package is measured by its sum and small files add to it.
    EXPECT_EQ(LargeFilesQuery::statementText(filterOf(LargeFileMinSize::mb500), "idx_scan_records_scanId", false),
              "    SELECT allocSize, isDirectory, path, addedAt, modifiedAt\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId\n"
              "    WHERE scanId = ? AND ((isDirectory = 0 AND allocSize >= ?) OR path GLOB '*.app' OR path GLOB "
              "'*.app/*' OR path GLOB '*.photoslibrary' OR path GLOB '*.photoslibrary/*' OR path GLOB "
              "'*.musiclibrary' OR path GLOB '*.musiclibrary/*' OR path GLOB '*.tvlibrary' OR path GLOB "
              "'*.tvlibrary/*' OR path GLOB '*.imovielibrary' OR path GLOB '*.imovielibrary/*')");
    // The last argument adds the two path bounds of a folder scope. For a kind of single file the
    // statement has no size or kind test, so every row in the range is read and filtered
    // afterwards.
    EXPECT_EQ(LargeFilesQuery::statementText(filterOf(LargeFileMinSize::mb500, LargeFileKind::video),
                                             "idx_scan_records_scanId_path", true),
              "    SELECT allocSize, isDirectory, path, addedAt, modifiedAt\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
              "    WHERE scanId = ? AND path >= ? AND path < ?");
    // Only the patterns of the wanted package type remain. There is no size bound, since the total
    // is known only after the rows are added up.
    EXPECT_EQ(LargeFilesQuery::statementText(filterOf(LargeFileMinSize::mb500, LargeFileKind::app),
                                             "idx_scan_records_scanId", false),
              "    SELECT allocSize, isDirectory, path, addedAt, modifiedAt\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId\n"
              "    WHERE scanId = ? AND (path GLOB '*.app' OR path GLOB '*.app/*')");
}

}  // namespace
}  // namespace velmora
