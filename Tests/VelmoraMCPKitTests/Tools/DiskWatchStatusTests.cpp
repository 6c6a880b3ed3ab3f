// disk_watch_status and the disk-watch resource over samples, events and
// watch rules written by the core stores, with the desktop application's
// settings read from a real user-defaults file or an injected store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/WatchRuleSettings.hpp"
#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "Tools/DiskWatchStatusTool.hpp"
#include "Tools/GrowthTools.hpp"

namespace velmora {
namespace {

using test::GB;

// Ages and windows in the expected values are counted back from this instant, so it has to equal
// the clock the tools are given: a sample at now - 125 must come out as 23:57:55 on 4 March.
constexpr long long now = 1772668800;  // the fixture's clock: 2026-03-05T00:00:00Z

// Pins the time zone and the configuration variable for as long as one test case runs. Both
// members are destroyed before the base, so they are released while the temporary home folder
// still exists.
struct WatchFixture : test::ToolFixture {
    // With XDG_CONFIG_HOME set in the developer's shell, the settings lookup could leave the
    // temporary home, and the path built by defaultsFile() would no longer be the one that is
    // read.
    WatchFixture() { unsetConfig.emplace("XDG_CONFIG_HOME", std::nullopt); }

    // The user-defaults file the servers read: ~/.config/velmora/defaults.json.
    std::filesystem::path defaultsFile() const { return homeFolder.path() / ".config" / "velmora" / "defaults.json"; }
    // The folder is created first because an ofstream does not create missing directories. The
    // stream is a temporary, so the text is flushed and the file closed before the call returns;
    // an existing file is truncated.
    void writeDefaults(const std::string& text) {
        std::filesystem::create_directories(defaultsFile().parent_path());
        std::ofstream(defaultsFile()) << text;
    }

