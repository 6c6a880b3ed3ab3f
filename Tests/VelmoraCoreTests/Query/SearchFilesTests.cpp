/*
 * Tests file search from the typed filter to the SQL it becomes. The fixture fills one small scan
 * with awkward paths, equal sizes and missing dates, plus a row of another scan, and a table of
 * filters is run against it. Further tests look at the filter returned with the result, at how a
 * typed prefix expands under two sets of path rules, and at the exact statements and bound values.
 * The last one checks an unknown scan and a read that fails.
 */
#include <gtest/gtest.h>

#include "Query/IndexQuery.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::QueryFixture;
using test::QueryRow;

constexpr const char* searchHome = "/Users/me";
// A file stored with this text counts as having no modification date: search returns it with an
// empty modifiedAt.
constexpr const char* past = "0001-01-01 00:00:00.000";

// Only for texts that parse, as the optional is not checked.
Date searchAt(const char* text) {
    return *StoredDateCodec::date(text);
}

class SearchFiles : public QueryFixture {
protected:
    void SetUp() override {
        // Two folders and twelve files, 1889 bytes in all. Rows are positional: path, size,
        // category, folder flag, added, modified; where the last is left out the file is modified
        // on 2024-01-01. Adding or resizing a file here changes the counts and sums expected in
        // the tests below.
        insert({
            {"/Users/me", 0, {}, true},
            {"/Users/me/Downloads", 1500, {}, true, "2024-01-01 00:00:00.000"},
            {"/Users/me/Downloads/big.iso", 900, "Other", false, "2024-03-01 00:00:00.000",
             "2024-02-01 00:00:00.000"},
            {"/Users/me/Downloads/doc.pdf", 300, "Documents", false, "2024-01-15 00:00:00.000",
             "2023-12-01 00:00:00.000"},
            {"/Users/me/Downloads/same-b", 300, "Media", false, {}, "2022-01-01 00:00:00.000"},
            {"/Users/me/Downloads/same-a", 300, "Media", false, "2024-02-01 00:00:00.000", past},
            {"/Users/me/Downloads/link", 0, "Other", false, "2024-02-02 00:00:00.000",
             "2024-02-02 00:00:00.000"},
            {"/Users/me/50%_off*[x]/a", 10, "Documents", false, "2023-06-01 00:00:00.000",
             "2023-06-01 00:00:00.000"},
            {"/Users/me/50%Xoff*[x]/b", 20, "Documents"},
            {"/Users/me/50abc_off/c", 30, "Documents"},
            {"/Users/me/Library/weird", 5, "Bogus"},
            {"/private/tmp/x/t", 7, "Other"},
            {"/tmp/x/u", 8, "Other"},
            {"/variable/v", 9, "Other"},
        });
        // Bigger than any file of the main scan, so it would come first in the default search if
        // the scan id were not part of the condition.
        insert({{"/Users/me/Downloads/elsewhere", 5000, "Other"}}, "scan-B");
    }

    // Both queries read the same rows through the same store; the second is given the macOS path
    // rules. They are created before SetUp inserts the rows, which works because a search reads
    // the store when it is called.
    IndexQuery query{store, scanId, searchHome};
    IndexQuery macQuery{store, scanId, searchHome, PlatformPathRules::macOS()};

    // Keeps the order of the result, so comparing the lists checks the sorting too.
    static std::vector<std::string> paths(const FileSearchResult& result) {
        std::vector<std::string> list;
        for (const auto& row : result.files) list.push_back(row.path);
        return list;
    }
};

// The paths are the rows returned after the limit, while count and bytes cover all matches. In the
// first case ten paths stand beside a count of 12: the files of 5 and 0 bytes match but are cut
// off.
struct FilterCase {
    std::string name;
    QueryFilter filter;
    std::vector<std::string> paths;
    std::int64_t count;
    std::int64_t bytes;
};

// Starts from a default filter, so a case spells out only what it changes.
QueryFilter with(const std::function<void(QueryFilter&)>& change) {
    QueryFilter filter;
    change(filter);
    return filter;
}

