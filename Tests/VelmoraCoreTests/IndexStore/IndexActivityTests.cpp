/*
 * Checks the registry that keeps compaction apart from scans and reclaims of the same index. Scans
 * and reclaims are held as tokens and may overlap; a compaction is a begin and end pair that is
 * refused while a token for that path is open, and that in turn refuses new tokens. The registry
 * is reached through static calls and outlives a single test, so each test uses paths of its own
 * and ends what it began.
 */
#include <gtest/gtest.h>

#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "TestSupport.hpp"

using velmora::IndexActivity;
using velmora::IndexCompactError;
using velmora::IndexStore;
using velmora::IndexStoreError;
using Kind = IndexCompactError::Kind;

namespace {

// Reduces the blocking error to its kind; an empty result means that a compaction could start now.
std::optional<Kind> blockerKind(const std::string& path) {
    auto blocked = IndexActivity::blocker(path);
    return blocked ? std::optional(blocked->kind()) : std::nullopt;
}

// Expects beginCompacting to throw. If it does not, the registration is undone at once so that it
// cannot block the checks that follow, and the test is marked as failed.
Kind compactingRefusal(const std::string& path) {
    try {
        IndexActivity::beginCompacting(path);
    } catch (const IndexCompactError& error) {
        return error.kind();
    }
    IndexActivity::endCompacting(path);
    ADD_FAILURE() << "compaction was not refused";
    return Kind::failed;
}

}  // namespace

TEST(IndexActivity, ScansAndReclaimsRunTogetherAndBlockCompaction) {
    const std::string path = "/activity/scans-and-reclaims.sqlite";
    auto first = IndexActivity::beginScan(path);
    auto second = IndexActivity::beginScan(path);
    EXPECT_EQ(blockerKind(path), Kind::scanRunning);
    auto reclaim = IndexActivity::tryBeginReclaim(path);
    ASSERT_TRUE(reclaim);
    // With a scan and a reclaim, the scan is reported first and nothing registers.
    EXPECT_EQ(compactingRefusal(path), Kind::scanRunning);
    EXPECT_FALSE(IndexActivity::isCompacting(path));

    // Two scans were counted, so ending one leaves the path blocked by the other.
    first->end();
    EXPECT_EQ(blockerKind(path), Kind::scanRunning);
    second->end();
    second->end();  // ending twice lowers the count once
    EXPECT_TRUE(second->ended());
    EXPECT_EQ(blockerKind(path), Kind::reclaimRunning);
    EXPECT_EQ(compactingRefusal(path), Kind::reclaimRunning);
    reclaim->end();
    EXPECT_EQ(blockerKind(path), std::nullopt);

    // A scan begins while a reclaim runs.
    auto reclaimAgain = IndexActivity::tryBeginReclaim(path);
    auto scanDuringReclaim = IndexActivity::beginScan(path);
    EXPECT_TRUE(reclaimAgain && scanDuringReclaim);
    reclaimAgain->end();
    scanDuringReclaim->end();
    EXPECT_EQ(blockerKind(path), std::nullopt);
}

TEST(IndexActivity, CompactionExcludesScansAndReclaims) {
    velmora::test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const std::string path = store.databasePath();

    IndexActivity::beginCompacting(path);
    EXPECT_TRUE(IndexActivity::isCompacting(store));
    EXPECT_TRUE(IndexActivity::isBusy(store));
    EXPECT_EQ(blockerKind(path), Kind::alreadyCompacting);
    EXPECT_EQ(compactingRefusal(path), Kind::alreadyCompacting);
    try {
        IndexActivity::beginScan(store);
        FAIL() << "a scan began during a compaction";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::compacting);
        EXPECT_STREQ(error.what(), "Velmora is compacting its index, try again in a minute");
    }
    // A writer that may skip its work gets a null token here, where beginScan throws.
    EXPECT_EQ(IndexActivity::beginWriteIfNotCompacting(store), nullptr);

    // beginReclaim keeps trying, 250 ms apart, until the compaction ends.
    std::vector<std::chrono::milliseconds> pauses;
    // The callback stands in for sleeping, so the test does not really wait. It ends the
    // compaction during the third pause, and the next attempt gets the token; hence exactly three
    // pauses of 250 ms are recorded.
    auto token = IndexActivity::beginReclaim(store, [&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        if (pauses.size() == 3) IndexActivity::endCompacting(path);
    });
    ASSERT_TRUE(token);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(250)));
    EXPECT_EQ(token->kind(), IndexActivity::Kind::reclaim);
    EXPECT_FALSE(IndexActivity::isCompacting(store));
    EXPECT_EQ(blockerKind(path), Kind::reclaimRunning);
    token->end();
    EXPECT_FALSE(IndexActivity::isBusy(store));
}

TEST(IndexActivity, DatabasesAreKeptApartByTheirPathText) {
    // No store is opened for these paths, since the registry needs only their text as a key.
    auto scan = IndexActivity::beginScan("/activity/a.sqlite");
    IndexActivity::beginCompacting("/activity/b.sqlite");
    EXPECT_TRUE(IndexActivity::isCompacting("/activity/b.sqlite"));
    EXPECT_FALSE(IndexActivity::isCompacting("/activity/a.sqlite"));
    EXPECT_EQ(blockerKind("/activity/a.sqlite"), Kind::scanRunning);
    auto other = IndexActivity::beginScan("/activity/c.sqlite");
    EXPECT_EQ(blockerKind("/activity/c.sqlite"), Kind::scanRunning);
    other->end();
    EXPECT_EQ(blockerKind("/activity/c.sqlite"), std::nullopt);
    // Another spelling of the same file is another database to the registry.
    EXPECT_EQ(blockerKind("/activity//a.sqlite"), std::nullopt);
    // Only b is compacting: scans of a and c were accepted above, and the same call for b throws.
    EXPECT_THROW(IndexActivity::beginScan("/activity/b.sqlite"), IndexStoreError);
    IndexActivity::endCompacting("/activity/b.sqlite");
    scan->end();
}