    // Dates are printed in the local zone with its offset, so the expected strings ending in Z
    // hold only under UTC.
    test::ScopedTimeZone zone{"UTC"};
    std::optional<test::ScopedEnv> unsetConfig;
};

// Unknown values are null while lists and counts are empty or zero, so a client can tell "not
// measured" from "measured, nothing there".
TEST(DiskWatchStatus, WithoutSamplesItSaysHowTheyAreRecorded) {
    WatchFixture f;
    const JSONValue p = test::payloadOf(f, "disk_watch_status");
    EXPECT_EQ(p["sampled"], false);
    EXPECT_EQ(p["latest"], nullptr);
    EXPECT_EQ(p["change_24h"], nullptr);
    EXPECT_EQ(p["open_events"], JSONValue::array());
    EXPECT_EQ(p["open_event_count"], 0);
    EXPECT_EQ(p["forecast"], nullptr);
    EXPECT_EQ(p["rules"], JSONValue::array());
    EXPECT_EQ(p["note"],
              "No disk watch samples yet. The Velmora app records used and free space while it is open (or in the "
              "background when Watch in the background is on). Velmora never deletes from MCP. To plan a reclaim, "
              "call preview_reclaim with the selectors shown on reclaimable rows; the user reclaims from the Velmora "
              "app.");
    EXPECT_EQ(p["summary"], "Disk watch: no samples yet\nTurn on Disk watch in the Velmora app.");
}

// The newest sample decides which volume is reported. The day is then the 24 hours that end at
// that sample, not at the clock, and samples and events of another volume must stay out of it.
TEST(DiskWatchStatus, ReportsTheNewestSamplesVolumeItsDayAndItsOpenEvents) {
    WatchFixture f;
    auto& w = f.writer();
    const auto latestAt = test::dateAt(now - 125);
    // At 25 hours this sample lies one hour outside the window. Were it taken as the start, the
    // change would read 53 GB instead of 3 GB.
    test::storeSample(w, latestAt - std::chrono::hours(25), 50 * GB);  // before the day: not the first
    // This is the oldest sample inside the window, so the change runs from here: 103 GB - 100 GB =
    // 3 GB over 1410 minutes. The 101 GB sample after it must not be picked as the start.
    test::storeSample(w, latestAt - std::chrono::minutes(1410), 100 * GB);  // 23.5 h before the newest
    test::storeSample(w, latestAt - std::chrono::hours(3), 101 * GB);
    const auto latest = test::storeSample(w, latestAt, 103 * GB);
    // One hour older than the newest sample, so VOLUME-A stays the reported volume. The event
    // added for VOLUME-B is as recent as can be and would raise the count to 13 if events were not
    // limited to the volume.
    const auto other = test::storeSample(w, latestAt - std::chrono::hours(1), 10 * GB, 100 * GB, "VOLUME-B");
    test::insertOpenEvent(w, WatchEventKind::growth, latestAt, *other.id, *other.id, "VOLUME-B");
    std::vector<std::int64_t> ids;
    // Events open from 12 hours to 1 hour before the newest sample, oldest first, so ids is in
    // time order. Odd indexes are low-free events.
    for (int i = 0; i < 12; ++i) {
        ids.push_back(test::insertOpenEvent(w, i % 2 ? WatchEventKind::lowFree : WatchEventKind::growth,
                                            latestAt - std::chrono::hours(12 - i), *latest.id, *latest.id));
    }

    const JSONValue p = test::payloadOf(f, "disk_watch_status");
    EXPECT_EQ(p["sampled"], true);
    // The age is 125 s / 60 = 2.08, rounded to 2.1. Free is 500 - 103 = 397 GB, and 397 / 500
    // gives 79.4 percent.
    EXPECT_EQ(p["latest"], (JSONValue{{"taken_at", "2026-03-04T23:57:55Z"},
                                      {"age_minutes", 2.1},
                                      {"volume_uuid", "VOLUME-A"},
                                      {"source", "timer"},
                                      {"total", {{"bytes", 500 * GB}, {"human", "500.00 GB"}}},
                                      {"used", {{"bytes", 103 * GB}, {"human", "103.00 GB"}}},
                                      {"free", {{"bytes", 397 * GB}, {"human", "397.00 GB"}}},
                                      {"purgeable_estimate", {{"bytes", 0}, {"human", "0 B"}}},
                                      {"free_percent", 79.4}}));
    EXPECT_EQ(p["change_24h"], (JSONValue{{"used_change", {{"bytes", 3 * GB}, {"human", "3.00 GB"}}},
                                          {"free_change", {{"bytes", -3 * GB}, {"human", "-3.00 GB"}}},
                                          {"since", "2026-03-04T00:27:55Z"},
                                          {"span_hours", 23.5},
                                          {"span_minutes", 1410}}));
    // The count covers all twelve open events although the list below stops at ten.
    EXPECT_EQ(p["open_event_count"], 12);
    ASSERT_EQ(p["open_events"].size(), 10u);
    // The ten newest are kept but listed oldest first, so the list starts at ids[2] and ends at
    // ids[11]. Entry 1 is therefore ids[3], an odd one, which makes it lowFree.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(p["open_events"][i]["id"], ids[i + 2]);
    EXPECT_EQ(p["open_events"][1]["kind"], "lowFree");
    EXPECT_TRUE(p["note"].get<std::string>().starts_with(
        "Used and free are df's figures at the sample's taken_at, not a reading now; blocks reserved for the "
        "administrator are neither, and nothing is purgeable."));
    // Only the text before the first code fence is compared. If there were no fence, find would
    // return npos and substr would keep the whole summary.
    EXPECT_EQ(p["summary"].get<std::string>().substr(0, p["summary"].get<std::string>().find("\n```")),
              "Free: 397.0 GB of 500.0 GB (79%)\n"
              "Used space, 24 h ending 2 min ago: +3.00 GB\n"
              "12 open events; call explain_growth for the reason \u00b7 sampled 2 min ago");
}

// A sample that keeps df's used figure gives df's used share: 300 GB used
// and 100 GB available of 500 GB (the rest reserved) is 75 % used; the free
// share is of the total it is named with (20 %), and the reserve is said.
TEST(DiskWatchStatus, TheUsedShareIsDfsAndTheFreeShareIsOfTheTotal) {
    // The two shares have different bases: used is 300 / (300 + 100) = 75 percent, free is 100 /
    // 500 = 20 percent. They add up to 95, and the missing part is the reserve of 500 - 300 - 100
    // = 100 GB.
    VolumeSample sample;
    sample.volumeUUID = "V";
    sample.totalBytes = 500'000'000'000;
    sample.availableImportant = 100'000'000'000;
    sample.availableRaw = 100'000'000'000;
    sample.usedBytes = 300'000'000'000;
    // The sample's own time is passed as the clock, so the age is zero and has no part in what is
    // checked.
    const auto json = DiskWatchStatusTool::sampleJSON(sample, std::chrono::system_clock::time_point(
                                                                  sample.takenAt.time_since_epoch()));
    EXPECT_EQ(json["used_percent"], 75);
    EXPECT_EQ(json["free_percent"], 20.0);
    EXPECT_EQ(json["reserved"]["bytes"], 100 * GB);
    // Without df's figure too.
    sample.usedBytes.reset();
    // The free share needs only the available and total figures, so it stays at 20 percent. The
    // default clock is the epoch, which is harmless here because the age is not looked at.
    EXPECT_EQ(DiskWatchStatusTool::sampleJSON(sample, {})["free_percent"], 20.0);
}

// The change names the span its two samples cover, to the minute, and ends
// at the newest sample: "last" only while that sample is fresh.
TEST(DiskWatchStatus, TheChangeNamesTheSpanItsSamplesCover) {
    // Both cases cover the same span and differ only in how old the newest sample is, which
    // isolates the choice between "last 9 min" and "9 min ending 10 min ago".
    const struct {
        const char* name;
        long long newestAgo;
        const char* line;
    } rows[] = {
        {"fresh", 20, "Used space, last 9 min: +1.20 GB"},
        {"ten minutes old", 600, "Used space, 9 min ending 10 min ago: +1.20 GB"},
    };
    for (const auto& row : rows) {
        WatchFixture f;
        const auto newest = test::dateAt(now - row.newestAgo);
        // 524 seconds are 8.73 minutes. The expected 9 shows that the span is rounded to the
        // nearest minute, as cutting it off would give 8.
        test::storeSample(f.writer(), newest - std::chrono::seconds(524), 100 * GB);
        test::storeSample(f.writer(), newest, 101'200'000'000);
        const JSONValue p = test::payloadOf(f, "disk_watch_status");
        EXPECT_EQ(p["change_24h"].value("span_minutes", JSONValue()), 9) << row.name;
        // The line is searched with a newline on each side, so it has to stand whole in the
        // summary and cannot match as part of a longer line.
        EXPECT_NE(p["summary"].get<std::string>().find(std::string("\n") + row.line + "\n"),
                  std::string::npos)
            << row.name << ": " << p["summary"].get<std::string>();
    }
}

TEST(DiskWatchStatus, OneSampleInTheDayGivesNoChange) {
    WatchFixture f;
    // The first sample is 90 hours before the clock and so far outside the day that ends at the
    // second one. A window with a single sample has nothing to compare with, and the change is
    // null rather than 0.
    test::storeSample(f.writer(), test::dateAt(now - 90 * 3600), 100 * GB);
    // A sample from the future would have an age of -1.5 minutes; it is reported as 0.0 instead of
    // a negative number.
    test::storeSample(f.writer(), test::dateAt(now + 90), 100 * GB);  // 90 s ahead of the clock
    const JSONValue p = test::payloadOf(f, "disk_watch_status");
    EXPECT_EQ(p["change_24h"], nullptr);
    EXPECT_EQ(p["latest"]["age_minutes"], 0.0);
}

// The limit is inclusive: Docker's two cache rows add up to 15 + 5 = 20 GB, exactly its rule, and
// that already counts as over.
TEST(DiskWatchStatus, RulesCarryTheirNewestReadingAndAReadingAtTheLimitIsOver) {
    WatchFixture f;
    const UserDefaults defaults(f.dir / "app-defaults.json");
    WatchRuleSettings({WatchRule("Docker", 20 * GB), WatchRule("Ollama", 5 * GB)}).save(defaults);
    // The store is handed to the context after the rules are saved, and the tool then reads the
    // rules from it and not from the file in the home folder.
    f.context.setWatchDefaults(defaults);
    test::completeScan(f, "SCAN", {{f.home() + "/a", 10}});
    // The two rows differ in safety, "confirm" and "destructive", and both are counted: a rule
    // measures what a group holds, not what could be reclaimed from it.
    DevCacheStore::write(f.writer(), test::cacheRow("SCAN", "Docker", "docker://images", 15 * GB, "confirm"));
    DevCacheStore::write(f.writer(), test::cacheRow("SCAN", "Docker", "docker://volumes", 5 * GB, "destructive"));

    const JSONValue p = test::payloadOf(f, "disk_watch_status");
    ASSERT_EQ(p["rules"].size(), 2u);
    // A scan newer than any stored reading measures every rule, 0 for a group it holds nothing of.
    EXPECT_EQ(p["rules"][0], (JSONValue{{"source", "Docker"},
                                        {"name", WatchRuleSettings::displayName("Docker")},
                                        {"limit", {{"bytes", 20 * GB}, {"human", "20.00 GB"}}},
                                        {"current", {{"bytes", 20 * GB}, {"human", "20.00 GB"}}},
                                        {"over", true},
                                        {"measured_at", "2026-03-04T04:55:00Z"},
                                        {"measured_by", "scan"}}));
    // Ollama has no cache row in the scan, so its reading is a measured 0 and not null.
    EXPECT_EQ(p["rules"][1]["current"]["bytes"], 0);
    EXPECT_EQ(p["rules"][1]["over"], false);
    EXPECT_EQ(p["settings_source"], "app_settings");
    // Without a change of the day the rule stands on a line of its own.
    EXPECT_EQ(p["summary"].get<std::string>().find("\n" + WatchRuleSettings::displayName("Docker") +
                                                    " over its 20 GB rule\nNo open events \u00b7 sampled 1 min ago"),
              std::string::npos);
    // One sample gives the summary a sampling time but still no change of the day, so the rule
    // line can now appear directly before the line on open events.
    test::storeSample(f.writer(), test::dateAt(now - 60), 100 * GB);
    const std::string summary = test::payloadOf(f, "disk_watch_status")["summary"];
    EXPECT_NE(summary.find("\n" + WatchRuleSettings::displayName("Docker") +
                           " over its 20 GB rule\nNo open events \u00b7 sampled 1 min ago"),
              std::string::npos)
        << summary;
}

// With neither a scan nor a stored reading the current size is unknown, so it is null and the rule
// is not over. The limit is still reported, since it comes from the settings alone.
TEST(DiskWatchStatus, ARuleWithoutAnyReadingHasNone) {
    WatchFixture f;
    const UserDefaults defaults(f.dir / "app-defaults.json");
    WatchRuleSettings({WatchRule("Ollama", 5 * GB)}).save(defaults);
    f.context.setWatchDefaults(defaults);
    const JSONValue rule = test::payloadOf(f, "disk_watch_status")["rules"][0];
    EXPECT_EQ(rule["current"], nullptr);
    EXPECT_EQ(rule["measured_at"], nullptr);
    EXPECT_EQ(rule["measured_by"], nullptr);
    EXPECT_EQ(rule["over"], false);
    EXPECT_EQ(rule["limit"]["bytes"], 5 * GB);
}

// The application's settings as the stand-alone server finds them in the user-defaults file.
TEST(DiskWatchStatus, SettingsComeFromTheUserDefaultsFileAndAreNeverWritten) {
    const std::string unknownNote =
        "The Velmora app's settings could not be read from this process, so thresholds and watch mode are unknown. "
        "Open Settings > Disk watch in the app to see them.";
    {
        // Each case has a fixture of its own in its own scope, so no settings file is carried from
        // one case into the next.
        WatchFixture f;  // no file, no folder
        const JSONValue p = test::payloadOf(f, "disk_watch_status");
        EXPECT_EQ(p["settings_source"], "defaults");
        EXPECT_EQ(p["watch_mode"], "while_app_open");
        EXPECT_EQ(p["notifications_enabled"], false);
        EXPECT_EQ(p["thresholds"], (JSONValue{{"growth_24h", {{"bytes", 30 * GB}, {"human", "30.00 GB"}}},
                                              {"free_floor", {{"bytes", 20 * GB}, {"human", "20.00 GB"}}},
                                              {"low_free_limit", {{"bytes", 20 * GB}, {"human", "20.00 GB"}}}}));
        EXPECT_EQ(p["settings_note"], "No Disk watch settings are stored yet, so these are the built-in defaults.");
        // Reading must not leave traces: a lookup that created the missing settings folder would
        // fail here.
        EXPECT_FALSE(std::filesystem::exists(f.defaultsFile().parent_path()));
    }
    {
        WatchFixture f;
        // The values cover three conversions: 50 is a number of gigabytes, the string "YES" counts
        // as true, and a floor of 0 switches the low-space check off, so both free_floor and
        // low_free_limit become null.
        const std::string text =
            R"({"velmora.watch.growthThresholdGB": 50, "velmora.watch.freeFloorGB": 0, )"
            R"("velmora.watch.backgroundEnabled": true, "velmora.watch.notificationsEnabled": "YES"})";
        f.writeDefaults(text);
        ::chmod(f.defaultsFile().c_str(), 0600);
        // The struct keyword is required, because the function stat hides the type of the same
        // name.
        struct stat before {};
        ASSERT_EQ(::stat(f.defaultsFile().c_str(), &before), 0);
        const JSONValue p = test::payloadOf(f, "disk_watch_status");
        EXPECT_EQ(p["settings_source"], "app_settings");
        EXPECT_EQ(p["watch_mode"], "background");
        EXPECT_EQ(p["notifications_enabled"], true);
        EXPECT_EQ(p["thresholds"]["growth_24h"]["bytes"], 50 * GB);
        EXPECT_EQ(p["thresholds"]["free_floor"], nullptr);
        EXPECT_EQ(p["thresholds"]["low_free_limit"], nullptr);
        EXPECT_FALSE(p.contains("settings_note"));
        struct stat after {};
        ASSERT_EQ(::stat(f.defaultsFile().c_str(), &after), 0);
        // A rewrite in place would change the modification time, and a replacement by rename would
        // change the inode. Together with the comparison of the text below, either kind of write
        // is noticed.
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ino, before.st_ino);
        std::ifstream in(f.defaultsFile());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

        // A store in the context wins over the file.
        const UserDefaults injected(f.dir / "injected.json");
        f.context.setWatchDefaults(injected);
        EXPECT_EQ(test::payloadOf(f, "disk_watch_status")["settings_source"], "defaults");
        injected.set(DiskWatchSettings::Keys::backgroundEnabled, true);
        EXPECT_EQ(test::payloadOf(f, "disk_watch_status")["settings_source"], "app_settings");
    }
    // A settings file that exists but cannot be used is "unknown", never "defaults". The cases
    // include a JSON object cut off in the middle, an array at the top level and a directory in
    // the file's place.
    for (const char* broken : {"{\"velmora.watch.growthThresholdGB\": ", "[1, 2]", "", "folder"}) {
        WatchFixture f;
        // The conversion to std::string makes this a comparison of text; comparing the two char
        // pointers would compare addresses.
        if (std::string(broken) == "folder") {
            std::filesystem::create_directories(f.defaultsFile());
        } else {
            f.writeDefaults(broken);
        }
        const JSONValue p = test::payloadOf(f, "disk_watch_status");
        EXPECT_EQ(p["settings_source"], "unknown") << broken;
        EXPECT_EQ(p["watch_mode"], "unknown");
        EXPECT_EQ(p["thresholds"], nullptr);
        // The notification setting is left out altogether when unknown, whereas the thresholds
        // stay in the payload as null.
        EXPECT_FALSE(p.contains("notifications_enabled"));
        EXPECT_EQ(p["settings_note"], unknownNote);
        EXPECT_EQ(p["rules"], JSONValue::array());
    }
}

TEST(DiskWatchResource, ThinsTheLastThirtyDaysOfTheNewestVolume) {
    WatchFixture f;
    auto& w = f.writer();
    // One sample an hour for 40 days up to two hours ago: 719 of them in the last 30 days.
    for (int h = 0; h < 40 * 24; ++h) {
        test::storeSample(w, test::dateAt(now - 7200 - (40 * 24 - 1 - h) * 3600LL), (100 + h / 24) * GB);
    }
    const auto last = test::storeSample(w, test::dateAt(now - 60), 150 * GB);
    // Older than the newest sample and on another volume, so it must not be counted; otherwise
    // sample_count would be 721.
    test::storeSample(w, test::dateAt(now - 7200), 1 * GB, 10 * GB, "VOLUME-B");
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 12; ++i) {
        ids.push_back(test::openEvent(w, i % 2 ? WatchEventKind::lowFree : WatchEventKind::growth,
                                      test::dateAt(now - (20 - i) * 86400LL), last, last, 31 * GB, 30 * GB));
    }