TEST_F(SearchFiles, EachFilterAndSortWithCountAndBytesOfAllMatches) {
    // Files of equal size are ordered by path, which puts same-a before same-b although it was
    // inserted later.
    const std::vector<FilterCase> cases{
        {"everything, largest first, ten rows",
         {},
         {"/Users/me/Downloads/big.iso", "/Users/me/Downloads/doc.pdf", "/Users/me/Downloads/same-a",
          "/Users/me/Downloads/same-b", "/Users/me/50abc_off/c", "/Users/me/50%Xoff*[x]/b",
          "/Users/me/50%_off*[x]/a", "/variable/v", "/tmp/x/u", "/private/tmp/x/t"},
         12,
         1889},
        {"category",
         with([](auto& f) { f.category = Category::documents; }),
         {"/Users/me/Downloads/doc.pdf", "/Users/me/50abc_off/c", "/Users/me/50%Xoff*[x]/b",
          "/Users/me/50%_off*[x]/a"},
         4,
         360},
        {"size range, both ends inclusive",
         with([](auto& f) {
             // Files of exactly 10 and exactly 300 bytes are both found: 3 * 300 + 30 + 20 + 10 =
             // 960.
             f.minBytes = 10;
             f.maxBytes = 300;
         }),
         {"/Users/me/Downloads/doc.pdf", "/Users/me/Downloads/same-a", "/Users/me/Downloads/same-b",
          "/Users/me/50abc_off/c", "/Users/me/50%Xoff*[x]/b", "/Users/me/50%_off*[x]/a"},
         6,
         960},
        {"min above max",
         with([](auto& f) {
             // Contradictory bounds are not swapped, unlike reversed dates in a range summary.
             // They match nothing.
             f.minBytes = 500;
             f.maxBytes = 100;
         }),
         {},
         0,
         0},
        {"added range: start included, end excluded",
         with([](auto& f) {
             // doc.pdf was added exactly at the start and counts; big.iso was added exactly at the
             // end and does not. The link has 0 bytes, so three matches give 600.
             f.addedAfter = searchAt("2024-01-15 00:00:00.000");
             f.addedBefore = searchAt("2024-03-01 00:00:00.000");
         }),
         {"/Users/me/Downloads/doc.pdf", "/Users/me/Downloads/same-a", "/Users/me/Downloads/link"},
         3,
         600},
        {"added after at or after added before",
         with([](auto& f) {
             // big.iso was added at this very moment, but the excluded end wins over the included
             // start.
             f.addedAfter = searchAt("2024-03-01 00:00:00.000");
             f.addedBefore = searchAt("2024-03-01 00:00:00.000");
         }),
         {},
         0,
         0},
        {"modified before leaves out files without a modification date",
         with([](auto& f) { f.modifiedBefore = searchAt("2023-12-01 00:00:00.001"); }),
         {"/Users/me/Downloads/doc.pdf", "/Users/me/Downloads/same-b", "/Users/me/50%_off*[x]/a"},
         3,
         610},
        {"modified after",
         with([](auto& f) { f.modifiedAfter = searchAt("2024-02-01 00:00:00.000"); }),
         {"/Users/me/Downloads/big.iso", "/Users/me/Downloads/link"},
         2,
         900},
        {"newest added leaves out files without a date added",
         with([](auto& f) {
             // Sorting by added date is also a condition: same-b has none and is missing from the
             // count and the bytes as well as from the rows. That leaves 900 + 0 + 300 + 300 =
             // 1500.
             f.sort = FileSort::newestAdded;
             f.pathPrefix = "~/Downloads";
         }),
         {"/Users/me/Downloads/big.iso", "/Users/me/Downloads/link", "/Users/me/Downloads/same-a",
          "/Users/me/Downloads/doc.pdf"},
         4,
         1500},
        {"oldest modified leaves out the distant past",
         with([](auto& f) {
             // Without the extra condition same-a would come first, since its stored text sorts
             // before all others. It is left out of rows, count and bytes.
             f.sort = FileSort::oldestModified;
             // A prefix without "~" or a leading slash is taken as relative to the home folder.
             f.pathPrefix = "Downloads";
         }),
         {"/Users/me/Downloads/same-b", "/Users/me/Downloads/doc.pdf", "/Users/me/Downloads/big.iso",
          "/Users/me/Downloads/link"},
         4,
         1500},
        {"prefix with % _ * [ matches literally",
         with([](auto& f) { f.pathPrefix = "~/50%_off*[x]"; }),
         {"/Users/me/50%_off*[x]/a"},
         1,
         10},
        {"prefix naming a file matches nothing",
         with([](auto& f) { f.pathPrefix = "~/Downloads/big.iso"; }),
         {},
         0,
         0},
        {"/ searches every path",
         with([](auto& f) {
             // The whole scan matches, including files outside the home, and the other scan's 5000
             // bytes stay out.
             f.pathPrefix = "/";
             f.limit = 50;
         }),
         {},
         12,
         1889},
    };
    for (const auto& c : cases) {
        const auto result = query.searchFiles(c.filter);
        // This case leaves its path list empty and checks only the totals. It is recognised by its
        // name, so renaming it in the table alone would compare twelve rows with an empty list.
        if (c.name != "/ searches every path") {
            EXPECT_EQ(paths(result), c.paths) << c.name;
        }
        EXPECT_EQ(result.matchCount, c.count) << c.name;
        EXPECT_EQ(result.matchBytes, c.bytes) << c.name;
        EXPECT_TRUE(result.unsupportedFilters.empty()) << c.name;
    }
}

