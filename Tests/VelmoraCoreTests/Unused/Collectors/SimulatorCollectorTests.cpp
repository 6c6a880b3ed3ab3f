// The simulator collector through a runner that answers for the simulator
// tool's fixed path with listings written from the tool's field tables:
// runtimes that are old, unused or superseded, devices with their boot dates
// (one from a device.plist Python wrote), unreadable listings, and the rules
// of versions and labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TestSupport.hpp"
#include "Unused/Collectors/SimulatorCollector.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/UnusedFormat.hpp"
#include "Unused/UnusedRule.hpp"
#include "UnusedCollectorFixture.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace velmora {
namespace {

using K = UnusedSignalKind;
using V = UnusedVerdict;
// Seconds in a day, as a wide integer, because ago() multiplies it by a day count before building
// a duration.
constexpr long long simulatorDay = 86'400;
// The fixture's clock is fixed to this instant, so texts such as "10 days ago" come out the same
// whatever day the tests run. Dates in the cases are either absolute or counted back from here.
const UnusedDate simulatorNow = test::utcNoon(2025, 6, 1);
// These two argument lists serve twice: as the keys under which the scripted runner holds its
// answers and as the calls the collector is expected to make. A change to the collector's
// arguments has to be made here too.
const std::vector<std::string> runtimeList = {"simctl", "runtime", "list", "-j"};
const std::vector<std::string> deviceList = {"simctl", "list", "devices", "-j"};
const std::string ios = "com.apple.platform.iphonesimulator";
// Runtime identifiers tie the two listings together: a runtime carries one in "runtimeIdentifier",
// and the device listing groups its devices under the same text as a key.
const std::string ios172 = "com.apple.CoreSimulator.SimRuntime.iOS-17-2";
const std::string ios180 = "com.apple.CoreSimulator.SimRuntime.iOS-18-0";

// The part of a signal that most cases compare. Date and source are left out and checked
// separately where they matter, and the defaulted equality lets whole lists of signals be compared
// at once.
struct SimulatorShown {
    K kind;
    V verdict;
    std::string detail;
    bool strong;
    bool operator==(const SimulatorShown&) const = default;
};

// Keeps the signals in the candidate's order, so the expected lists also fix that order, and tests
// may pick one out by index, front() or back().
std::vector<SimulatorShown> simulatorShown(const UnusedCandidate& candidate) {
    std::vector<SimulatorShown> out;
    for (const auto& s : candidate.signals) out.push_back({s.kind, s.verdict, s.detail, s.isStrong});
    return out;
}

std::string iso(UnusedDate date) {
    return test::isoUTC(date);
}

// Counts back from the fixed clock and cuts a fraction of a day to whole seconds. For example,
// ago(120) is 1 February 2025 at noon UTC, since 28 + 31 + 30 + 31 days lead from there to 1 June.
UnusedDate ago(double days) {
    return simulatorNow - std::chrono::seconds(static_cast<long long>(days * simulatorDay));
}

// Builds a runtime that passes the collector's gate: deletable and with a size of 5 GB. Each test
// then states only the fields that differ.
json runtime(const std::string& identifier, const std::string& version, const std::string& runtimeId,
             json extra = json::object()) {
    json r = {{"identifier", identifier},       {"version", version},           {"platformIdentifier", ios},
              {"runtimeIdentifier", runtimeId}, {"sizeBytes", 5'000'000'000LL}, {"deletable", true}};
    // Fields in extra replace the defaults of the same name. A null replaces the value but leaves
    // the key in place, so {"deletable", nullptr} tests a null field and not an absent one.
    r.update(extra);
    return r;
}

// A non-zero status can be paired with a well-formed document, which lets a test show that the
// exit status alone makes a listing fail.
ProcessOutput output(const json& document, int status = 0) {
    return ProcessOutput{status, document.dump(), ""};
}

class SimulatorCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is made first so that its real path can be resolved. Expected paths are built
        // from the resolved form, which keeps them comparable if the temporary folder lies behind
        // a symbolic link.
        fs::create_directories(dir_ / "home");
        home_ = test::realPath(dir_ / "home");
        // The collector has to ask for exactly this path. The test without the tool gives its
        // runner another path and gets no listing.
        runner_ = std::make_shared<test::ScriptedRunner>("/usr/bin/xcrun");
        index_ = std::make_shared<test::TableIndex>();
    }

    // Sets both answers together, so a loop can call it again for each case without one left over
    // from the case before. Callers pass only the map from runtime identifier to devices; the
    // outer "devices" key is added here.
    void answer(const json& runtimes, const json& devices) {
        runner_->answers[runtimeList] = output(runtimes);
        runner_->answers[deviceList] = output(json{{"devices", devices}});
    }

    // Builds a new context on each call, but the runner and the index are shared with the fixture.
    // Answers and index entries therefore have to be set before collect() runs, not before the
    // context is made.
    UnusedContext context() const {
        UnusedContext c;
        c.scanId = "s";
        c.index = index_;
        c.env.process = runner_;
        c.env.fileSystem = std::make_shared<test::FixtureFileSystem>(home_);
        c.env.clock = std::make_shared<FixedClock>(simulatorNow);
        c.env.homeDirectory = home_.string();
        c.env.thresholds = UnusedThresholds::standard();
        return c;
    }

    UnusedCollection collect() const { return SimulatorCollector().collect(context()); }

    // Where a device is expected when the listing gives no "dataPath". The tests use it both to
    // place files and as the key of an index entry.
    fs::path deviceFolder(const std::string& udid) const {
        return home_ / "Library" / "Developer" / "CoreSimulator" / "Devices" / udid;
    }

    test::TempDir dir_;
    fs::path home_;
    std::shared_ptr<test::ScriptedRunner> runner_;
    std::shared_ptr<test::TableIndex> index_;
};

// Follows one runtime and one device from the listings to the finished candidates, including the
// action and the rule's judgement, which the later tests mostly leave alone.
TEST_F(SimulatorCollectorTest, AnOldSupersededRuntimeWithoutDevicesAndALongUnbootedDevice) {
    const fs::path device = deviceFolder("UDID-1");
    // The device listing below gives no boot date, so the "Last booted" signal has to take it from
    // this property list.
    test::writePlist(device / "device.plist", {{"UDID", "UDID-1"},
                                               {"name", "iPhone 16"},
                                               {"lastBootedAt", test::plistDate("2024-03-10T12:00:00Z")}});
    test::writeFile(device / "data" / "Library" / "state", "x");
    // The times are set after all the writing, because creating a file also touches the folder
    // that holds it. A folder with today's time could make the data look recently used.
    for (const auto& path : {device / "device.plist", device / "data" / "Library" / "state",
                             device / "data" / "Library", device / "data", device})
        test::setModified(path, test::utcNoon(2024, 3, 10));
    // RT-180 is not deletable and so becomes no candidate, yet it is what supersedes RT-172. The
    // device belongs to the 18.0 runtime, which leaves 17.2 with no devices at all.
    answer({{"one",
             runtime("RT-172", "17.2", ios172, {{"build", "21C62"}, {"lastUsedAt", "2024-04-27T12:00:00Z"}})},
            {"two", runtime("RT-180", "18.0", ios180, {{"build", "22A3351"}, {"deletable", false}})}},
           {{ios180,
             {{{"udid", "UDID-1"},
               {"name", "iPhone 16"},
               {"state", "Shutdown"},
               {"isAvailable", true},
               {"dataPath", (device / "data").string()},
               {"dataPathSize", 60'000'000}}}}});

    const auto collection = collect();
    EXPECT_TRUE(collection.notes.empty());
    // Each command runs once, the runtimes first. The order matters because a missing tool is
    // noticed on the first command and the second is then skipped.
    EXPECT_EQ(runner_->calls(), (std::vector<std::vector<std::string>>{runtimeList, deviceList}));
    ASSERT_EQ(collection.candidates.size(), 2u);

    const auto& old = collection.candidates[0];
    EXPECT_EQ(old.path, "simctl-runtime://RT-172");
    EXPECT_EQ(old.title, "iOS 17.2 (21C62)");
    EXPECT_EQ(old.allocSize, 5'000'000'000);
    EXPECT_EQ(old.kind, UnusedKind::oldSimulatorRuntime);
    // The last use lies 400 days back and counts as strong, while the case one second past 120
    // days below does not. The absence of devices stays a weak signal here.
    EXPECT_EQ(
        simulatorShown(old),
        (std::vector<SimulatorShown>{{K::simulatorRuntimeLastUsed, V::unused, "Last used Apr 2024", true},
                                     {K::simulatorRuntimeDevices, V::unused, "No devices use it", false},
                                     {K::newerVersionInstalled, V::unused, "Superseded by iOS 18.0", true}}));
    // The text shows only month and year, but the signal keeps the full instant.
    EXPECT_EQ(old.signals[0].date, test::utcNoon(2024, 4, 27));
    EXPECT_EQ(old.signals[0].source, "simctl runtime list");
    EXPECT_EQ(old.signals[1].source, "simctl list devices");
    // The command names the runtime by its "identifier" field, not by the longer
    // "runtimeIdentifier" that links it to devices.
    EXPECT_EQ(old.action, UnusedAction::shell("/usr/bin/xcrun", {"simctl", "runtime", "delete", "RT-172"}));
    EXPECT_EQ(old.safety, ReclaimSafety::confirm);
    // The rule may return nothing, so the result is asserted before it is read.
    const auto item = UnusedRule::evaluate(old);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->confidence, UnusedConfidence::high);

    const auto& phone = collection.candidates[1];
    EXPECT_EQ(phone.path, device.string());
    EXPECT_EQ(phone.title, "iPhone 16 (iOS 18.0)");
    EXPECT_EQ(phone.allocSize, 60'000'000);
    EXPECT_EQ(phone.kind, UnusedKind::oldSimulatorDevice);
    // No availability signal appears: the listing says the device is available, and its runtime is
    // listed even though it cannot be deleted.
    EXPECT_EQ(simulatorShown(phone),
              (std::vector<SimulatorShown>{
                  {K::simulatorDeviceLastUsed, V::unused, "Last booted Mar 2024", true},
                  {K::simulatorDeviceData, V::unused, "Data untouched since Mar 2024", false}}));
    EXPECT_EQ(phone.signals[0].date, test::utcNoon(2024, 3, 10));
    EXPECT_EQ(phone.action, UnusedAction::shell("/usr/bin/xcrun", {"simctl", "delete", "UDID-1"}));
    EXPECT_TRUE(UnusedRule::evaluate(phone));
}

TEST_F(SimulatorCollectorTest, RuntimeSignalsFollowUseDevicesAndSiblings) {
    // A real folder, because the install date is read from the modification time of the runtime's
    // "path".
    const fs::path installed = home_ / "Runtimes" / "iOS.simruntime";
    fs::create_directories(installed);
    // The size of 1 byte keeps these devices far below the size a device needs to become a
    // candidate, so they only influence the runtime's own signals. With no dates given they count
    // as never booted.
    const auto device = [](const std::string& udid, json extra = json::object()) {
        json d = {{"udid", udid}, {"name", "Phone " + udid}, {"dataPathSize", 1}};
        d.update(extra);
        return d;
    };
    // Each case describes one runtime, its devices and the exact signals expected in order. An
    // empty pathAge leaves the installed folder's time as it is.
    struct Case {
        const char* name;
        json fields;                    // added to the runtime under test
        json devices;                   // its devices
        std::optional<double> pathAge;  // days since its path changed
        std::vector<SimulatorShown> expected;
    };
    // The use limit is inclusive: exactly 120 days is still active, one second more is unused. A
    // date without a time is not parsed, so that runtime reads as never used although the day
    // given is recent. Without a last use, an install 10 days ago counts as activity, but one 200
    // days ago does not. Among devices, a running one outweighs every date; otherwise the latest
    // use decides, so 5 beats 300 and 200 beats 300.
    const std::vector<Case> cases = {
        {"used exactly at the limit",
         {{"lastUsedAt", iso(ago(120))}},
         json::array(),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 4 mo ago", false},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"used a second before",
         {{"lastUsedAt", iso(ago(120) - std::chrono::seconds(1))}},
         json::array(),
         {},
         {{K::simulatorRuntimeLastUsed, V::unused, "Last used " + UnusedFormat::monthYear(ago(120)), false},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"fractional seconds parse",
         {{"lastUsedAt", "2025-05-30T03:04:05.678Z"}},
         json::array(),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 2 days ago", false},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"a bare date is no date",
         {{"lastUsedAt", "2025-05-30"}},
         json::array(),
         {},
         {{K::simulatorRuntimeLastUsed, V::unused, "Never used", true},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"installed lately",
         {{"path", installed.string()}},
         json::array(),
         10.0,
         {{K::simulatorRuntimeLastUsed, V::active, "Installed 10 days ago", false},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"installed long ago",
         {{"path", installed.string()}},
         json::array(),
         200.0,
         {{K::simulatorRuntimeLastUsed, V::unused, "Never used", true},
          {K::simulatorRuntimeDevices, V::unused, "No devices use it", false}}},
        {"three devices never booted",
         {{"lastUsedAt", iso(ago(1))}},
         json::array({device("a"), device("b"), device("c")}),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 1 day ago", false},
          {K::simulatorRuntimeDevices, V::unused, "Its 3 devices were never booted", false}}},
        {"one device never booted",
         {{"lastUsedAt", iso(ago(1))}},
         json::array({device("a")}),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 1 day ago", false},
          {K::simulatorRuntimeDevices, V::unused, "Its 1 device was never booted", false}}},
        {"a booted device however old the others",
         {{"lastUsedAt", iso(ago(1))}},
         json::array({device("a", {{"lastUsedAt", iso(ago(900))}}), device("b", {{"state", "Booted"}})}),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 1 day ago", false},
          {K::simulatorRuntimeDevices, V::active, "A device on it is running", false}}},
        {"a device used lately",
         {{"lastUsedAt", iso(ago(1))}},
         json::array(
             {device("a", {{"lastUsedAt", iso(ago(5))}}), device("b", {{"lastUsedAt", iso(ago(300))}})}),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 1 day ago", false},
          {K::simulatorRuntimeDevices, V::active, "Device used 5 days ago", false}}},
        {"devices used long ago",
         {{"lastUsedAt", iso(ago(1))}},
         json::array(
             {device("a", {{"lastUsedAt", iso(ago(300))}}), device("b", {{"lastUsedAt", iso(ago(200))}})}),
         {},
         {{K::simulatorRuntimeLastUsed, V::active, "Used 1 day ago", false},
          {K::simulatorRuntimeDevices, V::unused, "No device used since " + UnusedFormat::monthYear(ago(200)),
           false}}},
    };
    for (const auto& test : cases) {
        // Two cases share this folder with different ages, so the time is set again before each
        // collection.
        if (test.pathAge) test::setModified(installed, ago(*test.pathAge));
        // A single runtime is listed, so no sibling can add a "Superseded" signal to the expected
        // lists.
        answer({{"r", runtime("RT", "17.2", ios172, test.fields)}}, {{ios172, test.devices}});
        const auto collection = collect();
        ASSERT_FALSE(collection.candidates.empty()) << test.name;
        EXPECT_EQ(simulatorShown(collection.candidates[0]), test.expected) << test.name;
    }