    const JSONValue r = GrowthTools::watchResource(f.context, test::fixedNow());
    EXPECT_EQ(r["columns"], JSON::strings({"taken_at_epoch", "used_bytes", "free_bytes"}));
    // 719 hourly samples and the one from a minute ago. The count is taken before thinning, which
    // leaves 240 of them.
    EXPECT_EQ(r["sample_count"], 720);
    ASSERT_EQ(r["samples"].size(), 240u);
    // Each sample is an array in the order given by columns. This one lies exactly 30 days back,
    // so the start of the window is inclusive, and thinning has kept both the first and the last
    // sample.
    EXPECT_EQ(r["samples"][0], JSONValue::array({now - 2592000, 110 * GB, 390 * GB}));
    EXPECT_EQ(r["samples"][239], JSONValue::array({now - 60, 150 * GB, 350 * GB}));
    EXPECT_EQ(r["days"], 30);
    EXPECT_EQ(r["total"]["bytes"], 500 * GB);
    EXPECT_EQ(r["latest"]["volume_uuid"], "VOLUME-A");
    ASSERT_EQ(r["events"].size(), 10u);
    // Of twelve events, opened 20 to 9 days ago, the newest ten are kept, oldest first.
    EXPECT_EQ(r["events"][0]["id"], ids[2]);
    EXPECT_EQ(r["events"][9]["id"], ids[11]);
    EXPECT_EQ(r["note"],
              "Used and free are df's figures at each sample's time, not a reading now; blocks reserved for the "
              "administrator are neither. Samples are thinned evenly when there are many. Call disk_watch_status "
              "for thresholds.");
    EXPECT_EQ(r["scan_age"], (JSONValue{{"scan_id", nullptr}, {"scanned_at", nullptr}, {"age_hours", nullptr}}));
}

TEST(DiskWatchResource, SaysSoWithoutSamplesAndDescribesAFailureInsteadOfThrowing) {
    WatchFixture f;
    // This call has to come before the marker is written, because the index refuses to answer
    // afterwards.
    const JSONValue none = GrowthTools::watchResource(f.context, test::fixedNow());
    EXPECT_EQ(none, (JSONValue{{"message",
                                "No disk watch samples yet. Open the Velmora app and turn on Disk watch to start "
                                "recording used and free space."},
                               {"sample_count", 0},
                               {"scan_age", {{"scan_id", nullptr}, {"scanned_at", nullptr}, {"age_hours", nullptr}}}}));

    const IndexCompactionMarker marker(f.database);
    // The marker names this test process as its owner, a process that is certainly running.
    marker.write(::getpid());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        (test::fixedNow() - std::chrono::seconds(30)).time_since_epoch())
                        .count();
    // The file was just written under the machine's clock, which has nothing to do with the fixed
    // one. Both its times are set to 30 seconds before the fixed clock, split into whole seconds
    // and the remaining nanoseconds as timespec requires.
    const timespec times[2] = {{ns / 1'000'000'000, ns % 1'000'000'000}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, marker.url().c_str(), times, 0), 0);
    const JSONValue failed = GrowthTools::watchResource(f.context, test::fixedNow());
    ASSERT_TRUE(failed.contains("error")) << failed;
    EXPECT_NE(failed["error"].get<std::string>().find("compacting"), std::string::npos) << failed;
    EXPECT_EQ(failed["scan_age"]["scan_id"], nullptr);
    // The failure is returned as an object with exactly two members, the error and scan_age, so no
    // half-filled sample data comes with it.
    EXPECT_EQ(failed.size(), 2u);
}

}  // namespace
}  // namespace velmora
