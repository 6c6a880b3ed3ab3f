// The App Shortcuts sentences, built from real disk-watch samples, growth
// explanations and developer-cache rows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/VolumeSample.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Shortcuts/ShortcutAction.hpp"
#include "Shortcuts/ShortcutAnswers.hpp"
#include "Shortcuts/ShortcutLaunch.hpp"

using namespace velmora;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

// Decimal units, the same scale the answers print in: 88 * GB reads as "88.00 GB" and 3'200 * MB
// as "3.20 GB".
constexpr std::int64_t MB = 1'000'000;
constexpr std::int64_t GB = 1'000'000'000;
constexpr std::int64_t total = 500 * GB;
// A fixed instant that is handed to the functions as an argument, so cases can sit exactly on a
// window edge or one second past it.
const Date now = dateFromUnix(1'750'000'000, 0);

// A sample of a 500 GB volume with `used` bytes in use, taken `ago` before now.
VolumeSample sample(std::string volume, Date::duration ago, std::int64_t used) {
    VolumeSample s;
    s.volumeUUID = std::move(volume);
    // A negative `ago` puts the sample after now: -seconds(1) gives now plus one second, which the
    // future-sample case relies on.
    s.takenAt = now - ago;
    s.totalBytes = total;
    // Both available figures get the same value, so total minus available gives back `used`
    // whichever of the two is read.
    s.availableImportant = total - used;
    s.availableRaw = total - used;
    return s;
}

// Fixes the clock and the window length, leaving the samples as the only input. The result is
// empty when the samples give no usable span, for example a single sample or two that are 59
// minutes apart.
std::optional<UsedSpaceChange> change(const std::vector<VolumeSample>& samples) {
    return ShortcutAnswers::usedChange(samples, now, ShortcutAnswers::windowDays);
}

// Total and explained bytes carry the same figure, so the expected "Files added" amount does not
// depend on which of them the sentence prints.
ShortcutGrowthDetail detail(std::int64_t bytes, std::string headline) {
    GrowthExplanation explanation;
    explanation.totalBytes = bytes;
    explanation.headline = std::move(headline);
    explanation.explainedBytes = bytes;
    return ShortcutGrowthDetail(explanation);
}

// Only the detector and the size vary. Rows with the same detector also share a path, and the
// answer still adds their sizes together.
DevCacheRecord row(std::string detector, std::int64_t size) {
    DevCacheRecord record;
    record.scanId = "scan";
    record.detectorName = std::move(detector);
    record.path = "/home/u/.cache/" + record.detectorName;
    record.sizeBytes = size;
    record.safety = "auto";
    return record;
}

// Passes neither a growth detail nor a scan time, so the text depends on the samples alone. With a
// change it is the change sentence plus the hint; without one it is the plain "No scan yet"
// answer, not the sentence in noSamples.
std::string grew(const std::vector<VolumeSample>& samples) {
    return ShortcutAnswers::whatGrew(change(samples), std::nullopt, std::nullopt, now).text;
}

// What usedChangeSentence says when there is no change. In whatGrew it shows up only as the
// opening before a growth detail, because without a detail the whole answer becomes "No scan yet".
const std::string noSamples = "Disk watch has no samples from the last 7 days yet.";
// Starts with a space because it is appended straight after the full stop of the change sentence.
// It is expected only when there is a change but no growth detail to say where the space went.
const std::string hint = " Start a scan in Velmora to see where it went.";

}  // namespace