TEST_F(SearchFiles, RowsCarryDatesAndCategoriesAsStored) {
    auto filter = with([](auto& f) {
        // Nine files lie below the home: five in Downloads, three in the folders starting with 50,
        // and the one in Library. The limit of 50 returns them all, so each can be looked up by
        // path.
        f.pathPrefix = "~";
        f.limit = 50;
    });
    const auto result = query.searchFiles(filter);
    std::map<std::string, QueryFileRow> byPath;
    for (const auto& row : result.files) byPath[row.path] = row;
    EXPECT_EQ(byPath["/Users/me/Downloads/doc.pdf"],
              (QueryFileRow{"/Users/me/Downloads/doc.pdf", 300, searchAt("2024-01-15 00:00:00.000"),
                            searchAt("2023-12-01 00:00:00.000"), Category::documents}));
    EXPECT_EQ(byPath["/Users/me/Downloads/same-a"].modifiedAt, std::nullopt);
    EXPECT_EQ(byPath["/Users/me/Downloads/same-b"].addedAt, std::nullopt);
    EXPECT_EQ(byPath["/Users/me/Library/weird"].category, std::nullopt);
    // Uses count because operator[] would add the missing key instead of reporting it.
    EXPECT_EQ(byPath.count("/Users/me/Downloads"), 0u);  // folders are never listed
    EXPECT_EQ(result.matchCount, 9);
}

TEST_F(SearchFiles, EffectiveFilterShowsLimitAndExpandedPrefix) {
    // More files than the maximum of 50, so the number of rows shows the limit and not a shortage
    // of matches.
    insertMany("/Users/me/many", 60, 1, "Other");
    // The second number is both the rows returned and the limit reported back: 200 becomes 50, -3
    // becomes 1. The match count stays at 60 throughout.
    const std::vector<std::pair<std::optional<std::int64_t>, std::size_t>> limits{
        {std::nullopt, 10}, {0, 1}, {-3, 1}, {200, 50}, {25, 25}};
    for (const auto& [limit, rows] : limits) {
        auto filter = with([&](auto& f) {
            f.limit = limit;
            // Surrounding spaces and the line break are trimmed and the final slash is dropped,
            // and the returned filter shows the cleaned, absolute path.
            f.pathPrefix = " ~/many/ \n";
        });
        const auto result = query.searchFiles(filter);
        EXPECT_EQ(result.files.size(), rows);
        EXPECT_EQ(result.filter.limit, static_cast<std::int64_t>(rows));
        EXPECT_EQ(result.filter.pathPrefix, "/Users/me/many");
        EXPECT_EQ(result.matchCount, 60);
    }
    // Equal sizes come in byte order of their paths.
    const auto result = query.searchFiles(with([](auto& f) { f.pathPrefix = "~/many"; }));
    EXPECT_EQ(result.files.front().path, "/Users/me/many/f0");
    EXPECT_EQ(result.files[1].path, "/Users/me/many/f1");
    // Byte order, not number order: f10 comes before f2.
    EXPECT_EQ(result.files[2].path, "/Users/me/many/f10");
}

