/*
 * Writes cache records straight to the index store and reads them back, checking order, optional
 * columns and that scans stay apart; shared helpers check the rollups on the same kind of store.
 */
#include <gtest/gtest.h>

#include "AppRollupChecks.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

// Id, label and members are left absent while note and duplicates are filled, so one round trip
// covers both states of an optional column.
DevCacheRecord cache(const std::string& scanId, const std::string& path, std::int64_t size) {
    return DevCacheRecord{std::nullopt,          scanId,       "npm",    path,         size,       "auto",
                          R"({"kind":"trash"})", std::nullopt, "a note", std::nullopt, "{\"x\":1}"};
}

class DerivedRows : public ::testing::Test {
protected:
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
};

}  // namespace

TEST_F(DerivedRows, RollupsLargestFirstAndReplacedAtOnce) {
    test::expectRollupsLargestFirstAndReplacedAtOnce(store);
}

TEST_F(DerivedRows, AbandonedScansGetNoNewRows) {
    test::expectAbandonedScanGetsNoNewRollups(store);
    // Nothing here marks "gone" as abandoned, so this relies on the helper above having run first
    // on the same store.
    test::expectCancelled([&] { DevCacheStore::write(store, cache("gone", "/x", 1)); });
}

TEST_F(DerivedRows, DevCachesLargestFirstWithOptionalColumns) {
    DevCacheStore::write(store, cache("scan-1", "/a/node_modules", 100));
    DevCacheStore::write(store, cache("scan-1", "docker://images", 900));
    DevCacheStore::write(store, cache("scan-2", "/b", 5));
    const auto rows = DevCacheStore::devCaches(store, "scan-1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, "docker://images");
    auto expected = cache("scan-1", "/a/node_modules", 100);
    // The store assigns the id, so it is copied over before whole records are compared.
    expected.id = rows[1].id;
    EXPECT_EQ(rows[1], expected);  // absent label and members stay absent, present note survives
    DevCacheStore::deleteDevCaches(store, "scan-1");
    EXPECT_TRUE(DevCacheStore::devCaches(store, "scan-1").empty());
    EXPECT_EQ(DevCacheStore::devCaches(store, "scan-2").size(), 1u);
}
