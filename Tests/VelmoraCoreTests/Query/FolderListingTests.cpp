/*
 * Checks which folder a listing starts from and which children, sizes and counts it reports. The
 * tests insert index rows, store the scan's root paths where the starting folder depends on them,
 * and then call `topFolders` with an optional path and an optional limit. Without a path the
 * folder is derived from the stored roots and the home folder; with one, the path is resolved
 * first.
 */
#include <gtest/gtest.h>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Query/IndexQuery.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::QueryFixture;

constexpr const char* home = "/Users/me";

class FolderListingTest : public QueryFixture {
protected:
    // The fixture base is constructed before this member, so `store` and `scanId` are ready to be
    // passed on.
    IndexQuery query{store, scanId, home};

    // One test calls this several times for the same scan id and expects the newest roots to
    // apply, so a later write has to replace the earlier one.
    void roots(const std::vector<std::string>& paths) {
        ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, paths);
    }
    void homeAndApps() {
        insert({{"/Users", 0, {}, true},
                {"/Users/me", 0, {}, true},
                {"/Users/me/Movies", 0, {}, true},
                {"/Users/me/Movies/film.mov", 700, "Media"},
                {"/Users/me/notes.txt", 50, "Documents"},
                {"/Applications", 0, {}, true},
                {"/Applications/Big.app", 900, "Apps"}});
    }
    static std::vector<std::string> names(const FolderListing& listing) {
        std::vector<std::string> list;
        for (const auto& child : listing.children) list.push_back(child.name);
        return list;
    }
};

TEST_F(FolderListingTest, NaturalTopFolderFromTheScanRoots) {
    homeAndApps();
    // Home is preferred whenever the roots include or contain it, and also when no roots are
    // stored. A single root elsewhere is listed as it is.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"/Users/me"}, "/Users/me"},
        {{"/"}, "/Users/me"},
        {{"/Users/me", "/Applications"}, "/Users/me"},
        {{"/Applications"}, "/Applications"},
        {{}, "/Users/me"},
    };
    for (const auto& [scanRoots, listed] : cases) {
        roots(scanRoots);
        EXPECT_EQ(query.topFolders(std::nullopt, std::nullopt).root, listed);
    }
    roots({"/Users/me"});
    const auto listing = query.topFolders(std::nullopt, std::nullopt);
    EXPECT_EQ(listing.rootBytes, 750);
    EXPECT_EQ(listing.rootFileCount, 2);
    EXPECT_EQ(listing.children,
              (std::vector<QueryFolderRow>{
                  {"/Users/me/Movies", "Movies", 700, 1, true, Category::media},
                  {"/Users/me/notes.txt", "notes.txt", 50, 1, false, Category::documents}}));
}

// Home is a root here but has no rows, so the listing moves up to "/" and finds the 900 bytes of
// the app there.
TEST_F(FolderListingTest, EmptyNaturalFolderFallsBackToTheRoot) {
    insert({{"/Applications", 0, {}, true}, {"/Applications/Big.app", 900, "Apps"}});
    roots({"/Users/me"});
    const auto listing = query.topFolders(std::nullopt, std::nullopt);
    EXPECT_EQ(listing.root, "/");
    EXPECT_EQ(listing.rootBytes, 900);
    EXPECT_EQ(names(listing), std::vector<std::string>{"Applications"});

    // A named folder outside the scan gets no fallback.
    const auto outside = query.topFolders("/Volumes/None", std::nullopt);
    EXPECT_EQ(outside, (FolderListing{"/Volumes/None", 0, 0, {}}));
}

// A bare name such as "Movies" is resolved below home. Naming a file gives its own size, a count
// of one and no children.
TEST_F(FolderListingTest, NamedFoldersFilesAndLimits) {
    homeAndApps();
    EXPECT_EQ(query.topFolders("~", std::nullopt).root, "/Users/me");
    EXPECT_EQ(query.topFolders("Movies", std::nullopt).root, "/Users/me/Movies");
    const auto file = query.topFolders("~/notes.txt", std::nullopt);
    EXPECT_EQ(file, (FolderListing{"/Users/me/notes.txt", 50, 1, {}}));

    insertMany("/Users/me/many", 70, 3, "Other");
    // No limit means 10 rows, 0 is raised to 1 and 100 is lowered to 50. The limit cuts only the
    // children: the folder's count stays at 70, and the rows left out are not gathered under an
    // "Other" entry.
    for (const auto& [limit, count] : std::vector<std::pair<std::optional<std::int64_t>, std::size_t>>{
             {std::nullopt, 10}, {0, 1}, {4, 4}, {100, 50}}) {
        const auto listing = query.topFolders("~/many", limit);
        EXPECT_EQ(listing.children.size(), count);
        EXPECT_EQ(listing.rootFileCount, 70);
        for (const auto& child : listing.children) EXPECT_NE(child.name, "Other");
    }
}

}  // namespace
}  // namespace velmora