TEST(ShortcutAnswers, EveryAnswerAndItsEdges) {
    // Exactly the window length: a sample this old still counts, while one a second older does
    // not.
    const auto week = hours(24 * 7);
    // The age limit for the scan note, 48 hours in seconds. The note appears only when a scan is
    // older than this, not when it is exactly this old.
    const auto twoDays = seconds(172'800);
    struct Case {
        const char* name;
        // A function rather than a finished string, so the answer is computed inside the loop at
        // the end. The closures that capture by reference use week and twoDays, which outlive that
        // loop.
        std::function<std::string()> answer;
        std::string text;
    };
    const std::vector<Case> cases = {
        // Free space.
        {"no capacity", [] { return ShortcutAnswers::freeSpace(std::nullopt).text; },
         "Velmora could not read the disk's free space."},
        {"total 0 with a name", [] { return ShortcutAnswers::freeSpace(VolumeCapacity{"Computer", 0, 0}).text; },
         "Velmora could not read the disk's free space."},
        {"negative total", [] { return ShortcutAnswers::freeSpace(VolumeCapacity{"Computer", -1, 5}).text; },
         "Velmora could not read the disk's free space."},
        {"capacity", [] { return ShortcutAnswers::freeSpace(VolumeCapacity{"Computer", total, 88 * GB}).text; },
         "88.00 GB free of 500.0 GB on Computer."},

        // The used-space change and its sentence.
        {"no samples", [] { return ShortcutAnswers::usedChangeSentence(change({})); }, noSamples},
        {"only before the window",
         [&] { return grew({sample("A", week + seconds(1), 10 * GB), sample("A", week + hours(2), 20 * GB)}); },
         "No scan yet. Start a scan in Velmora first."},
        {"one sample", [] { return grew({sample("A", hours(3), 10 * GB)}); },
         "No scan yet. Start a scan in Velmora first."},
        {"59 minutes apart",
         [] { return grew({sample("A", minutes(59), 10 * GB), sample("A", seconds(0), 20 * GB)}); },
         "No scan yet. Start a scan in Velmora first."},
        {"one hour apart", [] { return grew({sample("A", hours(1), 10 * GB), sample("A", seconds(0), 12 * GB)}); },
         "Used space grew by 2.00 GB in the last day." + hint},
        {"both window ends included",
         [&] { return grew({sample("A", week, 10 * GB), sample("A", seconds(0), 10 * GB - 3 * GB)}); },
         "Used space shrank by 3.00 GB in the last 7 days." + hint},
        {"a sample in the future is outside the window",
         [] {
             // The 90 GB sample lies one second after now and is skipped, so the change runs from
             // 10 GB to 11 GB. Had it counted as the newest, the answer would be growth of 80 GB.
             return grew({sample("A", hours(2), 10 * GB), sample("A", -seconds(1), 90 * GB),
                          sample("A", seconds(0), 11 * GB)});
         },
         "Used space grew by 1.00 GB in the last day." + hint},
        {"two volumes: only the newest sample's volume counts",
         [] {
             // The newest sample belongs to A, so B's jump from 1 to 400 GB is left out. A goes
             // from 10 GB to 10.06 GB over 29 hours, which gives 60 MB and, rounded, one day.
             return grew({sample("B", hours(100), 1 * GB), sample("A", hours(30), 10 * GB),
                          sample("B", hours(50), 400 * GB), sample("A", hours(1), 10 * GB + 60 * MB)});
         },
         "Used space grew by 60.00 MB in the last day." + hint},
        {"equal newest times: the first in list order picks the volume",
         [] {
             // A and B both have a sample at now. B's comes first in the list, so the answer is
             // B's growth from 1 to 4 GB; choosing A would report a loss of 8 GB.
             return grew({sample("B", hours(5), 1 * GB), sample("A", hours(5), 9 * GB), sample("B", seconds(0), 4 * GB),
                          sample("A", seconds(0), 1 * GB)});
         },
         "Used space grew by 3.00 GB in the last day." + hint},
        {"49,999,999 more",
         [] { return grew({sample("A", hours(3), 10 * GB), sample("A", seconds(0), 10 * GB + 49'999'999)}); },
         "Used space stayed about the same in the last day." + hint},
        {"49,999,999 less",
         [] { return grew({sample("A", hours(3), 10 * GB), sample("A", seconds(0), 10 * GB - 49'999'999)}); },
         "Used space stayed about the same in the last day." + hint},
        {"50,000,000 more",
         [] { return grew({sample("A", hours(3), 10 * GB), sample("A", seconds(0), 10 * GB + 50 * MB)}); },
         "Used space grew by 50.00 MB in the last day." + hint},
        {"50,000,000 less",
         [] { return grew({sample("A", hours(3), 10 * GB), sample("A", seconds(0), 10 * GB - 50 * MB)}); },
         "Used space shrank by 50.00 MB in the last day." + hint},
        {"35 hours apart", [] { return grew({sample("A", hours(35), 10 * GB), sample("A", seconds(0), 11 * GB)}); },
         "Used space grew by 1.00 GB in the last day." + hint},
        {"36 hours apart", [] { return grew({sample("A", hours(36), 10 * GB), sample("A", seconds(0), 11 * GB)}); },
         "Used space grew by 1.00 GB in the last 2 days." + hint},

        // What grew with a growth explanation.
        {"no change, with a detail",
         [] {
             // The empty third argument means that no scan time is known, so no age note follows.
             // The headline has no closing full stop and the answer adds one.
             return ShortcutAnswers::whatGrew(std::nullopt, detail(3'200 * MB, "Most of it went to Xcode"), std::nullopt,
                                              now)
                 .text;
         },
         noSamples + " Files added: 3.20 GB. Most of it went to Xcode."},
        {"a headline ending with a full stop gets no second one",
         [] {
             // The measured change (15 - 10 = 5 GB) and the files added (4 GB) are separate
             // figures and need not agree. The detail takes the place of the hint, and a scan one
             // hour old gets no note.
             return ShortcutAnswers::whatGrew(change({sample("A", hours(30), 10 * GB), sample("A", seconds(0), 15 * GB)}),
                                              detail(4 * GB, "Downloads grew most."), now - hours(1), now)
                 .text;
         },
         "Used space grew by 5.00 GB in the last day. Files added: 4.00 GB. Downloads grew most."},
        {"no files added",
         [] { return ShortcutAnswers::whatGrew(std::nullopt, detail(0, "Nothing"), std::nullopt, now).text; },
         noSamples + " The last scan has no files added in the last 7 days."},
        {"a scan exactly 172,800 s old has no note",
         [&] {
             // Lands exactly on the limit, which shows that the comparison is strict.
             return ShortcutAnswers::whatGrew(std::nullopt, detail(1 * GB, "Caches"), now - twoDays, now).text;
         },
         noSamples + " Files added: 1.00 GB. Caches."},
        {"a scan one second older has one",
         [&] {
             // At 172,801 seconds the note appears, and it counts whole days rounded down: 172,801
             // / 86,400 gives 2. The days of a used-space change are rounded to the nearest
             // instead.
             return ShortcutAnswers::whatGrew(std::nullopt, detail(1 * GB, "Caches"), now - twoDays - seconds(1), now)
                 .text;
         },
         noSamples + " Files added: 1.00 GB. Caches. From a scan 2 days old."},
        {"a scan 2.5 days old counts whole days",
         [] { return ShortcutAnswers::scanAgeNote(now - hours(60), now).value_or("none"); }, "From a scan 2 days old."},

        // Developer caches.
        {"five detectors: the three biggest named, all five counted",
         [] {
             // Xcode's rows add up to 4 + 3 = 7 GB. Homebrew and Node tie at 2 GB and the name
             // decides the third place. The total is 9 + 7 + 2 + 2 + 1 = 21 GB, so the zero row
             // and the negative row change nothing.
             return ShortcutAnswers::devCaches({row("Node", 2 * GB), row("Xcode", 4 * GB), row("Cargo+Go", 1 * GB),
                                                row("Docker", 9 * GB), row("Xcode", 3 * GB), row("Homebrew", 2 * GB),
                                                row("ClaudeCode", 0), row("Codex", -5)},
                                               now - hours(1), now)
                 .text;
         },
         "Developer caches hold 21.00 GB. Biggest: Docker 9.00 GB, Xcode 7.00 GB, Homebrew 2.00 GB."},
        {"equal sizes: display names in order, unknown detectors by their own name",
         [] {
             // "Gradle+Maven" is shown under its display name and "Zed", which has none, under its
             // own. With equal sizes the names decide the order, not the row order, in which Zed
             // comes first.
             return ShortcutAnswers::devCaches({row("Zed", 1 * GB), row("Gradle+Maven", 1 * GB)}, std::nullopt, now)
                 .text;
         },
         "Developer caches hold 2.00 GB. Biggest: Gradle and Maven 1.00 GB, Zed 1.00 GB."},
        {"an old scan's caches get the note",
         [] {
             // 216 hours is past the limit, so the note gives 9 whole days.
             return ShortcutAnswers::devCaches({row("Docker", 5 * GB)}, now - hours(24 * 9), now).text;
         },
         "Developer caches hold 5.00 GB. Biggest: Docker 5.00 GB. From a scan 9 days old."},
        {"only empty rows",
         [] { return ShortcutAnswers::devCaches({row("Docker", 0)}, now - hours(24 * 9), now).text; },
         "The last scan found no developer caches."},
        {"sizes beyond 64 bits saturate",
         [] {
             // Adding two of these would overflow a signed 64-bit integer, which is undefined
             // behaviour in C++. The expected sums stop at the maximum instead, both for Docker's
             // own rows and for the total, and Node's single byte is still listed.
             const auto max = std::numeric_limits<std::int64_t>::max();
             return ShortcutAnswers::devCaches({row("Docker", max), row("Docker", max), row("Node", 1)}, std::nullopt,
                                               now)
                 .text;
         },
         "Developer caches hold 9223372.0 TB. Biggest: Docker 9223372.0 TB, Node 1 B."},

        // Starting a scan.
        {"started", [] { return ShortcutAnswers::startScan(ShortcutAnswers::ScanStart::started).text; },
         "Quick scan started in Velmora."},
        {"already running", [] { return ShortcutAnswers::startScan(ShortcutAnswers::ScanStart::alreadyRunning).text; },
         "A scan is already running in Velmora."},
        {"compacting", [] { return ShortcutAnswers::startScan(ShortcutAnswers::ScanStart::compacting).text; },
         "Velmora is compacting its index. Try again in a minute."},
    };
    // EXPECT rather than ASSERT, so a failing case is reported under its name and the remaining
    // ones still run.
    for (const auto& c : cases) EXPECT_EQ(c.answer(), c.text) << c.name;
}

TEST(ShortcutAnswers, ChangeSpansTheNewestVolumesSamples) {
    // A has the newest sample, so the span runs from A's oldest to A's newest: 12 - 10 = 2 GB. The
    // dip to 3 GB in between does not matter, and B's older sample does not stretch the span.
    const auto result = change({sample("B", hours(100), 1 * GB), sample("A", hours(30), 10 * GB),
                                sample("A", hours(20), 3 * GB), sample("A", hours(1), 12 * GB)});
    // Stops the test here if there is no change, because the next lines dereference the optional.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (UsedSpaceChange{now - hours(30), now - hours(1), 2 * GB}));
    // 29 hours is about 1.2 days and rounds to 1.
    EXPECT_EQ(result->days(), 1);
    EXPECT_EQ((UsedSpaceChange{now - hours(84), now, 0}.days()), 4);  // 3.5 days round up
    EXPECT_EQ((UsedSpaceChange{now - hours(60), now, 0}.days()), 3);  // 2.5 days round up
    // One minute would round to 0 days, so the result is held at 1 at least. usedChange gives no
    // span this short, which is why the value is built directly.
    EXPECT_EQ((UsedSpaceChange{now - minutes(1), now, 0}.days()), 1);
}

TEST(ShortcutAnswers, FixedAnswersForAnIndexThatIsNotReady) {
    // The same sentence that whatGrew gives when it has neither a change nor a detail, so a change
    // of wording has to be made in the table above as well.
    EXPECT_EQ(ShortcutAnswers::noScan.text, "No scan yet. Start a scan in Velmora first.");
    EXPECT_EQ(ShortcutAnswers::indexNotReady.text, "Velmora is still opening its index. Try again in a moment.");
    EXPECT_EQ(ShortcutAnswers::indexUpdating.text, "Velmora is updating its index. Try again in a few minutes.");
    EXPECT_EQ(ShortcutAnswers::indexFailed.text, "Velmora could not open its index. Open Velmora to see why.");
    EXPECT_EQ(ShortcutAnswers::indexNeedsSpace.text,
              "Velmora needs more free space to update its index. Open Velmora to see how much.");
}

TEST(ShortcutAnswers, ByteCountsFollowTheDisplayLocaleAndTheRestStaysEnglish) {
    // The display locale is shared state that outlives this test, so the old value is kept for
    // putting back.
    const auto previous = ByteUnits::displayLocale();
    ByteUnits::setDisplayLocale("de_DE");
    // The text must be built while the German locale is set. The locale is restored before the
    // check, so later tests in the same process that expect "88.00 GB" do not meet a decimal
    // comma.
    const auto text = ShortcutAnswers::freeSpace(VolumeCapacity{"Computer", total, 88 * GB}).text;
    ByteUnits::setDisplayLocale(previous);
    EXPECT_EQ(text, "88,00 GB free of 500,0 GB on Computer.");
}

TEST(ShortcutLaunch, OnlyAnInactiveLaunchByProcessOneWithoutWatchOrBridgeIsBackground) {
    struct Case {
        std::int32_t parent;
        bool wasActive;
        std::vector<std::string> arguments;
        // An input of its own beside the --watch argument: either one is enough to rule out a
        // background launch.
        bool watchLaunch;
        bool background;
    };
    // The first row meets the conditions together and most others break a single one. "--watching"
    // still counts as background, so arguments are compared whole and not by prefix.
    const Case cases[] = {
        {1, false, {"Velmora"}, false, true},
        {1, false, {"Velmora", "--watch"}, false, false},
        {1, false, {"Velmora", "--mcp-bridge"}, false, false},
        {1, false, {"Velmora", "--watching"}, false, true},
        {1, true, {"Velmora"}, false, false},
        {1, false, {"Velmora"}, true, false},
        {4242, false, {"Velmora"}, false, false},
        {0, false, {}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutLaunch::isBackgroundLaunch(c.parent, c.wasActive, c.arguments, c.watchLaunch), c.background)
            << c.parent << ' ' << c.wasActive << ' ' << c.arguments.size() << ' ' << c.watchLaunch;
    }
    EXPECT_EQ(ShortcutLaunch::graceSeconds, 5.0);
}

TEST(ShortcutAction, RawValuesRoundTripInOrder) {
    std::vector<std::string> raws;
    // Each raw value must lead back to its action, and the order of allCases is checked through
    // the collected list below.
    for (const auto action : ShortcutActions::allCases) {
        raws.emplace_back(ShortcutActions::rawValue(action));
        EXPECT_EQ(ShortcutActions::fromRaw(raws.back()), action);
    }
    EXPECT_EQ(raws, (std::vector<std::string>{"freeSpace", "whatGrew", "devCaches", "startScan"}));
    // Matching is case-sensitive, and unknown text gives an empty optional instead of a default
    // action.
    EXPECT_EQ(ShortcutActions::fromRaw("FreeSpace"), std::nullopt);
    EXPECT_EQ(ShortcutActions::fromRaw(""), std::nullopt);
}
