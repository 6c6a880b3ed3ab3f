/*
 * Exercises the protection file on a real disk: reading, the exact text written, editing,
 * resetting and two processes writing at once. A missing file is an empty list, while one that
 * exists and cannot be read is an error that each caller meets differently. Plain load throws,
 * loading for a scan gives an empty list, loading for a plan gives the unreadable list that
 * refuses paths, and an edit throws without touching the file. Saved dates are whole UTC seconds,
 * which is why a list must be rounded down before it can equal what a load returns.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "IndexStore/IndexStore.hpp"
#include "Protection/ProtectionFile.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace {

// The optional is dereferenced unchecked, so the text must be a valid date in the file's own
// format.
std::chrono::system_clock::time_point date(const char* text) {
    return *ProtectionFile::parseDate(text);
}

}  // namespace

TEST(ProtectionStore, MissingFileOrFolderLoadsAsEmptyReadableList) {
    TempDir dir;
    // The second store's folder does not exist either; that counts as a missing file, not as a
    // failed read.
    for (const auto& store : {ProtectionStore::forDatabase(dir / "index.sqlite"),
                              ProtectionStore::forDatabase(dir / "nowhere" / "index.sqlite")}) {
        const auto list = store.load();
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(list.isUnreadable);
    }
    // The file sits in the database's folder under its own fixed name.
    EXPECT_EQ(ProtectionStore::forDatabase(dir / "index.sqlite").url(), dir / "protection.json");
}

TEST(ProtectionStore, ReadsEntriesInListOrder) {
    TempDir dir;
    // Escaped slashes, either order of the keys, unknown keys and a version other than 1 must all
    // be accepted. The entries keep the order of the file.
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
    // The expected time is built with chrono and not with the parser, so a parser that is wrong in
    // the same way on both sides cannot pass.
    EXPECT_EQ(list.protected_[0].addedAt, std::chrono::sys_days{std::chrono::March / 1 / 2025} +
                                              std::chrono::hours{9} + std::chrono::minutes{30});
    EXPECT_EQ(list.protected_[1].addedAt, date("2024-02-29T23:59:59Z"));
}

TEST(ProtectionStore, MissingOrNullListsReadAsEmpty) {
    TempDir dir;
    // An absent list and a null list both mean no entries, so the file stays readable.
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
    // Each text has a single fault, and one is enough: in the sixth, "/a" is fine but "/b" lacks
    // its date, and the whole file is refused. A partial load would silently drop protection for
    // the folder left out.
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
        R"({"protected": [], "version": 1e999})",  // a number too large for a double
    };
    for (const char* text : broken) {
        writeFile(dir / "protection.json", text);
        const ProtectionStore store(dir / "protection.json");
        EXPECT_THROW(store.load(), ProtectionStore::LoadError) << text;
        // A scan goes on as if nothing were skipped, and the list it gets is not marked
        // unreadable.
        const auto scanning = store.loadForScanning();
        EXPECT_TRUE(scanning.isEmpty()) << text;
        EXPECT_FALSE(scanning.isUnreadable) << text;
    }
}

TEST(ProtectionStore, SomethingThatExistsButCannotBeReadIsUnreadable) {
    TempDir dir;
    // A folder in the file's place exists but cannot be read as text, so it must not be taken for
    // a missing file.
    std::filesystem::create_directory(dir / "protection.json");
    const ProtectionStore store(dir / "protection.json");
    EXPECT_THROW(store.load(), ProtectionStore::LoadError);
    EXPECT_TRUE(store.loadForScanning().isEmpty());
}

TEST(ProtectionFile, DatesAreWholeUtcSecondsOnly) {
    // 999 milliseconds are cut off, not rounded up to 09:30:01.
    EXPECT_EQ(ProtectionFile::formatDate(date("2025-03-01T09:30:00Z") + std::chrono::milliseconds(999)),
              "2025-03-01T09:30:00Z");
    // The last text has the right length, but its year starts with a sign, which a lenient number
    // parser would accept.
    for (const char* bad : {"2025-03-01T09:30:00", "2025-03-01 09:30:00Z", "2025-13-01T09:30:00Z",
                            "2025-03-01T24:00:00Z", "2025-03-01T09:30:00.5Z", "+025-03-01T09:30:00Z"}) {
        EXPECT_FALSE(ProtectionFile::parseDate(bad)) << bad;
    }
}

namespace {

// Gives the permission bits without the file type. If stat fails, the test records it and the
// zeroed struct gives 0.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// The dates are whole seconds, so the list compares equal to itself after a save and a load.
ProtectionList sampleList() {
    ProtectionList list;
    list.protected_.push_back({"/Users/me/Docs", date("2025-03-01T09:30:00Z")});
    list.protected_.push_back({"/a", date("2025-03-02T10:00:00Z")});
    list.skipped.push_back({"/Volumes/Backup", date("2025-03-03T11:00:00Z")});
    return list;
}

}  // namespace

TEST(ProtectionStore, SavesTheExactFormatPrivately) {
    TempDir dir;
    const ProtectionStore store(dir / "private" / "protection.json");
    store.save(sampleList());
    // save creates the missing folder itself, closed to other users, and the file inside is
    // readable and writable by its owner alone.
    EXPECT_EQ(modeOf(dir / "private"), 0700u);
    EXPECT_EQ(modeOf(store.url()), 0600u);
    // The text is compared byte for byte: sorted keys, two-space indents, slashes written as "\/"
    // and a newline at the end.
    EXPECT_EQ(velmora::test::readFile(store.url()), R"({
  "protected": [
    {
      "addedAt": "2025-03-01T09:30:00Z",
      "path": "\/Users\/me\/Docs"
    },
    {
      "addedAt": "2025-03-02T10:00:00Z",
      "path": "\/a"
    }
  ],
  "skipped": [
    {
      "addedAt": "2025-03-03T11:00:00Z",
      "path": "\/Volumes\/Backup"
    }
  ],
  "version": 1
}
)");
    EXPECT_EQ(store.load(), sampleList());
    // The second save must replace the longer first text completely, with nothing of it left at
    // the end.
    store.save(ProtectionList::empty());
    EXPECT_EQ(velmora::test::readFile(store.url()),
              "{\n  \"protected\": [],\n  \"skipped\": [],\n  \"version\": 1\n}\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "private"), {}), 1);
}

TEST(ProtectionStore, UnreadableFlagIsNeverWritten) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    auto list = sampleList();
    list.isUnreadable = true;
    store.save(list);
    // The flag lives in memory only; the entries were written as usual, so the next load is
    // readable.
    EXPECT_FALSE(store.load().isUnreadable);
}

// A folder whose name is not UTF-8 is listed as its file URL, which keeps
// every byte, and loads as that folder; the other entries stay plain paths.
TEST(ProtectionStore, PathsThatAreNotUTF8AreKeptAsTheirBytes) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    ProtectionList list = sampleList();
    list.protected_.push_back({"/home/u/p\xFF", date("2025-01-02T00:00:00Z")});
    list.skipped.push_back({"/home/u/s\xFE", date("2025-01-03T00:00:00Z")});
    store.save(list);
    EXPECT_EQ(store.load(), list);
    const auto text = velmora::test::readFile(store.url());
    // JSON text has to be UTF-8, so the byte FF is written as "%FF" in a file URL.
    EXPECT_NE(text.find(R"("file:\/\/\/home\/u\/p%FF")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("file:\/\/\/home\/u\/s%FE")"), std::string::npos) << text;
    // After loading, the entry is the raw byte path again and protects what is inside it.
    EXPECT_EQ(store.load().protectingEntry("/home/u/p\xFF/inside"), std::optional<std::string>("/home/u/p\xFF"));
}

TEST(ProtectionStore, EditCreatesTheFileAndAppliesTheChange) {
    TempDir dir;
    const ProtectionStore store(dir / "new" / "protection.json");
    // The callback changes the loaded list in place; edit then saves it and returns the saved
    // list.
    const auto saved = store.edit([](ProtectionList& list) {
        list.skipped.push_back({"/s", date("2025-01-01T00:00:00Z")});
    });
    EXPECT_EQ(saved.skippedPaths(), std::vector<std::string>{"/s"});
    EXPECT_EQ(store.load(), saved);
    EXPECT_EQ(modeOf(dir / "new"), 0700u);
    EXPECT_EQ(modeOf(store.url()), 0600u);
}

// Entries added at a time between two seconds (the clock's usual time, also
// before 1970) come back from the edit as a load reads them.
TEST(ProtectionStore, EditReturnsTheListALoadReadsBack) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    const auto saved = store.edit([](ProtectionList& list) {
        list.protected_.push_back({"/p", date("2025-01-01T00:00:00Z") + std::chrono::milliseconds(750)});
        // One microsecond after 23:59:59 is -0.999999 seconds from 1970. Cutting toward zero would
        // give 1970-01-01T00:00:00Z; rounding down gives the 23:59:59 expected below.
        list.skipped.push_back({"/s", date("1969-12-31T23:59:59Z") + std::chrono::microseconds(1)});
    });
    EXPECT_EQ(store.load(), saved);
    EXPECT_EQ(saved.protected_.at(0).addedAt, date("2025-01-01T00:00:00Z"));
    EXPECT_EQ(saved.skipped.at(0).addedAt, date("1969-12-31T23:59:59Z"));
}

TEST(ProtectionStore, BrokenFileWithholdsPlansAndRefusesEdits) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    const char* broken = R"({"protected": [{"path": "/a"}]})";
    writeFile(store.url(), broken);
    // Loading for a plan does not throw; it returns a list whose verdicts refuse paths.
    const auto planning = store.loadForPlanning();
    EXPECT_TRUE(planning.isUnreadable);
    EXPECT_EQ(planning, ProtectionList::unreadable());
    EXPECT_FALSE(store.loadForScanning().isUnreadable);
    bool changed = false;
    EXPECT_THROW(store.edit([&](ProtectionList&) { changed = true; }), ProtectionStore::EditError);
    EXPECT_FALSE(changed);
    EXPECT_EQ(velmora::test::readFile(store.url()), broken);
}

TEST(ProtectionStore, ResetMovesABrokenFileAsideOncePerSecond) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    const auto now = date("2025-03-01T09:30:00Z");
    // With no file there is nothing to move, so no path is returned.
    EXPECT_EQ(store.reset(now), std::nullopt);
    EXPECT_TRUE(store.load().isEmpty());

    writeFile(store.url(), "broken");
    const auto moved = store.reset(now);
    ASSERT_TRUE(moved);
    // The name carries the given time without its colons: 09:30:00 becomes 093000.
    EXPECT_EQ(*moved, dir / "protection.json.unreadable-2025-03-01T093000Z");
    EXPECT_EQ(velmora::test::readFile(*moved), "broken");
    EXPECT_EQ(modeOf(*moved), 0600u);
    EXPECT_TRUE(store.load().isEmpty());

    writeFile(store.url(), "broken again");
    // The same second gives the same name, which is taken. reset throws instead of overwriting the
    // earlier copy, and both files keep their content.
    EXPECT_THROW(store.reset(now), std::filesystem::filesystem_error);
    EXPECT_EQ(velmora::test::readFile(store.url()), "broken again");
    EXPECT_EQ(velmora::test::readFile(*moved), "broken");
}

TEST(ProtectionStore, LivesBesideTheOpenIndex) {
    TempDir dir;
    std::filesystem::create_directory(dir / "db");
    velmora::IndexStore index((dir / "db" / "index.sqlite").string());
    EXPECT_EQ(ProtectionStore(index).url(), dir / "db" / "protection.json");
}

TEST(ProtectionStore, TwoProcessesEditingAtOnceLoseNoEntry) {
    TempDir dir;
    const ProtectionStore store(dir / "protection.json");
    // Each edit is a load, a change and a save. If two processes both loaded 10 entries and each
    // saved 11, one entry would be lost, so many rounds are run to give that a chance to happen.
    constexpr int perProcess = 200;
    // Both children wait on one pipe, so their edits really interleave.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (const char* prefix : {"/first/", "/second/"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child first closes its copy of the write end; while any copy is open, the read below
        // keeps waiting.
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            // Nothing is ever written to the pipe, so the normal result is 0 at end of file; a
            // negative result is a real error.
            if (::read(start[0], &go, 1) < 0) ::_exit(2);
            // An exception must not travel up into the test runner copied by fork. It becomes exit
            // status 1, and _exit also runs no destructors, so the child does not clean up the
            // folder its sibling and parent still use.
            try {
                for (int n = 0; n < perProcess; ++n) {
                    store.edit([&](ProtectionList& list) {
                        list.protected_.push_back({fmt::format("{}{}", prefix, n), date("2025-01-01T00:00:00Z")});
                    });
                }
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // end of file: both children start
    for (const pid_t child : children) {
        int status = 0;
        // Waiting for each child by its id works in whichever order they finish, and the list is
        // read once both are done.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child's edits failed";
    }
    const auto paths = store.load().protectedPaths();
    const std::set<std::string> unique(paths.begin(), paths.end());
    // The total of 400 catches lost entries, and the count of distinct paths catches one written
    // twice in place of another.
    EXPECT_EQ(paths.size(), 2u * perProcess);
    EXPECT_EQ(unique.size(), 2u * perProcess);
    for (int n = 0; n < perProcess; ++n) {
        EXPECT_TRUE(unique.count(fmt::format("/first/{}", n)) == 1 && unique.count(fmt::format("/second/{}", n)) == 1)
            << n;
    }
}
