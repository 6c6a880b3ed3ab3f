/*
 * Checks how disk-watch settings are read from the defaults file, brought into range, migrated
 * from the legacy floor keys and saved again. Values go in through UserDefaults, come out through
 * load or migrateLegacyFloor, and are compared in bytes; the saved file is also read by the
 * external jq program, so the stored text is checked apart from the class's own reader. Each test
 * works in its own temporary folder, so no stored key passes from one test to another. The growth
 * limit is kept to steps of 5 GB, while the floor keeps fractions of a gigabyte unless a snap or
 * nudge helper is called.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "Platform/SystemLog.hpp"
#include "RenameWatch.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// Decimal gigabyte: the stored figure 47.3 reads as 47,300,000,000 bytes.
constexpr std::int64_t gigabyte = DiskWatchSettings::gigabyte;
using Keys = DiskWatchSettings::Keys;

// Keeps only the message text, so a test can count how many lines a failed save logs.
class CapturedLog : public SystemLog {
public:
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
    std::vector<std::string> lines;
};

// The member order matters: dir is built before defaults, whose path lies inside it, and is
// destroyed after it.
struct Defaults {
    TempDir dir;
    UserDefaults defaults{dir / "velmora/defaults.json"};

    // Runs the filter on the file on disk with compact output. The result keeps jq's trailing
    // newline, which is why the expected texts end in one.
    std::string jq(const std::string& filter) {
        auto result = runProgram("jq", {"-c", filter, defaults.file().string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

TEST(DiskWatchSettings, StoredGrowthAndFloorFiguresReadIntoTheirRanges) {
    struct Case {
        nlohmann::json growth;
        nlohmann::json floor;
        std::int64_t expectedGrowth;
        std::int64_t expectedFloor;
    };
    // Growth is rounded to the nearest 5 GB with halves going up, then held to 5 to 500 GB: 32.4
    // gives 30 and 32.5 gives 35. The floor is held to 0 to 1000 GB without rounding. The 1e300
    // rows would not fit in 64 bits as bytes, so the range has to be applied before the conversion
    // to an integer.
    const Case cases[] = {
        {32.4, 47.3, 30 * gigabyte, 47'300'000'000},
        {32.5, 20, 35 * gigabyte, 20 * gigabyte},
        {0, 0, 5 * gigabyte, 0},
        {1000, 1000, 500 * gigabyte, 1000 * gigabyte},
        {1e12, 1e12, 500 * gigabyte, 1000 * gigabyte},
        {1e300, 1e300, 500 * gigabyte, 1000 * gigabyte},
        {-1e300, -1e300, 5 * gigabyte, 0},
        {"12.5", "7", 15 * gigabyte, 7 * gigabyte},          // texts are parsed
        {"lots", nlohmann::json::array(), 5 * gigabyte, 0},  // neither a number nor a number's text: 0
        {"nan", "nan", 30 * gigabyte, 20 * gigabyte},        // NaN counts as absent
        {true, -5, 5 * gigabyte, 0},                         // a flag reads as 1 gigabyte
    };
    for (const auto& c : cases) {
        // A new file for each row keeps the figures of the row before out of this one.
        Defaults d;
        d.defaults.set(Keys::growthThresholdGB, c.growth);
        d.defaults.set(Keys::freeFloorGB, c.floor);
        auto settings = DiskWatchSettings::load(d.defaults, std::nullopt);
        EXPECT_EQ(settings.growthThresholdBytes(), c.expectedGrowth) << c.growth.dump();
        EXPECT_EQ(settings.freeFloorBytes(), c.expectedFloor) << c.floor.dump();
    }
}

TEST(DiskWatchSettings, NothingStoredGivesTheDefaultsAndFlagsReadAsThePlatformDoes) {
    Defaults d;
    // With no legacy percent stored, passing a disk total changes nothing.
    EXPECT_EQ(DiskWatchSettings::load(d.defaults, 500 * gigabyte), DiskWatchSettings::defaults());
    EXPECT_EQ(DiskWatchSettings::defaults(), DiskWatchSettings(30 * gigabyte, 20 * gigabyte, false, false));
    // Flags accept text and numbers as well as booleans: "YES" and 2 read as true, "no" as false.
    d.defaults.set(Keys::backgroundEnabled, "YES");
    d.defaults.set(Keys::notificationsEnabled, 2);
    auto settings = DiskWatchSettings::load(d.defaults, std::nullopt);
    EXPECT_TRUE(settings.backgroundEnabled());
    EXPECT_TRUE(settings.notificationsEnabled());
    d.defaults.set(Keys::notificationsEnabled, "no");
    EXPECT_FALSE(DiskWatchSettings::load(d.defaults, std::nullopt).notificationsEnabled());
}

TEST(DiskWatchSettings, TheLegacyPercentMigratesOnceIntoTheFloor) {
    Defaults d;
    d.defaults.set(Keys::lowFreePercent, 15);
    // 15 percent of a 500 GB disk is 75 GB, which is stored under the floor key in gigabytes.
    EXPECT_TRUE(DiskWatchSettings::migrateLegacyFloor(d.defaults, 500 * gigabyte));
    EXPECT_EQ(d.jq(".\"velmora.watch.freeFloorGB\""), "75\n");
    EXPECT_EQ(d.jq("[has(\"velmora.watch.lowFreePercent\"), has(\"velmora.watch.lowFreeGB\")]"),
              "[false,false]\n");
    EXPECT_EQ(DiskWatchSettings::load(d.defaults, 500 * gigabyte).freeFloorBytes(), 75 * gigabyte);
    EXPECT_FALSE(DiskWatchSettings::hasLegacyFloor(d.defaults));
    // The first call removed the legacy keys, so a second finds nothing to migrate and returns
    // false.
    EXPECT_FALSE(DiskWatchSettings::migrateLegacyFloor(d.defaults, 500 * gigabyte));
}

TEST(DiskWatchSettings, LegacyFloors) {
    // 150 percent of 2000 GB lies far above the top of the floor's range, so the result is 1000
    // GB.
    EXPECT_EQ(DiskWatchSettings::migratedFloorBytes(150, 20 * gigabyte, 2000 * gigabyte), 1000 * gigabyte);
    // The larger candidate wins: 10 percent of 500 GB is 50 GB, against 30 GB stored directly.
    EXPECT_EQ(DiskWatchSettings::migratedFloorBytes(10, 30 * gigabyte, 500 * gigabyte), 50 * gigabyte);
    // Without a total the percent cannot count. One byte over 20 GB rounds up to 21, so a migrated
    // floor is not lower than the old one.
    EXPECT_EQ(DiskWatchSettings::migratedFloorBytes(10, 20'000'000'001, std::nullopt), 21 * gigabyte);
    // NaN and a negative figure each count as nothing, which leaves the floor off.
    EXPECT_EQ(DiskWatchSettings::migratedFloorBytes(std::nan(""), -1, 500 * gigabyte), 0);
    // The largest possible total must not overflow while the percentage is worked out.
    EXPECT_EQ(DiskWatchSettings::migratedFloorBytes(100, 0, INT64_MAX), 1000 * gigabyte);

    {  // No total: no migration, and loading counts only the legacy gigabytes.
        Defaults d;
        d.defaults.set(Keys::lowFreePercent, 50);
        d.defaults.set(Keys::lowFreeGB, 33.5);
        EXPECT_FALSE(DiskWatchSettings::migrateLegacyFloor(d.defaults, 0));
        // 33.5 rounds up to 34 GB. Once a total is known, 50 percent of 500 GB gives 250 GB and
        // wins.
        EXPECT_EQ(DiskWatchSettings::load(d.defaults, std::nullopt).freeFloorBytes(), 34 * gigabyte);
        EXPECT_EQ(DiskWatchSettings::load(d.defaults, 500 * gigabyte).freeFloorBytes(), 250 * gigabyte);
    }
    {  // The floor key wins and the legacy keys stay.
        Defaults d;
        d.defaults.set(Keys::lowFreeGB, 80);
        d.defaults.set(Keys::freeFloorGB, 12);
        EXPECT_FALSE(DiskWatchSettings::migrateLegacyFloor(d.defaults, 500 * gigabyte));
        EXPECT_EQ(DiskWatchSettings::load(d.defaults, 500 * gigabyte).freeFloorBytes(), 12 * gigabyte);
        EXPECT_TRUE(d.defaults.contains(Keys::lowFreeGB));
    }
    {  // Huge legacy figures are clamped before they become bytes.
        Defaults d;
        d.defaults.set(Keys::lowFreeGB, 1e300);
        // The negative percent adds nothing, so the result comes from the gigabyte figure, cut to
        // 1000 GB.
        d.defaults.set(Keys::lowFreePercent, -1e300);
        EXPECT_EQ(DiskWatchSettings::legacyFloor(d.defaults, 500 * gigabyte), 1000 * gigabyte);
    }
}

TEST(DiskWatchSettings, SaveWritesGigabytesAndAFailureIsLoggedOnce) {
    Defaults d;
    // The growth limit is already rounded to 35 GB on construction, so the settings loaded back
    // equal this object; the floor stays at 47.3.
    DiskWatchSettings settings(32'500'000'000, 47'300'000'000, true, false);
    settings.save(d.defaults);
    EXPECT_EQ(d.jq("[.\"velmora.watch.growthThresholdGB\", .\"velmora.watch.freeFloorGB\", "
                   ".\"velmora.watch.backgroundEnabled\", .\"velmora.watch.notificationsEnabled\"]"),
              "[35,47.3,true,false]\n");
    EXPECT_EQ(DiskWatchSettings::load(d.defaults, std::nullopt), settings);

    TempDir dir;
    // A plain file in the place of the parent folder makes the save fail without depending on file
    // permissions.
    writeFile(dir / "velmora", "a plain file where the folder should be");
    UserDefaults blocked(dir / "velmora/defaults.json");
    auto log = std::make_shared<CapturedLog>();
    Logger logger("test", "core.index", log);
    settings.setFreeFloorBytes(5 * gigabyte);
    settings.save(blocked, logger);
    EXPECT_EQ(log->lines.size(), 1u);
    // A failed save does not undo the value held in memory.
    EXPECT_EQ(settings.freeFloorBytes(), 5 * gigabyte);
    EXPECT_EQ(readFile(dir / "velmora"), "a plain file where the folder should be");
}

// The four keys are saved as one change, and the other settings stay; a
// settings file that cannot be read is left as it is.
TEST(DiskWatchSettings, SaveIsOneChangeThatKeepsTheOtherKeys) {
    Defaults d;
    d.defaults.set("velmora.other", "kept");
    // Counts renames onto the settings file. Four keys written one by one would show up as more
    // than one.
    RenameWatch writes(d.defaults.file().parent_path(), "defaults.json");
    ASSERT_TRUE(writes.watching());
    DiskWatchSettings(40 * gigabyte, 25 * gigabyte, false, true).save(d.defaults);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(d.jq(".\"velmora.other\""), "\"kept\"\n");

    // Replacing a file that cannot be parsed would lose the keys of other settings, so the save
    // must log one line and leave the text alone.
    writeFile(d.defaults.file(), "{ not json");
    auto log = std::make_shared<CapturedLog>();
    DiskWatchSettings(40 * gigabyte, 30 * gigabyte, false, true)
        .save(d.defaults, Logger("test", "core.index", log));
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(readFile(d.defaults.file()), "{ not json");
}

TEST(DiskWatchSettings, AssignmentClampsAndTheControlsSnapAndStep) {
    DiskWatchSettings settings;
    // The setter rounds to the nearest 5 GB: 7.4 goes down to 5 and 7.5 goes up to 10.
    settings.setGrowthThresholdBytes(7'400'000'000);
    EXPECT_EQ(settings.growthThresholdBytes(), 5 * gigabyte);
    settings.setGrowthThresholdBytes(7'500'000'000);
    EXPECT_EQ(settings.growthThresholdBytes(), 10 * gigabyte);
    // A negative floor becomes 0, which means off: no limit is reported, and even 0 bytes free is
    // not below it.
    settings.setLowFreeBytes(-1);
    EXPECT_EQ(settings.freeFloorBytes(), 0);
    EXPECT_FALSE(settings.lowFreeEnabled());
    EXPECT_FALSE(settings.isBelowFloor(0));
    EXPECT_FALSE(settings.lowFreeLimit());
    settings.setFreeFloorBytes(47'300'000'000);
    EXPECT_EQ(settings.freeFloorBytes(), 47'300'000'000);  // never snapped by assignment
    // The comparison is strict, so free space equal to the floor raises no alert and one byte less
    // does.
    EXPECT_FALSE(settings.isBelowFloor(47'300'000'000));
    EXPECT_TRUE(settings.isBelowFloor(47'299'999'999));
    EXPECT_EQ(settings.lowFreeLimit(), LowFreeLimit::ofBytes(47'300'000'000));

    // The steps widen with size: 5 GB up to 50, 10 GB up to 200 and 50 GB above. So 47 goes to 45,
    // 52 to 50 and 210 to 200, while the tie at 195 goes up to 200.
    const std::pair<double, double> snaps[] = {{2.4, 0},   {3, 5},     {47, 45}, {52, 50},
                                               {195, 200}, {210, 200}, {-3, 0},  {2000, 1000}};
    for (auto [from, to] : snaps)
        EXPECT_EQ(DiskWatchSettings::snapFloor(from * gigabyte), to * gigabyte) << from;
    struct Nudge {
        double from;
        bool up;
        double to;
    };
    // On a boundary the direction picks the step: from 50, up adds 10 and down takes 5; from 200,
    // up adds 50 and down takes 10. The ends of the range stay put.
    const Nudge nudges[] = {{45, true, 50},   {50, true, 60},     {50, false, 45},
                            {200, true, 250}, {200, false, 190},  {5, false, 0},
                            {0, true, 5},     {1000, true, 1000}, {0, false, 0}};
    for (auto n : nudges)
        EXPECT_EQ(DiskWatchSettings::nudgeFloor(n.from * gigabyte, n.up), n.to * gigabyte) << n.from;
    EXPECT_EQ(DiskWatchSettings::nudgeGrowth(5 * gigabyte, false), 5 * gigabyte);
    EXPECT_EQ(DiskWatchSettings::nudgeGrowth(500 * gigabyte, true), 500 * gigabyte);
    // A limit between two steps lands on a multiple of 5, not on 37.
    EXPECT_EQ(DiskWatchSettings::nudgeGrowth(32 * gigabyte, true), 35 * gigabyte);
}

}  // namespace

namespace {

TEST(DiskWatchSettings, TravelsAsJSONAndReadsStoredNumbersUnclamped) {
    DiskWatchSettings settings(35 * gigabyte, 47'300'000'000, true, false);
    EXPECT_EQ(DiskWatchSettings::fromJSON(settings.toJSON()), settings);
    // fromJSON keeps the figures as given, unlike load and the setters, so 7 bytes and -1 come
    // back unchanged.
    auto odd = DiskWatchSettings::fromJSON(nlohmann::json{{"growthThresholdBytes", 7},
                                                          {"freeFloorBytes", -1},
                                                          {"backgroundEnabled", false},
                                                          {"notificationsEnabled", true}});
    EXPECT_EQ(odd.growthThresholdBytes(), 7);
    EXPECT_EQ(odd.freeFloorBytes(), -1);
}

}  // namespace
