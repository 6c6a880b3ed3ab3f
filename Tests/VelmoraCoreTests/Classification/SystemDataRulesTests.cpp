/*
 * Sorts System Data paths into finer buckets by the first matching fragment and checks the texts
 * shown for each bucket. One test ties the bucket table to the category table, so that the two
 * cannot drift apart. The text tests compare names and blurbs under forced English, for Linux and
 * macOS wording, and one loads a translation to see which names follow it. Language settings are
 * shared by the whole process, so that test has to put them back.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classification/CategoryRules.hpp"
#include "Classification/SystemDataRules.hpp"
#include "Model/L10n.hpp"

namespace velmora {
namespace {

// Order matters where a path holds two fragments: .Trash/Library/Caches/x lands in systemCaches
// because caches are tried first. A path without a known fragment, the empty one included, gives
// otherSystem rather than an error, so classify does not tell whether a path is System Data at
// all.
TEST(SystemDataRules, PlacesPathsInTheFirstMatchingBucket) {
    const std::vector<std::pair<const char*, SystemDataBucket>> cases{
        {"/Volumes/com.apple.TimeMachine.localsnapshots/Backups.backupdb/x",
         SystemDataBucket::timeMachineLocal},
        {"/Volumes/Disk/.MobileBackups/x", SystemDataBucket::timeMachineLocal},
        {"/Users/a/Library/Application Support/MobileSync/Backup/00008101/Manifest.db",
         SystemDataBucket::iOSDeviceBackups},
        {"/private/var/folders/xy/abc/T/tmp.1", SystemDataBucket::tempVarFolders},
        {"/private/var/vm/sleepimage", SystemDataBucket::vmSwap},
        {"/private/var/log/system.log", SystemDataBucket::systemLogs},
        {"/Users/a/Library/Logs/DiagnosticReports/x.ips", SystemDataBucket::systemLogs},
        {"/Library/Caches/CloudKit/x", SystemDataBucket::systemCaches},
        {"/Users/a/.Trash/big.dmg", SystemDataBucket::trash},
        // Caches are tried before the Trash, logs before caches.
        {"/Users/a/.Trash/Library/Caches/x", SystemDataBucket::systemCaches},
        {"/Users/a/Library/Caches/Library/Logs/x", SystemDataBucket::systemLogs},
        {"/Users/a/elsewhere", SystemDataBucket::otherSystem},
        {"", SystemDataBucket::otherSystem},
    };
    for (const auto& [path, bucket] : cases) EXPECT_EQ(SystemDataRules::classify(path), bucket) << path;
}

// Every fragment that makes a path System Data names a bucket of its own.
TEST(SystemDataRules, CoverEverySystemDataFragmentOfTheCategoryRules) {
    // The sets hold views into the rule tables and copy no text. Being sets, they ignore order and
    // repeats, so only the presence of a fragment is compared here; the order is left to the test
    // above.
    std::set<std::string_view> categoryFragments;
    for (const auto& rule : CategoryRules::prefixRules) {
        if (rule.category == Category::systemData) categoryFragments.insert(rule.fragment);
    }
    std::set<std::string_view> bucketFragments;
    for (const auto& rule : SystemDataRules::prefixRules) bucketFragments.insert(rule.fragment);
    // Equality checks both directions. A fragment known only to the category rules would drop its
    // paths into otherSystem, and one known only to the buckets would not make a path System Data
    // in the first place.
    EXPECT_EQ(categoryFragments, bucketFragments);
}

TEST(SystemDataBucket, RawValuesNamesAndBlurbs) {
    L10n::ForceEnglish english;
    // Listed in the order of allCases, since the loop pairs the two by index. A new bucket needs
    // its raw value at the same position.
    const std::vector<std::string> raw{"SystemCaches",     "SystemLogs", "TempVarFolders", "TimeMachineLocal",
                                       "iOSDeviceBackups", "Trash",      "VMSwap",         "OtherSystem"};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto bucket = SystemDataBuckets::allCases[i];
        EXPECT_EQ(SystemDataBuckets::rawValue(bucket), raw[i]);
        // Reading a raw value back must give the bucket it came from, so the spelling of each one
        // is fixed.
        EXPECT_EQ(SystemDataBuckets::fromRaw(raw[i]), bucket);
        EXPECT_FALSE(SystemDataBuckets::blurb(bucket).empty());
    }
    // Matching is by exact case: "Trash" is known and "trash" is not. Unknown and empty texts give
    // no value instead of falling back to otherSystem.
    EXPECT_FALSE(SystemDataBuckets::fromRaw("trash"));
    EXPECT_FALSE(SystemDataBuckets::fromRaw(""));
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::tempVarFolders), "Temp / var folders");
    // The macOS words are passed in because this name differs by platform; the test below expects
    // "Local snapshots from a Mac" when they are left out.
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::timeMachineLocal, PlatformWords::macOS()),
              "Time Machine local snapshots");
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::otherSystem), "Other system data");
    EXPECT_EQ(SystemDataBuckets::blurb(SystemDataBucket::trash),
              "Files in your Trash. Velmora can empty this for you.");
}

// On Linux these folders come from a Mac's disk: the texts name that Mac as
// another machine and claim nothing of Linux or of the running system.
TEST(SystemDataBucket, LinuxTextsNameTheMacThatMadeTheFolders) {
    L10n::ForceEnglish english;
    using Bucket = SystemDataBucket;
    // Holds the six buckets whose folders come from a Mac. Trash and otherSystem are checked
    // elsewhere in this file by name.
    const struct {
        Bucket bucket;
        const char* name;
        const char* blurb;
    } cases[] = {
        {Bucket::timeMachineLocal, "Local snapshots from a Mac",
         "Local snapshots a Mac's Time Machine kept on this disk. Only that Mac thins them; Linux leaves them as "
         "they are."},
        {Bucket::systemCaches, "System caches",
         "Reusable scratch data of a Mac's system. Safe to clear; that Mac rebuilds it on demand."},
        {Bucket::tempVarFolders, "Temp / var folders",
         "A Mac's per-user scratch space under /private/var/folders. That Mac clears it when it restarts."},
        {Bucket::iOSDeviceBackups, "iOS device backups",
         "Backups of iPhones / iPads that a Mac synced. Often gigabytes per device."},
        {Bucket::vmSwap, "VM swap",
         "A Mac's virtual memory swap and sleep image. That Mac manages them; they clear when it restarts."},
        {Bucket::systemLogs, "System logs",
         "Diagnostic logs from system services. Safe to clear unless you're debugging a crash."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemDataBuckets::displayName(c.bucket), c.name);
        EXPECT_EQ(SystemDataBuckets::blurb(c.bucket), c.blurb);
    }
    // The macOS table keeps the source texts.
    EXPECT_EQ(SystemDataBuckets::blurb(Bucket::timeMachineLocal, PlatformWords::macOS()),
              "Local snapshots Time Machine keeps before backing up. macOS thins these automatically when disk "
              "fills.");
    // The same bucket differs only in who did the syncing: Finder here, "a Mac" in the table
    // above.
    EXPECT_EQ(SystemDataBuckets::blurb(Bucket::iOSDeviceBackups, PlatformWords::macOS()),
              "Backups of iPhones / iPads synced via Finder. Often gigabytes per device.");
}

// Texts that stay English whatever the language.
TEST(SystemDataBucket, FixedTextsIgnoreTranslations) {
    L10n::setEnabled(true);
    // Both names get a translation on purpose. Without an entry for "VM swap" its English text
    // would come back anyway, and the check below would prove nothing.
    L10n::setLocale("de", {{"Trash", "Papierkorb"}, {"VM swap", "Auslagerung"}});
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::trash), "Papierkorb");
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::vmSwap), "VM swap");
    // Later tests in this process would otherwise run with German texts. The checks above are
    // EXPECTs, which carry on after a failure, so this reset is still reached; an ASSERT would
    // return before it.
    L10n::setLocale("en_US_POSIX");
    L10n::setEnabled(false);
}

}  // namespace
}  // namespace velmora
