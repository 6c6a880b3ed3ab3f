/*
 * Holds the shared checks on stored application rollups, which tests call with a store of their
 * own. The checks write rows for named scans through AppRollupStore, read them back and compare
 * bundle ids, whose order shows the sorting. Refused writes go through a helper that looks at the
 * store's error and at the cause inside it.
 */
#include "AppRollupChecks.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <optional>

#include "Apps/AppRollupStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Platform/CancellationError.hpp"

namespace velmora::test {

AppRollup rollup(const std::string& scanId, const std::string& bundleId, std::int64_t size) {
    // The id is empty because the store gives a row its id on writing.
    return AppRollup{std::nullopt, scanId, bundleId, bundleId + " App", size, R"({"bundle":1})"};
}

std::vector<std::string> bundleIds(const std::vector<AppRollup>& rollups) {
    std::vector<std::string> ids;
    for (const auto& r : rollups) ids.push_back(r.bundleId);
    return ids;
}

void expectCancelled(const std::function<void()>& write) {
    try {
        write();
        // This records a failure without throwing, so the handler below does not swallow it. An
        // exception of another type leaves the function and fails the calling test.
        ADD_FAILURE() << "the write for an abandoned scan went through";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
        EXPECT_THROW(std::rethrow_exception(error.underlying()), CancellationError);
    }
}

void expectRollupsLargestFirstAndReplacedAtOnce(IndexStore& store) {
    EXPECT_TRUE(AppRollupStore::appRollups(store, "scan-1").empty());
    // The smaller rollup is written first, so reading in order of insertion would fail the check
    // below.
    AppRollupStore::write(store, rollup("scan-1", "com.small", 10));
    AppRollupStore::write(store, rollup("scan-1", "com.large", 1000));
    AppRollupStore::write(store, rollup("scan-2", "com.other", 500));
    const auto rows = AppRollupStore::appRollups(store, "scan-1");
    EXPECT_EQ(bundleIds(rows), (std::vector<std::string>{"com.large", "com.small"}));
    ASSERT_TRUE(rows[0].id.has_value());
    auto expected = rollup("scan-1", "com.large", 1000);
    // The id is taken from the stored row, so the comparison covers the remaining fields without
    // guessing a number.
    expected.id = rows[0].id;
    EXPECT_EQ(rows[0], expected);

    AppRollupStore::replaceAppRollups(store, "scan-1",
                                       {rollup("scan-1", "com.new", 7), rollup("scan-1", "com.big", 70)});
    EXPECT_EQ(bundleIds(AppRollupStore::appRollups(store, "scan-1")),
              (std::vector<std::string>{"com.big", "com.new"}));

    // A failing insert (the same application twice) leaves the old rollups.
    EXPECT_THROW(AppRollupStore::replaceAppRollups(
                     store, "scan-1", {rollup("scan-1", "com.dup", 1), rollup("scan-1", "com.dup", 2)}),
                 IndexStoreError);
    // The replacement with com.dup twice had to remove the old rows and insert new ones as one
    // unit; the old pair is still there after the failure.
    EXPECT_EQ(bundleIds(AppRollupStore::appRollups(store, "scan-1")),
              (std::vector<std::string>{"com.big", "com.new"}));

    AppRollupStore::replaceAppRollups(store, "scan-1", {});
    EXPECT_TRUE(AppRollupStore::appRollups(store, "scan-1").empty());
    // Clearing scan-1 must leave the rows of other scans alone.
    EXPECT_EQ(AppRollupStore::appRollups(store, "scan-2").size(), 1u);
    AppRollupStore::deleteAppRollups(store, "scan-2");
    EXPECT_TRUE(AppRollupStore::appRollups(store, "scan-2").empty());
}

void expectAbandonedScanGetsNoNewRollups(IndexStore& store) {
    // This row has to be written before the scan is marked, since later writes are refused. It
    // then shows whether a refused replacement deleted anything.
    AppRollupStore::write(store, rollup("gone", "com.kept", 5));
    store.markAbandoned("gone");
    expectCancelled([&] { AppRollupStore::write(store, rollup("gone", "com.a", 1)); });
    // A non-empty replacement neither deletes nor inserts.
    expectCancelled([&] { AppRollupStore::replaceAppRollups(store, "gone", {rollup("gone", "com.b", 1)}); });
    EXPECT_EQ(bundleIds(AppRollupStore::appRollups(store, "gone")), std::vector<std::string>{"com.kept"});
    // Clearing still works.
    AppRollupStore::replaceAppRollups(store, "gone", {});
    EXPECT_TRUE(AppRollupStore::appRollups(store, "gone").empty());
}

}  // namespace velmora::test
