/*
 * Tests app rollup storage on a fresh index file in a temporary directory for each test. One test
 * follows a scan's rollups through insert, ordered read, replacement, a failed replacement and
 * deletion. The other marks a scan as abandoned and checks that new rows are refused while
 * clearing is still allowed.
 */
#include <gtest/gtest.h>

#include "CancellationError.hpp"
#include "IndexStore/DerivedRowStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

// The id is left empty for the store to fill in. Equal arguments give equal rows, which the
// whole-row comparison depends on.
AppRollup rollup(const std::string& scanId, const std::string& bundleId, std::int64_t size) {
    return AppRollup{std::nullopt, scanId, bundleId, bundleId + " App", size, R"({"bundle":1})"};
}

std::vector<std::string> bundleIds(const std::vector<AppRollup>& rollups) {
    std::vector<std::string> ids;
    for (const auto& r : rollups) ids.push_back(r.bundleId);
    return ids;
}

// The refusal has two layers: the outer error says that the write failed, and the wrapped one says
// that it was cancelled. Both are checked, so a write that fails for another reason, such as a
// constraint, does not pass as a cancellation.
void expectCancelled(const std::function<void()>& write) {
    try {
        write();
        ADD_FAILURE() << "the write for an abandoned scan went through";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
        EXPECT_THROW(std::rethrow_exception(error.underlying()), CancellationError);
    }
}

}  // namespace

TEST(AppRollupStore, LargestFirstAndReplacedAtOnce) {
    TempDir dir;
    // The store is declared after dir and is therefore destroyed first, while the directory object
    // still exists.
    IndexStore store(dir / "index.sqlite");
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-1").empty());
    // The small rollup goes in first, so insertion order alone would not give the expected result.
    DerivedRowStore::write(store, rollup("scan-1", "com.small", 10));
    DerivedRowStore::write(store, rollup("scan-1", "com.large", 1000));
    DerivedRowStore::write(store, rollup("scan-2", "com.other", 500));
    const auto rows = DerivedRowStore::appRollups(store, "scan-1");
    EXPECT_EQ(bundleIds(rows), (std::vector<std::string>{"com.large", "com.small"}));
    ASSERT_TRUE(rows[0].id.has_value());
    auto expected = rollup("scan-1", "com.large", 1000);
    // Takes over the id assigned by the store so that the comparison covers the remaining fields.
    expected.id = rows[0].id;
    EXPECT_EQ(rows[0], expected);

    DerivedRowStore::replaceAppRollups(store, "scan-1",
                                       {rollup("scan-1", "com.new", 7), rollup("scan-1", "com.big", 70)});
    EXPECT_EQ(bundleIds(DerivedRowStore::appRollups(store, "scan-1")),
              (std::vector<std::string>{"com.big", "com.new"}));
    // A failing insert (the same application twice) leaves the old rollups.
    EXPECT_THROW(DerivedRowStore::replaceAppRollups(
                     store, "scan-1", {rollup("scan-1", "com.dup", 1), rollup("scan-1", "com.dup", 2)}),
                 IndexStoreError);
    // Both com.dup rows are absent and the earlier two remain, so the replacement was undone as a
    // whole, including its first insert.
    EXPECT_EQ(bundleIds(DerivedRowStore::appRollups(store, "scan-1")),
              (std::vector<std::string>{"com.big", "com.new"}));
    // An empty list is a valid replacement and removes the scan's rollups.
    DerivedRowStore::replaceAppRollups(store, "scan-1", {});
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-1").empty());
    DerivedRowStore::deleteAppRollups(store, "scan-2");
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-2").empty());
}

TEST(AppRollupStore, AbandonedScansGetNoNewRollups) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    // Written before the mark, this row shows below that the refused replacement did not delete
    // first.
    DerivedRowStore::write(store, rollup("gone", "com.kept", 5));
    store.markAbandoned("gone");
    expectCancelled([&] { DerivedRowStore::write(store, rollup("gone", "com.a", 1)); });
    expectCancelled([&] { DerivedRowStore::replaceAppRollups(store, "gone", {rollup("gone", "com.b", 1)}); });
    EXPECT_EQ(bundleIds(DerivedRowStore::appRollups(store, "gone")), std::vector<std::string>{"com.kept"});
    // An empty replacement adds no rows, so it is accepted even for an abandoned scan.
    DerivedRowStore::replaceAppRollups(store, "gone", {});
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "gone").empty());
}
