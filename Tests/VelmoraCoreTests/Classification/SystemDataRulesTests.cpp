#include <gtest/gtest.h>

#include <set>

#include "Classification/CategoryRules.hpp"
#include "Classification/SystemDataRules.hpp"
#include "Model/L10n.hpp"

namespace velmora {
namespace {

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
    std::set<std::string_view> categoryFragments;
    for (const auto& rule : CategoryRules::prefixRules) {
        if (rule.category == Category::systemData) categoryFragments.insert(rule.fragment);
    }
    std::set<std::string_view> bucketFragments;
    for (const auto& rule : SystemDataRules::prefixRules) bucketFragments.insert(rule.fragment);
    EXPECT_EQ(categoryFragments, bucketFragments);
}

TEST(SystemDataBucket, RawValuesNamesAndBlurbs) {
    L10n::ForceEnglish english;
    const std::vector<std::string> raw{"SystemCaches",     "SystemLogs", "TempVarFolders", "TimeMachineLocal",
                                       "iOSDeviceBackups", "Trash",      "VMSwap",         "OtherSystem"};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto bucket = SystemDataBuckets::allCases[i];
        EXPECT_EQ(SystemDataBuckets::rawValue(bucket), raw[i]);
        EXPECT_EQ(SystemDataBuckets::fromRaw(raw[i]), bucket);
        EXPECT_FALSE(SystemDataBuckets::blurb(bucket).empty());
    }
    EXPECT_FALSE(SystemDataBuckets::fromRaw("trash"));
    EXPECT_FALSE(SystemDataBuckets::fromRaw(""));
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::tempVarFolders), "Temp / var folders");
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::timeMachineLocal),
              "Time Machine local snapshots");
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::otherSystem), "Other system data");
    EXPECT_EQ(SystemDataBuckets::blurb(SystemDataBucket::trash),
              "Files in your Trash. Velmora can empty this for you.");
}

// Texts that stay English whatever the language.
TEST(SystemDataBucket, FixedTextsIgnoreTranslations) {
    L10n::setEnabled(true);
    L10n::setLocale("de", {{"Trash", "Papierkorb"}, {"VM swap", "Auslagerung"}});
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::trash), "Papierkorb");
    EXPECT_EQ(SystemDataBuckets::displayName(SystemDataBucket::vmSwap), "VM swap");
    L10n::setLocale("en_US_POSIX");
    L10n::setEnabled(false);
}

}  // namespace
}  // namespace velmora