    // Versions compare with digit runs by value; a missing version is "?"
    // (after every digit) and a sibling without one never supersedes.
    answer({{"a", runtime("A", "17.9", ios172)},
            {"b", runtime("B", "17.10", "com.apple.CoreSimulator.SimRuntime.iOS-17-10")},
            {"c", runtime("C", "", "c", {{"version", nullptr}})},
            {"d", runtime("D", "1.0", "d", {{"platformIdentifier", "com.apple.platform.watchsimulator"}})}},
           json::object());
    // Runtime A is superseded because 9 is less than 10, although as plain text "17.9" would sort
    // after "17.10". The watchOS runtime has the lowest version but no newer sibling on its own
    // platform.
    const auto siblings = collect();
    ASSERT_EQ(siblings.candidates.size(), 4u);
    // Only titles that carry the signal enter the map, so comparing it whole also proves that the
    // other three runtimes have none. The inner list would reveal a second signal on the same
    // runtime.
    std::map<std::string, std::vector<std::string>> superseded;
    for (const auto& candidate : siblings.candidates) {
        for (const auto& s : candidate.signals) {
            if (s.kind == K::newerVersionInstalled) superseded[candidate.title].push_back(s.detail);
        }
    }
    EXPECT_EQ(superseded,
              (std::map<std::string, std::vector<std::string>>{{"iOS 17.9", {"Superseded by iOS 17.10"}}}));
    // Candidates follow the listing's keys "a" to "d", which is why the runtime with the null
    // version is at index 2.
    EXPECT_EQ(siblings.candidates[2].title, "iOS ?");
    EXPECT_EQ(siblings.candidates[2].path, "simctl-runtime://C");
    EXPECT_EQ(siblings.candidates[3].title, "watchOS 1.0");
}