TEST_F(SearchFiles, PrefixExpansion) {
    // An empty or blank prefix means the home folder. "~other" is an ordinary name inside it, not
    // another user's home. The macOS rules put /private before /tmp, /var and /etc, but only for
    // whole path components, so /variable stays as it is.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        // typed, Linux form, macOS form
        {"~/Downloads/", "/Users/me/Downloads", "/Users/me/Downloads"},
        {"Downloads", "/Users/me/Downloads", "/Users/me/Downloads"},
        {"~", "/Users/me", "/Users/me"},
        {"", "/Users/me", "/Users/me"},
        {"  \t", "/Users/me", "/Users/me"},
        {"~other", "/Users/me/~other", "/Users/me/~other"},
        {"/tmp/x", "/tmp/x", "/private/tmp/x"},
        {"/var", "/var", "/private/var"},
        {"/etc/hosts", "/etc/hosts", "/private/etc/hosts"},
        {"/variable", "/variable", "/variable"},
        {"/", "/", "/"},
    };
    for (const auto& [typed, plain, mac] : cases) {
        EXPECT_EQ(query.expand(typed), plain) << typed;
        EXPECT_EQ(macQuery.expand(typed), mac) << typed;
    }
    const auto onLinux = query.searchFiles(with([](auto& f) { f.pathPrefix = "/tmp/x"; }));
    // The same typed text finds a different file under each set of rules, because the fixture
    // stores one below /tmp/x and one below /private/tmp/x.
    EXPECT_EQ(paths(onLinux), (std::vector<std::string>{"/tmp/x/u"}));
    const auto onMac = macQuery.searchFiles(with([](auto& f) { f.pathPrefix = "/tmp/x"; }));
    EXPECT_EQ(paths(onMac), (std::vector<std::string>{"/private/tmp/x/t"}));
    EXPECT_EQ(onMac.filter.pathPrefix, "/private/tmp/x");
}

