// The update phase's transitions, the unattended-install and hidden-relaunch
// rules, and the update texts.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Model/L10n.hpp"
#include "Update/AppUpdateCopy.hpp"
#include "Update/AppUpdateEvent.hpp"
#include "Update/AppUpdatePhase.hpp"
#include "Update/AppUpdateSchedule.hpp"

using namespace velmora;
using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

// A fixed instant stands in for the clock, so ages at the very edge of a limit, such as 119.9 and
// 120 seconds, give the same result on every run.
const Date now = dateFromUnix(1'750'000'000, 0);

using P = AppUpdatePhase;
using E = AppUpdateEvent;

// The phases as the table's rows, each with an earlier version or message.
const std::vector<P> rows = {P::available("1.0"), P::downloading("1.0"), P::ready("1.0"), P::failed("old"),
                             P::idle(),           P::checking(),         P::upToDate()};
// The events as the table's columns; the new version is 2.0.
const std::vector<E> columns = {E::found("2.0", false), E::found("2.0", true), E::readyToInstall("2.0"),
                                E::finished("offline"), E::finished(std::nullopt), E::checkStarted(),
                                E::notFound()};

// Fractional seconds do not convert implicitly to an integer tick count, so the cast is explicit.
// It cuts off whatever is finer than one tick of Date.
Date::duration secondsD(double value) {
    return duration_cast<Date::duration>(std::chrono::duration<double>(value));
}

}  // namespace

// The rows carry 1.0 or an old message while the events carry 2.0 or offline, so a result shows
// whether the payload was replaced or kept. A ready update gives way only to another ready one. A
// finish without a message turns downloading into idle and checking into up to date, and leaves
// the other phases alone. A started check does not disturb an available, downloading or ready
// update.
TEST(AppUpdatePhase, EveryPhaseAfterEveryEvent) {
    const std::optional<P> same;  // the row's own phase, version and message kept
    const auto avail = P::available("2.0");
    const auto down = P::downloading("2.0");
    const auto ready = P::ready("2.0");
    const auto failed = P::failed("offline");
    // The table is read by index, so its rows and columns must stay in the order of the two lists
    // above. A phase or event added there needs a row or column here, or the loop reads past the
    // end.
    const std::vector<std::vector<std::optional<P>>> expected = {
        // found     found(auto) ready  finished(e) finished    checkStarted  notFound
        {avail, down, ready, failed, same, same, P::upToDate()},                    // available
        {avail, down, ready, failed, P::idle(), same, P::upToDate()},               // downloading
        {same, same, ready, same, same, same, same},                               // ready
        {avail, down, ready, failed, same, P::checking(), P::upToDate()},           // failed
        {avail, down, ready, failed, same, P::checking(), P::upToDate()},           // idle
        {avail, down, ready, failed, P::upToDate(), P::checking(), P::upToDate()},  // checking
        {avail, down, ready, failed, same, P::checking(), P::upToDate()},           // upToDate
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // An empty cell falls back to the starting phase itself. For ready 1.0 and a found
            // 2.0, the expected result is therefore still ready 1.0.
            EXPECT_EQ(rows[r].applying(columns[c]), expected[r][c].value_or(rows[r])) << "row " << r << " column " << c;
        }
    }
}

// A pending version and the need for attention go together: available, downloading and ready have
// both, the other four phases neither. A failure in particular asks for no attention.
TEST(AppUpdatePhase, PendingVersionAndAttention) {
    struct Case {
        P phase;
        std::optional<std::string> pending;
        bool ready;
        bool attention;
    };
    const Case cases[] = {
        {P::available("1.5"), "1.5", false, true}, {P::downloading("1.6"), "1.6", false, true},
        {P::ready("1.7"), "1.7", true, true},      {P::failed("x"), std::nullopt, false, false},
        {P::idle(), std::nullopt, false, false},   {P::checking(), std::nullopt, false, false},
        {P::upToDate(), std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.phase.pendingVersion(), c.pending);
        EXPECT_EQ(c.phase.isReady(), c.ready);
        EXPECT_EQ(c.phase.needsAttention(), c.attention);
    }
    // The transition table relies on equality that includes the version or message. Without it, a
    // phase that wrongly kept 1.0 would pass as the new 2.0.
    EXPECT_NE(P::failed("a"), P::failed("b"));
    EXPECT_NE(P::ready("1.0"), P::ready("1.1"));
}

