#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Protection/ProtectionFile.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace {

std::chrono::system_clock::time_point date(const char* text) {
    return *ProtectionFile::parseDate(text);
}

}  // namespace

TEST(ProtectionStore, MissingFileOrFolderLoadsAsEmptyReadableList) {
    TempDir dir;
    for (const auto& store : {ProtectionStore::forDatabase(dir / "index.sqlite"),
                              ProtectionStore::forDatabase(dir / "nowhere" / "index.sqlite")}) {
        const auto list = store.load();
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(list.isUnreadable);
    }
    EXPECT_EQ(ProtectionStore::forDatabase(dir / "index.sqlite").url(), dir / "protection.json");
}

TEST(ProtectionStore, ReadsEntriesInListOrder) {
    TempDir dir;
    writeFile(dir / "protection.json", R"({
  "protected" : [
    { "addedAt" : "2025-03-01T09:30:00Z", "path" : "\/Users\/me\/Docs" },
    { "path" : "/b", "addedAt" : "2024-02-29T23:59:59Z", "extra" : 1 }
  ],
  "skipped" : [ { "addedAt" : "2025-03-01T09:30:00Z", "path" : "/s" } ],
  "version" : 7,
  "future" : true
})");
    const auto list = ProtectionStore(dir / "protection.json").load();
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{"/Users/me/Docs", "/b"}));
    EXPECT_EQ(list.skippedPaths(), std::vector<std::string>{"/s"});
    EXPECT_EQ(list.protected_[0].addedAt, std::chrono::sys_days{std::chrono::March / 1 / 2025} +
                                              std::chrono::hours{9} + std::chrono::minutes{30});
    EXPECT_EQ(list.protected_[1].addedAt, date("2024-02-29T23:59:59Z"));
}

TEST(ProtectionStore, MissingOrNullListsReadAsEmpty) {
    TempDir dir;
    for (const char* text :
         {R"({"version": 2})", R"({"version": 1, "protected": null, "skipped": null})", "{}"}) {
        writeFile(dir / "protection.json", text);
        const auto list = ProtectionStore(dir / "protection.json").load();
        EXPECT_TRUE(list.isEmpty()) << text;
        EXPECT_FALSE(list.isUnreadable) << text;
    }
}

TEST(ProtectionStore, OneBadEntryMakesTheWholeFileUnreadableButScansReadEmpty) {
    TempDir dir;
    const char* broken[] = {
        "",
        "not json",
        "[]",
        R"({"protected": [{"addedAt": "2025-03-01T09:30:00.123Z", "path": "/a"}]})",
        R"({"protected": [{"addedAt": "2025-03-01T09:30:00Z"}]})",
        R"({"protected": [{"addedAt": "2025-03-01T09:30:00Z", "path": "/a"}, {"path": "/b"}]})",
        R"({"protected": [{"addedAt": "2025-03-01T09:30:00+01:00", "path": "/a"}]})",
        R"({"protected": [{"addedAt": "2025-02-30T09:30:00Z", "path": "/a"}]})",
        R"({"skipped": [{"addedAt": "2025-03-01T09:30:00Z", "path": 5}]})",
        R"({"skipped": {"addedAt": "2025-03-01T09:30:00Z", "path": "/a"}})",
        R"({"skipped": ["/a"]})",
    };
    for (const char* text : broken) {
        writeFile(dir / "protection.json", text);
        const ProtectionStore store(dir / "protection.json");
        EXPECT_THROW(store.load(), ProtectionStore::LoadError) << text;
        const auto scanning = store.loadForScanning();
        EXPECT_TRUE(scanning.isEmpty()) << text;
        EXPECT_FALSE(scanning.isUnreadable) << text;
    }
}

TEST(ProtectionStore, SomethingThatExistsButCannotBeReadIsUnreadable) {
    TempDir dir;
    std::filesystem::create_directory(dir / "protection.json");
    const ProtectionStore store(dir / "protection.json");
    EXPECT_THROW(store.load(), ProtectionStore::LoadError);
    EXPECT_TRUE(store.loadForScanning().isEmpty());
}

TEST(ProtectionFile, DatesAreWholeUtcSecondsOnly) {
    EXPECT_EQ(ProtectionFile::formatDate(date("2025-03-01T09:30:00Z") + std::chrono::milliseconds(999)),
              "2025-03-01T09:30:00Z");
    for (const char* bad : {"2025-03-01T09:30:00", "2025-03-01 09:30:00Z", "2025-13-01T09:30:00Z",
                            "2025-03-01T24:00:00Z", "2025-03-01T09:30:00.5Z", "+025-03-01T09:30:00Z"}) {
        EXPECT_FALSE(ProtectionFile::parseDate(bad)) << bad;
    }
}