TEST_F(SimulatorCollectorTest, ARuntimeOutsideTheGateStillCountsAsInstalledAndAsSibling) {
    // A null "deletable" and a size of 0 each keep a runtime from becoming a candidate, so only C
    // is offered. For devices the limit is 50,000,000 bytes: D1 and D2 meet it exactly, while D5
    // is one byte short and left out.
    answer({{"a", runtime("A", "17.2", ios172, {{"deletable", nullptr}})},
            {"b", runtime("B", "18.0", ios180, {{"sizeBytes", 0}})},
            {"c", runtime("C", "16.4", "com.apple.CoreSimulator.SimRuntime.iOS-16-4")}},
           {{ios172, {{{"udid", "D1"}, {"name", "iPhone 15"}, {"dataPathSize", 50'000'000}}}},
            {"com.apple.CoreSimulator.SimRuntime.iOS-15-0",
             {{{"udid", "D2"}, {"name", "iPhone 13"}, {"dataPathSize", 50'000'000}}}},
            {ios180,
             {{{"udid", "D3"}, {"name", "iPad"}, {"isAvailable", false}, {"dataPathSize", 70'000'000}},
              {{"udid", "D4"}, {"name", "iPad mini"}, {"dataPathSize", 0}},
              {{"udid", "D5"}, {"name", "iPad Air"}, {"dataPathSize", 49'999'999}}}}});
    // D4 reports a size of 0, so the collector falls back to the index entry for its folder.
    // Without this entry it would have no size that reaches the limit.
    index_->entries[deviceFolder("D4").string()] =
        UnusedIndexEntry{deviceFolder("D4").string(), 80'000'000, true, {}, {}};
    const auto collection = collect();
    std::vector<std::string> titles;
    for (const auto& candidate : collection.candidates) titles.push_back(candidate.title);
    // Runtimes first, then devices by runtime identifier in the decoded order.
    EXPECT_EQ(titles, (std::vector<std::string>{"iOS 16.4", "iPhone 13 (iOS 15.0)", "iPhone 15 (iOS 17.2)",
                                                "iPad (iOS 18.0)", "iPad mini (iOS 18.0)"}));
    // Both 17.2 and 18.0 are newer than 16.4, and the signal names the newest of them. It comes
    // from B, which is itself not offered.
    EXPECT_EQ(simulatorShown(collection.candidates[0]).back(),
              (SimulatorShown{K::newerVersionInstalled, V::unused, "Superseded by iOS 18.0", true}));
    const SimulatorShown missing{K::simulatorDeviceAvailability, V::unused, "Runtime not installed", true};
    // Looks for the signal at any position, since these checks are about whether it is present and
    // not about its order.
    const auto has = [](const UnusedCandidate& c, const SimulatorShown& s) {
        const auto all = simulatorShown(c);
        return std::find(all.begin(), all.end(), s) != all.end();
    };
    EXPECT_TRUE(has(collection.candidates[1], missing));   // a runtime nobody lists
    EXPECT_FALSE(has(collection.candidates[2], missing));  // listed, though not deletable
    EXPECT_TRUE(has(collection.candidates[3], missing));   // said unavailable
    // The listing gives D2 no "dataPath", so its path is built from the home folder and the udid.
    EXPECT_EQ(collection.candidates[1].path, deviceFolder("D2").string());
    EXPECT_EQ(collection.candidates[1].allocSize, 50'000'000);
    EXPECT_EQ(collection.candidates[4].allocSize, 80'000'000);  // from the index
    // A device that was never booted gives a weak signal, unlike a runtime that was never used,
    // which gives a strong one.
    EXPECT_EQ(simulatorShown(collection.candidates[4]).front(),
              (SimulatorShown{K::simulatorDeviceLastUsed, V::unused, "Never booted", false}));
}