TEST(AppUpdateSchedule, AnUpdateInstallsByItselfOnlyAfterTheQuietDelay) {
    // A negative argument gives a moment after now, so readyAt(-200) lies 200 seconds in the
    // future.
    const auto readyAt = [](double secondsAgo) { return std::optional<Date>(now - secondsD(secondsAgo)); };
    // The limit is inclusive: 119.9 seconds is too early and exactly 120 is enough.
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(true, readyAt(119.9), now, false, false));
    EXPECT_TRUE(AppUpdateSchedule::shouldInstallNow(true, readyAt(120), now, false, false));
    EXPECT_TRUE(AppUpdateSchedule::shouldInstallNow(true, readyAt(3600), now, false, false));
    // From here each condition is broken on its own while the wait of 3600 seconds is long enough,
    // so each one must be able to stop the install by itself.
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(true, readyAt(3600), now, true, false));
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(true, readyAt(3600), now, false, true));
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(false, readyAt(3600), now, false, false));
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(true, std::nullopt, now, false, false));
    // A ready time in the future, as after the clock was set back, gives an age of -200 seconds.
    // Taking the absolute value would make that 200 and install wrongly.
    EXPECT_FALSE(AppUpdateSchedule::shouldInstallNow(true, readyAt(-200), now, false, false));
    EXPECT_EQ(AppUpdateSchedule::quietDelay, seconds(120));
}

