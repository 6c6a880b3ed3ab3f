/*
 * Checks the rules that decide whether a proposed cleanup plan may be shown, and what is
 * remembered once the user closes one. The ledger tracks open proposals and the time of the last
 * dismissal, the cooldown store carries that time across a restart, and the gate turns it into a
 * refusal with the seconds left to wait. The current time is passed in as an argument, so the
 * results do not depend on when the tests run. The last test covers a separate rule: when a sheet
 * may run its plan without being asked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HandOff/ReclaimHandOffCooldownStore.hpp"
#include "HandOff/ReclaimHandOffGate.hpp"
#include "HandOff/ReclaimHandOffLedger.hpp"
#include "HandOff/ReclaimSheetAutoRun.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;
using Time = std::chrono::system_clock::time_point;

namespace {

// A whole number of seconds, so the expected waits below come out exact.
const Time now = Time{std::chrono::seconds{1'800'000'000}};

// Takes fractions of a second, cut to the clock's own tick. A negative argument gives a time after
// now, which the -5 row of the timing table uses.
Time secondsBefore(double seconds) {
    return now - std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// The dismissal passed here is now itself, which alone would give a full cool-down. The first two
// results therefore show the order of the checks: a running cleanup wins over an open sheet, and
// an open sheet wins over the cool-down.
TEST(ReclaimHandOffGate, CleanupAndSheetComeFirst) {
    EXPECT_EQ(ReclaimHandOffGate::refusal(true, true, now, now), ReclaimHandOffRefusal::cleanupRunning());
    EXPECT_EQ(ReclaimHandOffGate::refusal(false, true, now, now), ReclaimHandOffRefusal::sheetOpen());
    EXPECT_EQ(ReclaimHandOffGate::refusal(false, false, std::nullopt, now), std::nullopt);
}

TEST(ReclaimHandOffGate, CooldownTimingTable) {
    struct Case {
        double secondsAgo;
        std::optional<std::int64_t> secondsLeft;
    };
    // The cool-down lasts 60 s and the rest is rounded up: 30.2 s ago leaves 29.8 s and reports
    // 30, and 59.99 s ago still reports 1, so a refusal does not tell the user to wait 0 s. At
    // exactly 60 s it is over. A dismissal that lies in the future refuses nothing.
    const Case cases[] = {{0, 60},    {0.4, 60},          {59.5, 1},
                          {59.99, 1}, {60, std::nullopt}, {-5, std::nullopt},
                          {30.2, 30}, {600, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        auto refusal = ReclaimHandOffGate::refusal(false, false, secondsBefore(c.secondsAgo), now);
        if (!c.secondsLeft) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            EXPECT_EQ(refusal, ReclaimHandOffRefusal::coolingDown(*c.secondsLeft));
        }
    }
}

TEST(ReclaimHandOffRefusal, CodesAndMessages) {
    struct Case {
        ReclaimHandOffRefusal refusal;
        std::string code;
        std::string message;
    };
    // The wait goes into the text as plain digits, without grouping (1234, not 1,234). The reason
    // given to appRemovalRefused is the whole message, while couldNotBuild puts its own words
    // before it.
    const Case cases[] = {
        {ReclaimHandOffRefusal::coolingDown(12), "cooling_down",
         "The user closed the last proposed plan. Ask them before proposing again (wait 12 s)."},
        {ReclaimHandOffRefusal::coolingDown(1234), "cooling_down",
         "The user closed the last proposed plan. Ask them before proposing again (wait 1234 s)."},
        {ReclaimHandOffRefusal::appRemovalRefused("No app with bundle id a.b in this scan."),
         "app_removal_refused", "No app with bundle id a.b in this scan."},
        {ReclaimHandOffRefusal::couldNotBuild("the request timed out"), "could_not_build",
         "Velmora could not build the plan: the request timed out"},
        {ReclaimHandOffRefusal::appNotRunning(), "app_not_running", "Open Velmora to review this plan."},
        {ReclaimHandOffRefusal::sheetOpen(), "sheet_open",
         "Velmora has a sheet open. Ask the user to close it, then try again."},
        {ReclaimHandOffRefusal::cleanupRunning(), "cleanup_running",
         "A cleanup is running in Velmora. Try again when it finishes."},
        {ReclaimHandOffRefusal::nothingToReview(), "nothing_to_review",
         "Nothing to review: every item was left out or is already gone."},
        {ReclaimHandOffRefusal::appRemovalAlone(), "app_removal_alone",
         "Propose an app removal on its own: one app: selector and nothing else."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.refusal.code(), c.code);
        EXPECT_EQ(c.refusal.message(), c.message);
    }
}

TEST(ReclaimHandOffLedger, ClosingOpeningAndWithdrawing) {
    ReclaimHandOffLedger ledger;
    ledger.opened("A");
    // Opening the same id twice must leave one entry.
    ledger.opened("A");
    EXPECT_EQ(ledger.proposals.size(), 1u);

    // A copy of the whole ledger, so the two calls with an unknown id are shown to change neither
    // the proposals nor the dismissal time.
    auto before = ledger;
    ledger.closed("not-a-proposal", false, now);
    EXPECT_EQ(ledger, before);
    ledger.withdraw("not-a-proposal");
    EXPECT_EQ(ledger, before);

    ledger.closed("A", true, now);  // it ran: still a proposal, no cool-down
    EXPECT_TRUE(ledger.isProposal("A"));
    EXPECT_FALSE(ledger.lastDismissal);

    // The id is still a proposal after the run above, so closing it without running counts as a
    // dismissal: the id goes and the time is kept.
    ledger.closed("A", false, now);
    EXPECT_FALSE(ledger.isProposal("A"));
    EXPECT_EQ(ledger.lastDismissal, now);

    ledger.opened("B");
    ledger.withdraw("B");
    EXPECT_FALSE(ledger.isProposal("B"));
    EXPECT_EQ(ledger.lastDismissal, now);  // a withdrawal is no dismissal
}

TEST(ReclaimHandOffCooldownStore, DismissalSurvivesARestart) {
    // Set up before the defaults are first used, because the defaults file is read back from under
    // this folder further down.
    TempHome home;
    const auto dismissedAt = secondsBefore(20);
    {
        // First launch: the user closes a proposal without running it.
        ReclaimHandOffCooldownStore store(UserDefaults::standard());
        ReclaimHandOffLedger ledger(store.load());
        ledger.opened("P");
        ledger.closed("P", false, dismissedAt);
        store.save(ledger.lastDismissal);
    }
    // Next launch: a new store and ledger read the dismissal back.
    ReclaimHandOffCooldownStore store(UserDefaults::standard());
    ReclaimHandOffLedger ledger(store.load());
    // Only the time of the dismissal outlives the launch; the open proposals do not.
    EXPECT_TRUE(ledger.proposals.empty());
    ASSERT_TRUE(ledger.lastDismissal);
    // Compared to the millisecond, since the time has been through a text form that need not keep
    // the clock's finer ticks.
    EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(*ledger.lastDismissal),
              std::chrono::floor<std::chrono::milliseconds>(dismissedAt));
    // 20 of the 60 seconds have passed, so 40 are left.
    EXPECT_EQ(ReclaimHandOffGate::refusal(false, false, ledger.lastDismissal, now),
              ReclaimHandOffRefusal::coolingDown(40));

    // Stored as a date object in the defaults file.
    auto file = nlohmann::json::parse(readFile(home.path() / ".config/velmora/defaults.json"));
    ASSERT_TRUE(file["velmora.handOff.lastDismissal"].is_object());
    EXPECT_TRUE(file["velmora.handOff.lastDismissal"]["date"].is_string());

    // Saving no dismissal removes the key from the file instead of writing a null.
    store.save(std::nullopt);
    EXPECT_FALSE(store.load());
    EXPECT_FALSE(nlohmann::json::parse(readFile(home.path() / ".config/velmora/defaults.json"))
                     .contains("velmora.handOff.lastDismissal"));
}

TEST(ReclaimHandOffCooldownStore, AnotherKindOfValueReadsAsNoDismissal) {
    TempHome home;
    auto defaults = UserDefaults::standard();
    ReclaimHandOffCooldownStore store(defaults);
    // A bare string is refused even when it reads like a date, and so is the plain number below:
    // the store accepts the object form checked in the test above.
    defaults.set(ReclaimHandOffCooldownStore::key, "2026-12-17T18:00:00.000Z");
    EXPECT_FALSE(store.load());
    defaults.set(ReclaimHandOffCooldownStore::key, 1800000000);
    EXPECT_FALSE(store.load());
}

TEST(ReclaimSheetAutoRun, OnlyPlansOfGonePathsRunByThemselves) {
    ReclaimPlan gone;
    // Two default entries are enough, as the rule is tested on which lists are empty and not on
    // the paths in them.
    gone.alreadyGone.resize(2);
    EXPECT_TRUE(ReclaimSheetAutoRun::clearsGonePaths(gone, false, false));
    EXPECT_FALSE(ReclaimSheetAutoRun::clearsGonePaths(gone, true, false));
    EXPECT_FALSE(ReclaimSheetAutoRun::clearsGonePaths(gone, false, true));
    // One item still to be reclaimed is enough to stop the automatic run, even beside paths that
    // are gone. An empty plan does not run either, because it has no gone path to clear.
    auto withItem = gone;
    withItem.items.resize(1);
    EXPECT_FALSE(ReclaimSheetAutoRun::clearsGonePaths(withItem, false, false));
    EXPECT_FALSE(ReclaimSheetAutoRun::clearsGonePaths(ReclaimPlan{}, false, false));
}