TEST_F(SimulatorCollectorTest, UnreadableListingsBecomeNotes) {
    // No runtime listing in this test contains iOS 9.0. With a readable runtime listing, this
    // device would be reported as lacking its runtime.
    const json devices = {{"devices",
                           {{"com.apple.CoreSimulator.SimRuntime.iOS-9-0",
                             {{{"udid", "D1"}, {"name", "iPhone 6"}, {"dataPathSize", 90'000'000}}}}}}};
    // A size given as text makes the whole runtime listing unreadable; every
    // device's runtime then counts as installed.
    runner_->answers[runtimeList] =
        output({{"r", runtime("R", "17.2", ios172, {{"sizeBytes", "5000000000"}})}});
    runner_->answers[deviceList] = output(devices);
    auto collection = collect();
    EXPECT_EQ(
        collection.notes,
        (std::vector<UnusedSourceNote>{{"xcrun simctl runtime list", UnusedSourceNote::Status::failed,
                                        "Could not list simulator runtimes (Xcode may not be installed)."}}));
    ASSERT_EQ(collection.candidates.size(), 1u);
    EXPECT_EQ(collection.candidates[0].title, "iPhone 6 (iOS 9.0)");
    // One signal means that "Runtime not installed" was not added: an unreadable listing is not
    // taken as proof that a runtime is gone.
    EXPECT_EQ(simulatorShown(collection.candidates[0]).size(), 1u);

    // A device listing that fails: every runtime is used by no device.
    runner_->answers[runtimeList] =
        output({{"r", runtime("R", "17.2", ios172, {{"lastUsedAt", iso(ago(3))}})}});
    // Four ways to fail: no answer from the tool, a valid document with exit status 1, JSON of the
    // wrong shape, and a device that has nothing but a udid. Each leads to the same single note
    // and leaves the runtime in place.
    for (const auto& failing : std::vector<std::optional<ProcessOutput>>{
             std::nullopt, output(devices, 1), ProcessOutput{0, "{\"devices\": [1]}", ""},
             output({{"devices", {{"x", {{{"udid", "D"}}}}}}})}) {
        runner_->answers[deviceList] = failing;
        collection = collect();
        EXPECT_EQ(collection.notes, (std::vector<UnusedSourceNote>{{"xcrun simctl list devices",
                                                                    UnusedSourceNote::Status::failed,
                                                                    "Could not list simulator devices."}}));
        ASSERT_EQ(collection.candidates.size(), 1u);
        // Index 1 is the devices signal; index 0 holds the runtime's own last use, three days ago.
        EXPECT_EQ(simulatorShown(collection.candidates[0])[1],
                  (SimulatorShown{K::simulatorRuntimeDevices, V::unused, "No devices use it", false}));
    }

    // A runtime listing that exits non-zero: note, no runtime candidates.
    runner_->answers[runtimeList] = output({{"r", runtime("R", "17.2", ios172)}}, 72);
    runner_->answers[deviceList] = output(devices);
    collection = collect();
    ASSERT_EQ(collection.notes.size(), 1u);
    EXPECT_EQ(collection.notes[0].source, "xcrun simctl runtime list");
    // The one candidate left is the device, as the runtime in the failed listing is ignored.
    EXPECT_EQ(collection.candidates.size(), 1u);
}

