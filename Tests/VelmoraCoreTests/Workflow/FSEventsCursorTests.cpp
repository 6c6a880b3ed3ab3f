/*
 * Checks that a captured cursor pairs the history's current event id with one history id per root,
 * and that the incremental options read their switch from the environment and otherwise hold fixed
 * defaults.
 */
#include <gtest/gtest.h>

#include "ScriptedFileEventHistory.hpp"
#include "TestSupport.hpp"
#include "Workflow/FSEventsCursor.hpp"
#include "Workflow/IncrementalOptions.hpp"

namespace velmora {
namespace {

TEST(FSEventsCursor, TakesTheEventIdAndOneHistoryIdPerRoot) {
    ScriptedFileEventHistory history;
    history.current = 4242;
    history.historyIds = {{"/data", "H1"}};
    const auto cursor = FSEventsCursor::capture({"/data", "/elsewhere", "/data"}, history);
    EXPECT_EQ(cursor.fsEventId, 4242u);
    // Ids line up with the roots by position: a root without a history gives an empty string, and
    // a repeated root repeats its id.
    EXPECT_EQ(cursor.volumeUUIDs, (std::vector<std::string>{"H1", "", "H1"}));
}

TEST(IncrementalOptions, OnlyZeroSwitchesIncrementalRescansOff) {
    {
        test::ScopedEnv env("VELMORA_INCREMENTAL", "0");
        EXPECT_FALSE(IncrementalOptions{}.enabled);
    }
    {
        test::ScopedEnv env("VELMORA_INCREMENTAL", "false");
        EXPECT_TRUE(IncrementalOptions{}.enabled);
    }
    test::ScopedEnv env("VELMORA_INCREMENTAL", std::nullopt);
    const IncrementalOptions standard = IncrementalOptions::standard();
    EXPECT_TRUE(standard.enabled);
    EXPECT_EQ(standard.journalBudget, (JournalBudget{2'000'000, 20}));
    EXPECT_EQ(standard.maxRows, 600'000);
}

}  // namespace
}  // namespace velmora