// The mark has to be between 0 and 300 seconds old, both included, and its build has to differ
// from the running one. A mark in the future, a missing time or a missing build each give false.
TEST(AppUpdateSchedule, AHiddenRelaunchBringsANewBuildWithinFiveMinutes) {
    const auto markedAgo = [](double secondsAgo) { return std::optional<Date>(now - secondsD(secondsAgo)); };
    const std::optional<std::string> oldBuild = "41";
    struct Case {
        std::optional<Date> markedAt;
        std::optional<std::string> markedBuild;
        bool hidden;
    };
    const Case cases[] = {
        {markedAgo(0), oldBuild, true},          {markedAgo(300), oldBuild, true},
        {markedAgo(300.5), oldBuild, false},     {markedAgo(-10), oldBuild, false},
        {markedAgo(10), std::string("42"), false},  // the same build did not change
        {std::nullopt, oldBuild, false},         {markedAgo(10), std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The running build is 42 in every row, so the marked 41 counts as a changed build and a
        // marked 42 does not.
        EXPECT_EQ(AppUpdateSchedule::isHiddenRelaunch(c.markedAt, c.markedBuild, "42", now), c.hidden);
    }
    EXPECT_EQ(AppUpdateSchedule::relaunchHiddenKey, "velmora.update.relaunchHiddenAt");
    EXPECT_EQ(AppUpdateSchedule::relaunchBuildKey, "velmora.update.relaunchHiddenBuild");
    EXPECT_EQ(AppUpdateSchedule::relaunchWindow, seconds(300));
}

// Only available, downloading and ready have a banner, and downloading has a title without an
// action. For ready the status says more than the title, so the two texts cannot be merged. The
// failure message does not reach the status, which stays general.
TEST(AppUpdateCopy, BannerAndStatusOfEveryPhase) {
    struct Case {
        P phase;
        std::optional<std::string> title;
        std::optional<std::string> shortTitle;
        std::optional<std::string> action;
        std::string status;
    };
    const Case cases[] = {
        {P::available("1.5"), "Velmora 1.5 is available", "1.5 is available", "Update", "Velmora 1.5 is available"},
        {P::downloading("1.5"), "Downloading Velmora 1.5", "Downloading 1.5", std::nullopt, "Downloading Velmora 1.5"},
        {P::ready("1.5"), "Velmora 1.5 is ready", "1.5 is ready", "Restart", "Velmora 1.5 is ready to install"},
        {P::failed("The feed could not be read"), std::nullopt, std::nullopt, std::nullopt,
         "Could not check for updates"},
        {P::idle(), std::nullopt, std::nullopt, std::nullopt, "Not checked yet"},
        {P::checking(), std::nullopt, std::nullopt, std::nullopt, "Checking for updates"},
        {P::upToDate(), std::nullopt, std::nullopt, std::nullopt, "Up to date"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppUpdateCopy::bannerTitle(c.phase, false), c.title) << c.status;
        EXPECT_EQ(AppUpdateCopy::bannerTitle(c.phase, true), c.shortTitle) << c.status;
        EXPECT_EQ(AppUpdateCopy::bannerAction(c.phase), c.action) << c.status;
        EXPECT_EQ(AppUpdateCopy::status(c.phase, true), c.status);
        // The switched-off text wins over the phase, even over a ready update or a failure.
        EXPECT_EQ(AppUpdateCopy::status(c.phase, false), "Updates are off in this build") << c.status;
    }
    // The version is inserted as given, braces and all.
    EXPECT_EQ(AppUpdateCopy::status(P::available("2.0 {beta}"), true), "Velmora 2.0 {beta} is available");
}

// Ages are cut down to whole units: 2879 minutes are 47 hours and 59 minutes and read as 47 h.
// Days take over at 48 hours, not 24, so 2880 minutes read as 2 d. Without a last check there is
// no text at all.
TEST(AppUpdateCopy, LastCheckedSpeaksTheTrayPanelsRelativeTime) {
    EXPECT_EQ(AppUpdateCopy::lastChecked(std::nullopt, now), std::nullopt);
    const std::pair<Date::duration, std::string> cases[] = {
        {seconds(59), "Checked just now"},      {-seconds(30), "Checked just now"},
        {minutes(12), "Checked 12 min ago"},    {minutes(59), "Checked 59 min ago"},
        {minutes(60), "Checked 1 h ago"},       {minutes(2879), "Checked 47 h ago"},
        {minutes(2880), "Checked 2 d ago"},     {hours(24 * 9), "Checked 9 d ago"},
    };
    // The negative age in the table becomes a time 30 seconds after now, which has to read as just
    // now and not as a negative number.
    for (const auto& [ago, text] : cases) EXPECT_EQ(AppUpdateCopy::lastChecked(now - ago, now), text);
}

TEST(AppUpdateCopy, TextsAreLocalisedWithTheVersionAsPlaceholder) {
    // The lookup key is the English text with its {} still in place, and the version goes in after
    // translation. A key holding 1.5 would never match the table.
    L10n::setLocale("de_DE", {{"Velmora {} is ready to install", "Velmora {} ist bereit zur Installation"},
                              {"Updates are off in this build", "Updates sind in diesem Build aus"}});
    L10n::setEnabled(true);
    const auto ready = AppUpdateCopy::status(P::ready("1.5"), true);
    const auto off = AppUpdateCopy::status(P::ready("1.5"), false);
    // This text is not in the table passed above, so the English original has to come back.
    const auto untranslated = AppUpdateCopy::status(P::upToDate(), true);
    std::string forced;
    {
        // The override lasts as long as this object, so the inner braces end it before the locale
        // is reset.
        L10n::ForceEnglish english;
        forced = AppUpdateCopy::status(P::ready("1.5"), true);
    }
    // The locale and the switch are shared by the whole process. All texts are collected first and
    // the settings restored before any comparison, so later tests do not see German.
    L10n::setEnabled(false);
    L10n::setLocale("en_US_POSIX");
    EXPECT_EQ(ready, "Velmora 1.5 ist bereit zur Installation");
    EXPECT_EQ(off, "Updates sind in diesem Build aus");
    EXPECT_EQ(untranslated, "Up to date");
    EXPECT_EQ(forced, "Velmora 1.5 is ready to install");
}