TEST_F(SimulatorCollectorTest, WithoutTheToolOneNoteAndNoSecondCommand) {
    // This runner holds an answer for the right arguments but for a different tool path, so the
    // collector's fixed path finds nothing. It does not search for the tool elsewhere.
    auto elsewhere = std::make_shared<test::ScriptedRunner>("/opt/other/xcrun");
    elsewhere->answers[runtimeList] = output(json::object());
    // The context is changed by hand because the fixture's collect() would use its own runner.
    auto c = context();
    c.env.process = elsewhere;
    const auto collection = SimulatorCollector().collect(c);
    // Comparing the whole collection rules out stray candidates and a second note. The status is
    // "unavailable" here, while a tool that runs but gives a bad listing is reported as "failed".
    EXPECT_EQ(collection,
              (UnusedCollection{{},
                                {{"Simulators", UnusedSourceNote::Status::unavailable,
                                  "xcrun is not available, so simulator runtimes were not checked."}},
                                std::nullopt}));
    // The failed attempt is recorded as a call too, so a count of one shows that the device
    // listing was never requested.
    EXPECT_EQ(elsewhere->calls().size(), 1u);
}

TEST(SimulatorCollectorRules, VersionsLabelsAndPlatformNames) {
    // Digit runs compare as numbers, so "17.02" equals "17.2" and "2" comes before "10". A longer
    // version beats its own prefix, an empty one comes first, and "?" sorts after digits.
    const struct {
        const char* a;
        const char* b;
        int order;
    } versions[] = {{"17.10", "17.9", 1}, {"17.9", "17.10", -1}, {"17.2", "17.2", 0},   {"18.0", "?", -1},
                    {"", "17.2", -1},     {"2", "10", -1},       {"17.2.1", "17.2", 1}, {"17.02", "17.2", 0}};
    for (const auto& v : versions) {
        const int order = SimulatorCollector::compareVersions(v.a, v.b);
        // Reduces the result to -1, 0 or 1, because only the sign of the comparison matters.
        EXPECT_EQ((order > 0) - (order < 0), v.order) << v.a << " vs " << v.b;
    }
    // The label comes from the text after the last dot, split at dashes with empty pieces dropped:
    // "iOS--17--2" gives "iOS", "17" and "2", and so "iOS 17.2". When nothing usable remains, as
    // with "...", the identifier is returned unchanged.
    const std::pair<const char*, const char*> labels[] = {
        {"com.apple.CoreSimulator.SimRuntime.iOS-17-2", "iOS 17.2"},
        {"com.apple.CoreSimulator.SimRuntime.watchOS-10-0", "watchOS 10.0"},
        {"com.x.iOS--17--2", "iOS 17.2"},
        {"plain", "plain"},
        {"a.b.-17-", "17"},
        {"", ""},
        {"...", "..."},
    };
    for (const auto& [identifier, label] : labels)
        EXPECT_EQ(SimulatorCollector::runtimeLabel(identifier), label);
    EXPECT_EQ(SimulatorCollector::platformName("com.apple.platform.iphonesimulator"), "iOS");
    EXPECT_EQ(SimulatorCollector::platformName("com.apple.platform.watchsimulator"), "watchOS");
    EXPECT_EQ(SimulatorCollector::platformName("com.apple.platform.appletvsimulator"), "tvOS");
    EXPECT_EQ(SimulatorCollector::platformName("com.apple.platform.xrsimulator"), "visionOS");
    // A device platform is not a simulator platform, so it gets the same general name as a missing
    // identifier.
    EXPECT_EQ(SimulatorCollector::platformName("com.apple.platform.iphoneos"), "Simulator");
    EXPECT_EQ(SimulatorCollector::platformName(std::nullopt), "Simulator");
}

TEST(SimulatorCollectorOnThisSystem, IsInNeitherStandardList) {
    // Both lists are checked by type and by name, so a different collector reporting under the
    // same name would be noticed as well.
    for (const auto& list : {UnusedEngine::defaultCollectors(), UnusedEngine::readOnlyCollectors()}) {
        for (const auto& collector : list) {
            EXPECT_EQ(dynamic_cast<const SimulatorCollector*>(collector.get()), nullptr);
            EXPECT_NE(collector->name(), "Simulators");
        }
    }
}

}  // namespace
}  // namespace velmora
