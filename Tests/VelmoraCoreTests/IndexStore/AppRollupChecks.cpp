/*
 * Holds reusable checks of how app rollups are stored, replaced and refused, run against whichever
 * IndexStore the caller passes in. The small helpers build rows and reduce results to their bundle
 * ids, so order and content can be compared in one step. Both checks write under fixed scan ids,
 * so the store must start without rollups for them and without those scans marked abandoned.
 */
#include "AppRollupChecks.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <optional>

#include "CancellationError.hpp"
#include "IndexStore/IndexStoreError.hpp"

namespace velmora::test {

// The id stays empty because the store assigns it on insert; the name and breakdown are fixed so
// that whole rows can be compared.
AppRollup rollup(const std::string& scanId, const std::string& bundleId, std::int64_t size) {
    return AppRollup{std::nullopt, scanId, bundleId, bundleId + " App", size, R"({"bundle":1})"};
}

std::vector<std::string> bundleIds(const std::vector<AppRollup>& rollups) {
    std::vector<std::string> ids;
    for (const auto& r : rollups) ids.push_back(r.bundleId);
    return ids;
}

// Passes only if the write throws an IndexStoreError of kind writeFailed that wraps a
// CancellationError. An exception of another type is not caught here and reaches the caller.
void expectCancelled(const std::function<void()>& write) {
    try {
        write();
        ADD_FAILURE() << "the write for an abandoned scan went through";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
        EXPECT_THROW(std::rethrow_exception(error.underlying()), CancellationError);
    }
}

void expectRollupsLargestFirstAndReplacedAtOnce(IndexStore& store) {
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-1").empty());
    DerivedRowStore::write(store, rollup("scan-1", "com.small", 10));
    DerivedRowStore::write(store, rollup("scan-1", "com.large", 1000));
    // A second scan's row shows that reads and replacements stay within one scan.
    DerivedRowStore::write(store, rollup("scan-2", "com.other", 500));
    const auto rows = DerivedRowStore::appRollups(store, "scan-1");
    EXPECT_EQ(bundleIds(rows), (std::vector<std::string>{"com.large", "com.small"}));
    ASSERT_TRUE(rows[0].id.has_value());
    auto expected = rollup("scan-1", "com.large", 1000);
    // The id is known only after the insert, so it is copied over before all the other fields are
    // compared.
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
    // The old rows survive, so the delete and the inserts of a replacement succeed or fail
    // together.
    EXPECT_EQ(bundleIds(DerivedRowStore::appRollups(store, "scan-1")),
              (std::vector<std::string>{"com.big", "com.new"}));

    DerivedRowStore::replaceAppRollups(store, "scan-1", {});
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-1").empty());
    // Clearing scan-1 must leave the row of scan-2 in place.
    EXPECT_EQ(DerivedRowStore::appRollups(store, "scan-2").size(), 1u);
    DerivedRowStore::deleteAppRollups(store, "scan-2");
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "scan-2").empty());
}

void expectAbandonedScanGetsNoNewRollups(IndexStore& store) {
    // This row has to be written before the scan is marked, since later writes are refused.
    DerivedRowStore::write(store, rollup("gone", "com.kept", 5));
    store.markAbandoned("gone");
    expectCancelled([&] { DerivedRowStore::write(store, rollup("gone", "com.a", 1)); });
    // A non-empty replacement neither deletes nor inserts.
    expectCancelled([&] { DerivedRowStore::replaceAppRollups(store, "gone", {rollup("gone", "com.b", 1)}); });
    EXPECT_EQ(bundleIds(DerivedRowStore::appRollups(store, "gone")), std::vector<std::string>{"com.kept"});
    // Clearing still works.
    DerivedRowStore::replaceAppRollups(store, "gone", {});
    EXPECT_TRUE(DerivedRowStore::appRollups(store, "gone").empty());
}

}  // namespace velmora::test
