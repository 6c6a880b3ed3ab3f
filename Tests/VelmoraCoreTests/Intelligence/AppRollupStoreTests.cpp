/*
 * Runs two shared rollup checks, each on a new index in its own temporary directory, so neither
 * sees rows the other wrote.
 */
#include <gtest/gtest.h>

#include "AppRollupChecks.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

TEST(AppRollupStore, LargestFirstAndReplacedAtOnce) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    test::expectRollupsLargestFirstAndReplacedAtOnce(store);
}

TEST(AppRollupStore, AbandonedScansGetNoNewRollups) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    test::expectAbandonedScanGetsNoNewRollups(store);
}
