/*
 * Checks how files that may be duplicates are picked from a scan's index. Rows are written to a
 * temporary SQLite store, then read back for one scan id with a size floor and a home folder;
 * files that share a size come out largest first and by path within a size. Modification times are
 * derived from a row's position, so a result can be traced to the row it came from. Other tests
 * cover leftover temp files, progress and cancellation, damaged indexes, and lists large enough to
 * need several threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stop_token>
#include <utility>

#include "Duplicates/DuplicateCandidates.hpp"
#include "Duplicates/ReadyBlocks.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
namespace Candidates = velmora::DuplicateCandidates;

namespace {

struct Row {
    std::string path;
    std::int64_t size;
    bool isDirectory = false;
};

class DuplicateCandidatesTest : public ::testing::Test {
protected:
    // Adds rows to the store without clearing it, so a second call with another scan id puts two
    // scans side by side. Positions start again at 0 in each call.
    void write(const std::vector<Row>& rows, const std::string& scanId = "scan") {
        std::vector<ScanRecord> records;
        for (const auto& row : rows) {
            ScanRecord record;
            record.path = row.path;
            // One byte taken from the position, so identifiers repeat after 256 rows in the large
            // tests. Candidates are still expected by size and path alone.
            record.fileResourceIdentifier = {static_cast<std::uint8_t>(records.size())};
            record.size = row.size;
            record.allocSize = row.size;
            record.linkCount = 1;
            record.isDirectory = row.isDirectory;
            record.isRegularFile = !row.isDirectory;
            // The position is read before the row is added: the first row gets 1'600'000'000, the
            // fourth 1'600'000'003.
            record.modifiedAt = dateFromUnix(1'600'000'000 + static_cast<long long>(records.size()), 0);
            record.scanId = scanId;
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(store, records);
    }

    std::vector<std::string> paths(const std::vector<DuplicateCandidate>& candidates) {
        std::vector<std::string> out;
        for (const auto& c : candidates) out.push_back(c.path);
        return out;
    }

    // Must stay declared before the store: members are destroyed in reverse order, so the store is
    // closed before its folder goes away.
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
};

}  // namespace

TEST_F(DuplicateCandidatesTest, SharedSizesLargestFirstWithLeftoversApart) {
    // Three sizes are shared by listable files: 5'000'000, 4'000'000 and 2'000'000. Files in the
    // Trash, in `.git`, in a framework or in a photo library are left out, and so is the folder
    // row. `.velmora-clone-x` is a folder on the path and not a temp file's name, so `big` inside
    // it is an ordinary file.
    write({
        {"/r/b", 5'000'000},
        {"/r/solo", 3'000'000},
        {"/r/d", 2'000'000},
        {"/r/a", 5'000'000},
        {"/r/c", 2'000'000},
        {"/r/h1", 4'000'000},
        {"/r/h2", 4'000'000},  // hard links of one file still both appear
        {"/r/small1", 999'999},
        {"/r/small2", 999'999},
        {"/r/.velmora-clone-0badf00d-y", 10},
        {"/r/.velmora-restore-ABCDEF01-empty", 0},
        {"/r/.velmora-clone-notes.txt", 5'000'000},
        {"/r/.velmora-clone-x/big", 2'000'000},
        {"/home/u/.local/share/Trash/files/.velmora-clone-0badf00d-z", 5'000'000},
        {"/home/u/.local/share/Trash/files/copy", 5'000'000},
        {"/r/.Trash/x", 5'000'000},
        {"/r/App.framework/x", 5'000'000},
        {"/r/L.photoslibrary/x", 5'000'000},
        {"/r/.git/x", 5'000'000},
        {"/r/folder", 5'000'000, true},
    });
    // Same size as `/r/a` and `/r/b` but in another scan, so it must not join them.
    write({{"/r/other-scan", 5'000'000}}, "other");
    std::vector<std::string> leftovers;
    Candidates::Options options;
    options.leftover = [&](const std::string& path) { leftovers.push_back(path); };
    const auto candidates = Candidates::duplicateCandidates(store, "scan", 1'000'000, "/home/u", options);
    EXPECT_EQ(paths(candidates), (std::vector<std::string>{"/r/a", "/r/b", "/r/h1", "/r/h2",
                                                           "/r/.velmora-clone-x/big", "/r/c", "/r/d"}));
    // Leftovers are reported whatever their size: these have 10 and 0 bytes against a floor of
    // 1'000'000. The temp file in the Trash is not reported, and neither is
    // `.velmora-clone-notes.txt`, whose name only begins like one.
    EXPECT_EQ(leftovers,
              (std::vector<std::string>{"/r/.velmora-clone-0badf00d-y", "/r/.velmora-restore-ABCDEF01-empty"}));
    EXPECT_EQ(candidates.front().size, 5'000'000);
    // `/r/a` is the fourth row written, position 3, although it comes first in the result.
    EXPECT_EQ(candidates.front().modifiedAt, dateFromUnix(1'600'000'003, 0));
    EXPECT_EQ(candidates.front().addedAt, std::nullopt);

    // Without a leftover callback temp files are only skipped.
    EXPECT_EQ(Candidates::duplicateCandidates(store, "scan", 1'000'000, "/home/u").size(), 7u);
    EXPECT_TRUE(Candidates::duplicateCandidates(store, "missing", 1'000'000, "/home/u").empty());
}

TEST_F(DuplicateCandidatesTest, TheFloorPassedDecidesInTheLoop) {
    // The statement reads rows with `/.velmora-clone-` in their path whatever their size, so these
    // empty files reach the loop and its own comparison with the floor decides. Floor 0 lists them
    // after the 1-byte files; floor 1 drops them.
    write({{"/r/.velmora-clone-x/e1", 0}, {"/r/.velmora-clone-x/e2", 0}, {"/r/f1", 1}, {"/r/f2", 1}});
    store.write([](SQLiteDatabase& db) {
        db.execute("UPDATE scan_records SET addedAt = 1700000000 WHERE path = '/r/f1'");
    });
    const auto all = Candidates::duplicateCandidates(store, "scan", 0, "/home/u");
    EXPECT_EQ(paths(all), (std::vector<std::string>{"/r/f1", "/r/f2", "/r/.velmora-clone-x/e1", "/r/.velmora-clone-x/e2"}));
    EXPECT_EQ(all.front().addedAt, dateFromUnix(1'700'000'000, 0));
    // A negative floor gives the same list as 0.
    EXPECT_EQ(paths(Candidates::duplicateCandidates(store, "scan", -5, "/home/u")), paths(all));
    EXPECT_EQ(paths(Candidates::duplicateCandidates(store, "scan", 1, "/home/u")),
              (std::vector<std::string>{"/r/f1", "/r/f2"}));
}

// The values sit on both sides of byte limits: 255 and 256, 65'535 and 65'536, and the steps
// around 2^32 and 2^40. An order that ignored a byte or weighed the bytes wrongly would swap some
// of them.
TEST_F(DuplicateCandidatesTest, SizesAcrossEveryByteComeLargestFirst) {
    // Pairs of sizes that differ in their lowest, middle or highest bytes, read out of order.
    const std::vector<std::int64_t> sizes = {
        256, 1, 4'294'967'296, 255, 65'536, 1'099'511'627'777, 65'535, 1'099'511'627'776, 4'294'967'297};
    std::vector<Row> rows;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rows.push_back({"/r/" + std::to_string(i) + "-a", sizes[i]});
        rows.push_back({"/r/" + std::to_string(i) + "-b", sizes[i]});
    }
    // Falls between two shared sizes but has no twin, so it must not appear.
    rows.push_back({"/r/solo", 65'537});
    write(rows);
    std::vector<std::int64_t> found;
    for (const auto& c : Candidates::duplicateCandidates(store, "scan", 0, "/home/u"))
        found.push_back(c.size);
    std::vector<std::int64_t> expected;
    for (const std::int64_t size : {1'099'511'627'777LL, 1'099'511'627'776LL, 4'294'967'297LL,
                                    4'294'967'296LL, 65'536LL, 65'535LL, 256LL, 255LL, 1LL}) {
        // Each size is held by two files, so it is expected twice in a row.
        expected.insert(expected.end(), 2, size);
    }
    EXPECT_EQ(found, expected);
}

TEST_F(DuplicateCandidatesTest, AmongManyUniqueSizesOnlyTheSharedOnesAreListed) {
    // Twenty thousand sizes of one file each, spread over the whole range of
    // sizes so that many of them land near one another however sizes are
    // bucketed, and a few sizes held by two or three files among them.
    std::vector<Row> rows;
    for (std::int64_t i = 0; i < 20'000; ++i) {
        // The multiplier shares no factor with 4'000'000'000, so the remainder is different for
        // each i here. Multiplied by 1000 the values lie at least 1000 apart, and adding at most 6
        // can't make two meet. For i = 1 the size is 2'654'435'761'002.
        const std::int64_t size = 1 + ((i * 2'654'435'761LL) % 4'000'000'000LL) * 1000 + i % 7;
        rows.push_back({"/r/u/" + std::to_string(i), size});
        if (i % 400 == 0) {
            // Counts the `/r/u/` file already added, so the loop starts at 1 and adds one or two
            // more.
            const int copies = i % 800 == 0 ? 3 : 2;
            for (int c = 1; c < copies; ++c)
                rows.push_back({"/r/s/" + std::to_string(i) + "-" + std::to_string(c), size});
        }
    }
    write(rows);
    // A size held by three files is in here twice, which does no harm because the list is only
    // searched.
    std::vector<std::int64_t> sharedSizes;
    for (const auto& row : rows) {
        if (row.path.starts_with("/r/s/")) sharedSizes.push_back(row.size);
    }
    std::vector<std::pair<std::int64_t, std::string>> expected;
    for (const auto& row : rows) {
        if (std::find(sharedSizes.begin(), sharedSizes.end(), row.size) != sharedSizes.end())
            expected.emplace_back(row.size, row.path);
    }
    // Largest size first, by path within a size.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const auto& c : Candidates::duplicateCandidates(store, "scan", 1, "/home/u"))
        found.emplace_back(c.size, c.path);
    // 50 values of i are multiples of 400. 25 of them are also multiples of 800 and have three
    // files, the other 25 have two: 75 + 50 = 125.
    EXPECT_EQ(found.size(), 125u);
    // Comparing inside EXPECT_TRUE keeps a failure message to the two counts instead of printing
    // both lists.
    EXPECT_TRUE(found == expected) << found.size() << " candidates, " << expected.size() << " expected";
}

TEST_F(DuplicateCandidatesTest, ProgressIsThrottledAndCancellationKeepsWhatWasRead) {
    std::vector<Row> rows;
    // Integer division gives rows 0 and 1 the same size, then 2 and 3, and so on: 500 pairs.
    for (int i = 0; i < 1000; ++i) rows.push_back({"/r/f" + std::to_string(1000 + i), 1'000'000 + i / 2});
    write(rows);
    auto moment = std::chrono::steady_clock::time_point{};
    std::vector<std::int64_t> reports;
    Candidates::Options options;
    // Each reading moves the clock on by 100 ms, so the reports depend on how often the clock is
    // read and not on the machine's speed.
    options.now = [&] { return moment += std::chrono::milliseconds(100); };
    options.progress = [&](std::int64_t read) { reports.push_back(read); };
    EXPECT_EQ(Candidates::duplicateCandidates(store, "scan", 1'000'000, "/home/u", options).size(), 1000u);
    // The counts at 256 and 768 come too soon after the last report and are held back. The final
    // 1000 is reported at the end.
    EXPECT_EQ(reports, (std::vector<std::int64_t>{512, 1000}));

    reports.clear();
    std::stop_source stop;
    // Stop is requested before the call, yet 256 rows are read: the token is looked at between
    // groups of rows, and what was read so far is still turned into candidates.
    stop.request_stop();
    options.stop = stop.get_token();
    const auto partial = Candidates::duplicateCandidates(store, "scan", 1'000'000, "/home/u", options);
    // Twins were written next to each other, so 256 rows are 128 whole pairs and no row is lost
    // for lack of its twin.
    EXPECT_EQ(partial.size(), 256u);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{256}));

    reports.clear();
    // A default token never asks to stop. The other options are kept for the next call.
    options.stop = {};
    EXPECT_TRUE(Candidates::duplicateCandidates(store, "none", 1'000'000, "/home/u", options).empty());
    // A scan with no rows still gives one closing report, of 0.
    EXPECT_EQ(reports, (std::vector<std::int64_t>{0}));
}

TEST_F(DuplicateCandidatesTest, AnUnreadableIndexIsReadFailedWithNoList) {
    write({{"/r/a", 5'000'000}, {"/r/b", 5'000'000}});
    EXPECT_EQ(Candidates::duplicateCandidates(store, "scan", 1, "/home/u").size(), 2u);
    // Dropping the index is enough to make the read fail, because the statement names it with
    // INDEXED BY and SQLite then refuses to fall back to another plan. Each damage gets its own
    // store.
    for (const char* damage : {"DROP INDEX idx_scan_records_scanId", "DROP TABLE scan_records"}) {
        TempDir other;
        IndexStore broken{other / "index.sqlite"};
        ScanRecord record;
        record.path = "/r/a";
        record.fileResourceIdentifier = {1};
        record.linkCount = 1;
        record.size = 5'000'000;
        record.isRegularFile = true;
        record.scanId = "scan";
        ScanRecordStore::write(broken, {record});
        broken.write([&](SQLiteDatabase& db) { db.execute(damage); });
        std::int64_t reports = 0;
        Candidates::Options options;
        options.progress = [&](std::int64_t) { ++reports; };
        try {
            Candidates::duplicateCandidates(broken, "scan", 1, "/home/u", options);
            // Reached only when nothing was thrown. FAIL() returns from the test and throws
            // nothing by default, so the catch below does not take it for the expected error.
            FAIL() << damage;
        } catch (const IndexStoreError& error) {
            EXPECT_EQ(error.kind(), IndexStoreError::Kind::readFailed);
            EXPECT_TRUE(std::string(error.what()).starts_with("Index read failed: ")) << error.what();
        }
        // Not even the closing report may come when the read fails, or a caller would take it for
        // a finished listing.
        EXPECT_EQ(reports, 0);
    }
    // The exact text is fixed here. The two GLOB patterns let temp files below the floor through,
    // which the leftover callback relies on, and they also match files inside folders with such
    // names.
    EXPECT_EQ(std::string(Candidates::statement),
              "    SELECT size, path, modifiedAt, addedAt\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId\n"
              "    WHERE scanId = ? AND isDirectory = 0 AND isRegularFile = 1\n"
              "      AND (size >= ? OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*')");
}

TEST_F(DuplicateCandidatesTest, ManySharedSizesAreCheckedWholeAndInOrder) {
    // Enough pairs that the listing rules run on several threads: in some
    // pairs one copy is in the Trash (the other alone is no candidate), in
    // some both are.
    constexpr int pairs = 36'000;
    std::vector<Row> rows;
    std::vector<std::string> expected;
    // Three outcomes by k: multiples of 11 have both copies in the Trash, other multiples of 7
    // only the second, and the rest keep both. k = 0 and k = 77 meet both conditions and count as
    // both in the Trash.
    for (int k = 0; k < pairs; ++k) {
        const auto size = 1'000'000 + static_cast<std::int64_t>(k);
        const std::string name = std::to_string(k);
        const bool oneInTrash = k % 7 == 0;
        const bool bothInTrash = k % 11 == 0;
        rows.push_back({(bothInTrash ? "/r/.Trash/a/" : "/r/a/") + name, size});
        rows.push_back({(oneInTrash || bothInTrash ? "/r/.Trash/b/" : "/r/b/") + name, size});
    }
    // Larger than the biggest pair, 1'035'999, so it would come first if files without a twin were
    // listed.
    rows.push_back({"/r/solo", 5'000'000});
    write(rows);
    // Sizes grow with k, so counting down gives the largest first. Any pair with a copy in the
    // Trash is left out whole, as the copy that remains has no twin.
    for (int k = pairs - 1; k >= 0; --k) {
        if (k % 7 == 0 || k % 11 == 0) continue;
        expected.push_back("/r/a/" + std::to_string(k));
        expected.push_back("/r/b/" + std::to_string(k));
    }
    const auto candidates = Candidates::duplicateCandidates(store, "scan", 1'000'000, "/home/u");
    EXPECT_TRUE(paths(candidates) == expected) << candidates.size() << " candidates, " << expected.size() << " expected";
    ASSERT_FALSE(candidates.empty());
    // The last pair, k = 35'999, is a multiple of neither 7 nor 11, so it is listed and leads with
    // 1'035'999 bytes.
    EXPECT_EQ(candidates.front().size, 1'000'000 + pairs - 1);
    // Each k wrote two rows, so the first copy of the last pair is at position 71'998.
    EXPECT_EQ(candidates.front().modifiedAt, dateFromUnix(1'600'000'000 + 2 * (pairs - 1), 0));
}

namespace {

// One index row of a case: a regular file of scan "scan" unless it says otherwise.
struct CaseRow {
    // A link is stored as neither a folder nor a regular file; a folder only as a folder.
    enum class Kind { file, folder, link };
    CaseRow(std::string path, std::int64_t size, std::string scanId = "scan", Kind kind = Kind::file,
            std::uint8_t file = 0, std::optional<long long> addedAt = std::nullopt)
        : path(std::move(path)), size(size), scanId(std::move(scanId)), kind(kind), file(file), addedAt(addedAt) {}

    std::string path;
    std::int64_t size;
    std::string scanId;
    Kind kind;
    std::uint8_t file;  // rows with one non-zero number are hard links of one file
    // Unix seconds; when unset, the record's added date is left unset too.
    std::optional<long long> addedAt;
};

struct CandidateCase {
    const char* name;
    std::vector<CaseRow> rows;
    std::int64_t floor;
    std::vector<std::string> expected;  // the candidates' paths, in order
};

}  // namespace

TEST(DuplicateCandidatesCases, EachCaseListsItsCandidatesWithTheirRowsFacts) {
    using Kind = CaseRow::Kind;
    // Longer than the blocks the rows are kept in.
    const std::string longPath = "/r/" + std::string(ReadyBlocks::blockBytes + 200'000, 'x');
    // Each case holds its name, its rows, the floor and the expected paths. The Trash case shows
    // the twin rule: size 50 has one copy outside the Trash and gives nothing, size 60 has two and
    // gives both. The long path sorts last among its equals because `x` follows `c`.
    const std::vector<CandidateCase> cases = {
        {"sizes tied three and two ways, a size alone, by path within a size",
         {{"/r/c", 10}, {"/r/x", 20}, {"/r/a", 10}, {"/r/solo", 30}, {"/r/b", 10}, {"/r/y", 20}},
         1,
         {"/r/x", "/r/y", "/r/a", "/r/b", "/r/c"}},
        {"a floor between tied sizes keeps the sizes at it and above",
         {{"/r/low2", 999'999}, {"/r/at2", 1'000'000}, {"/r/low1", 999'999}, {"/r/at1", 1'000'000}},
         1'000'000,
         {"/r/at1", "/r/at2"}},
        {"hard links of one file each appear, beside another file of the size",
         {{"/r/b/link", 4096, "scan", Kind::file, 7},
          {"/r/a/link", 4096, "scan", Kind::file, 7},
          {"/r/c/other", 4096},
          {"/r/d/alone-link", 8192, "scan", Kind::file, 9}},
         1,
         {"/r/a/link", "/r/b/link", "/r/c/other"}},
        {"empty files are never candidates, even with no floor",
         {{"/r/e1", 0}, {"/r/e2", 0}, {"/r/f2", 1}, {"/r/f1", 1}},
         0,
         {"/r/f1", "/r/f2"}},
        {"other scans' rows neither list nor make a size shared",
         {{"/r/mine", 500},
          {"/r/theirs", 500, "other"},
          {"/r/theirs-a", 600, "other"},
          {"/r/theirs-b", 600, "other"},
          {"/r/pair-b", 700},
          {"/r/pair-a", 700, "scan-2"},
          {"/r/pair-a", 700}},
         1,
         {"/r/pair-a", "/r/pair-b"}},
        {"folders and links of a file's size are no twins",
         {{"/r/file", 300}, {"/r/folder", 300, "scan", Kind::folder}, {"/r/link", 300, "scan", Kind::link}},
         1,
         {}},
        {"a copy in the Trash leaves its twin alone; a third copy pairs with it",
         {{"/r/x", 50}, {"/r/.Trash/x", 50}, {"/r/y", 60}, {"/r/.Trash/y", 60}, {"/r/z/y", 60}},
         1,
         {"/r/y", "/r/z/y"}},
        {"an unfinished swap's temp file shares no size",
         {{"/r/.velmora-clone-0badf00d-kept", 70}, {"/r/kept", 70}, {"/r/.velmora-restore-ABCDEF01-k", 70}},
         1,
         {}},
        {"added dates come along where the index has them",
         {{"/r/new", 90, "scan", Kind::file, 0, 1'700'000'000}, {"/r/old", 90}},
         1,
         {"/r/new", "/r/old"}},
        {"a row longer than a block of rows keeps its bytes whole, between rows that fit one",
         {{"/r/a", 80}, {longPath, 80, "scan", Kind::file, 0, 1'700'000'000}, {"/r/b", 80}, {"/r/c", 80}},
         1,
         {"/r/a", "/r/b", "/r/c", longPath}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A new store for each case, so rows of one case can't become twins in the next.
        IndexStore store{dir / "index.sqlite"};
        std::vector<ScanRecord> records;
        std::vector<DuplicateCandidate> facts;  // every file of scan "scan" as a candidate of it
        for (const auto& row : c.rows) {
            ScanRecord record;
            record.path = row.path;
            // Rows without a link number get 100 plus their position, which keeps them clear of
            // the small numbers, 7 and 9, that mark hard links.
            record.fileResourceIdentifier = {row.file != 0 ? row.file : static_cast<std::uint8_t>(100 + records.size())};
            record.size = row.size;
            record.allocSize = row.size;
            record.linkCount = row.file != 0 ? 2 : 1;
            record.isDirectory = row.kind == Kind::folder;
            record.isRegularFile = row.kind == Kind::file;
            // The second argument is not zero, so the part of the time below a second has to come
            // back from the index as well.
            record.modifiedAt = dateFromUnix(1'600'000'000 + static_cast<long long>(records.size()), 250'000'000);
            if (row.addedAt) record.addedAt = dateFromUnix(*row.addedAt, 0);
            record.scanId = row.scanId;
            // Must run before the record is moved from below. Other scans are left out because
            // `/r/pair-a` is also in `scan-2`, and the search by path would find that row first.
            if (row.scanId == "scan") facts.push_back({record.path, record.size, record.modifiedAt, record.addedAt});
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(store, records);
        std::vector<DuplicateCandidate> expected;
        for (const auto& path : c.expected) {
            const auto found = std::find_if(facts.begin(), facts.end(), [&](const auto& f) { return f.path == path; });
            // Stops the test when a case expects a path it never wrote; without it the next line
            // would dereference the end iterator.
            ASSERT_NE(found, facts.end()) << path;
            expected.push_back(*found);
        }
        const auto candidates = Candidates::duplicateCandidates(store, "scan", c.floor, "/home/u");
        // Compares size and both dates along with the path, so a candidate carrying another row's
        // facts fails here even when the paths are right.
        EXPECT_EQ(candidates, expected);
        std::vector<std::string> listed;
        for (const auto& candidate : candidates) listed.push_back(candidate.path);
        EXPECT_EQ(listed, c.expected);
    }
}