// Builds the SQL without running it, so the texts must match to the space. A change to the wording
// or order of the conditions has to be made here too.
TEST(SearchStatements, FixedPiecesInOrderWithEveryValueBound) {
    QueryFilter filter;
    filter.category = Category::documents;
    filter.minBytes = 5;
    filter.addedBefore = *StoredDateCodec::date("2024-01-01 00:00:00.000");
    filter.modifiedAfter = *StoredDateCodec::date("2023-01-01 00:00:00.000");
    filter.sort = FileSort::newestAdded;
    // The bounds describe a subtree as a half-open range of paths. "0" is the character right
    // after "/", so everything beginning with "/Users/me/" lies between them and /Users/me0 does
    // not. No wildcards are involved, which is why % and _ in a prefix match literally, and why a
    // prefix naming a file, with nothing below it, finds nothing.
    const SubtreeScope scope{"/Users/me/", "/Users/me0", "idx_scan_records_scanId_path"};
    // The quote in the scan id would show up in the SQL text if the value were pasted in instead
    // of bound.
    const auto statements = IndexQuery::searchStatements(filter, "s'1", scope);
    // The sort by added date and the addedBefore bound both need a non-null date, yet the
    // condition appears once. The modification bound first excludes the distant past, which stands
    // for a missing date.
    const std::string conditions =
        "scanId = ? AND isDirectory = 0 AND category = ? AND allocSize >= ? AND addedAt IS NOT NULL AND addedAt < ? "
        "AND modifiedAt > ? AND modifiedAt >= ? AND path >= ? AND path < ?";
    EXPECT_EQ(statements.count,
              "    SELECT COUNT(*) AS n, COALESCE(SUM(allocSize), 0) AS bytes\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId_path\n    WHERE " +
                  conditions);
    EXPECT_EQ(statements.rows,
              "    SELECT path, allocSize, addedAt, modifiedAt, category\n"
              "    FROM scan_records INDEXED BY idx_scan_records_scanId_path\n    WHERE " +
                  conditions + "\n    ORDER BY addedAt DESC, path ASC\n    LIMIT ?");
    using Value = IndexQuery::SearchStatements::Value;
    // Values follow the question marks from left to right: eight conditions with a marker, eight
    // values. The LIMIT marker of the rows statement comes last and has no value in this list.
    EXPECT_EQ(statements.values,
              (std::vector<Value>{std::string("s'1"), std::string("Documents"), std::int64_t{5},
                                  std::string("2024-01-01 00:00:00.000"), StoredDateCodec::distantPastText(),
                                  std::string("2023-01-01 00:00:00.000"), std::string("/Users/me/"),
                                  std::string("/Users/me0")}));
    filter = QueryFilter{};
    filter.sort = FileSort::oldestModified;
    const auto plain = IndexQuery::searchStatements(filter, "s", std::nullopt);
    // The line break after the name matters: without it the search text would also be found inside
    // the longer idx_scan_records_scanId_path.
    EXPECT_NE(plain.count.find("INDEXED BY idx_scan_records_scanId\n"), std::string::npos);
    EXPECT_NE(plain.rows.find("ORDER BY modifiedAt ASC, path ASC"), std::string::npos);
}

TEST_F(SearchFiles, NeverOpenedIsReportedAndNotApplied) {
    const auto plain = query.searchFiles(with([](auto& f) { f.category = Category::media; }));
    auto filter = with([](auto& f) {
        f.category = Category::media;
        f.neverOpened = true;
    });
    const auto result = query.searchFiles(filter);
    // Asking for files never opened changes neither rows nor totals. The caller learns from
    // unsupportedFilters that the wish was not applied, while the returned filter still carries
    // it.
    EXPECT_EQ(result.files, plain.files);
    EXPECT_EQ(result.matchCount, plain.matchCount);
    EXPECT_EQ(result.matchBytes, plain.matchBytes);
    EXPECT_EQ(result.unsupportedFilters, std::vector<std::string>{"neverOpened"});
    EXPECT_EQ(result.filter.neverOpened, true);
    // Only true is reported. A false asks for no restriction, so nothing is left unapplied.
    filter.neverOpened = false;
    EXPECT_TRUE(query.searchFiles(filter).unsupportedFilters.empty());
}

TEST_F(SearchFiles, UnknownScanAndFailedRead) {
    const IndexQuery empty{store, "no-such-scan", searchHome};
    // A scan id without rows gives an empty result with zero totals, not an error.
    const auto result = empty.searchFiles({});
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(result.matchCount, 0);
    EXPECT_EQ(result.matchBytes, 0);

    // The statement names its index with INDEXED BY, and SQLite refuses such a statement when the
    // index is gone instead of choosing another plan. Dropping it is therefore a simple way to
    // make a read fail.
    store->write([](SQLiteDatabase& db) { db.execute("DROP INDEX idx_scan_records_scanId_path"); });
    try {
        // The prefix is needed: a search without one names the other index and would not touch the
        // dropped one.
        query.searchFiles(with([](auto& f) { f.pathPrefix = "~"; }));
        FAIL();
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::readFailed);
        EXPECT_TRUE(std::string(error.what()).starts_with("Index read failed: "));
    }
}

}  // namespace
}  // namespace velmora
