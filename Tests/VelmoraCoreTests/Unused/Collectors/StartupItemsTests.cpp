// The reader of what starts by itself: launchd job dictionaries, the launchd
// folders and the login-items store of a fixture home (written by Python's
// plistlib), the bookmark step that this system cannot take, and matching an
// application to an entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Platform/PropertyList.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/StartupItems.hpp"
#include "UnusedCollectorFixture.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace velmora {
namespace {

using Entry = StartupItems::Entry;

// Reads a bookmark as the text after its signature and records every call.
class TextBookmarks : public BookmarkReading {
public:
    // Mutable because storedPath() is const. It keeps copies, since a view may not outlive the
    // call that passed it.
    mutable std::vector<std::string> seen;
    // Dropping four bytes requires at least that many, or substr() throws. The reader keeps to
    // this by passing on only data that begins with the signature.
    std::optional<std::string> storedPath(std::string_view bookmark) const override {
        // Recorded before the readability check, so a test can tell a bookmark that was refused
        // here from one that was never handed over.
        seen.emplace_back(bookmark);
        if (bookmark.substr(4).starts_with("unreadable")) return std::nullopt;
        return std::string(bookmark.substr(4));
    }
};

// A keyed archive as the login-items store keeps it: bookmarks as raw data
// and inside "NS.data" dictionaries among other objects.
json loginStore(const std::vector<json>& objects) {
    // Only the list under "$objects" varies between tests; the other keys give the store the outer
    // form of a keyed archive.
    return {{"$archiver", "NSKeyedArchiver"},
            {"$version", 100000},
            {"$top", {{"root", 1}}},
            {"$objects", objects}};
}

TEST(StartupItems, LaunchdJobsNameTheirProgramsAndOwners) {
    // "Program" comes before the first of "ProgramArguments", and later arguments such as "--flag"
    // are ignored. An argument list holding anything but text is dropped whole, as is a numeric
    // label. A job left with neither a program nor an identifier gives no entry.
    const struct {
        const char* name;
        json job;
        bool daemon;
        std::optional<Entry> expected;
    } cases[] = {
        {"program and label",
         {{"Program", "/opt/a"}, {"Label", "com.example.a"}},
         false,
         Entry{{"/opt/a"}, {"com.example.a"}, "Starts at login", "LaunchAgents"}},
        {"program then first argument",
         {{"Program", "/opt/a"}, {"ProgramArguments", {"/opt/b", "--flag"}}},
         false,
         Entry{{"/opt/a", "/opt/b"}, {}, "Starts at login", "LaunchAgents"}},
        {"a daemon",
         {{"ProgramArguments", {"/opt/d"}}},
         true,
         Entry{{"/opt/d"}, {}, "Runs a background service", "LaunchDaemons"}},
        {"associated bundle ids as a list",
         {{"Label", "l"}, {"AssociatedBundleIdentifiers", {"com.example.x", "com.example.y"}}},
         false,
         Entry{{}, {"l", "com.example.x", "com.example.y"}, "Starts at login", "LaunchAgents"}},
        {"one associated bundle id as text",
         {{"AssociatedBundleIdentifiers", "com.example.x"}},
         false,
         Entry{{}, {"com.example.x"}, "Starts at login", "LaunchAgents"}},
        {"arguments that are not all texts",
         {{"ProgramArguments", {"/opt/b", 3}}, {"Label", "l"}},
         false,
         Entry{{}, {"l"}, "Starts at login", "LaunchAgents"}},
        {"empty arguments and a numeric label",
         {{"ProgramArguments", json::array()}, {"Label", 7}},
         false,
         std::nullopt},
        {"nothing it can use", {{"RunAtLoad", true}}, false, std::nullopt},
    };
    for (const auto& test : cases) {
        // The job goes through real property list bytes, so the reader sees the types it would get
        // from a file on disk.
        const auto plist = PropertyList::parse(test::plistBytes(test.job));
        const std::string folder = test.daemon ? "/Library/LaunchDaemons" : "/home/u/Library/LaunchAgents";
        EXPECT_EQ(StartupItems::launchdEntry(plist.root(), test.daemon, folder), test.expected) << test.name;
    }
}

TEST(StartupItems, LoginItemsHandEveryBookmarkToTheBookmarkStepInOrder) {
    // Bookmarks count as raw data or as data under "NS.data". Skipped are the "alis" signature,
    // the two given as text, and "boo", which is shorter than a signature. Alpha appears twice on
    // purpose.
    const auto bytes = test::plistBytes(loginStore({
        "$null",
        test::plistData("book/Applications/Alpha.app"),
        {{"NS.data", test::plistData("book/Users/u/Applications/Beta.app")}, {"$class", {{"CF$UID", 4}}}},
        test::plistData("alis/Applications/Old.app"),
        {{"NS.data", "book as text"}},
        test::plistData("bookunreadable"),
        test::plistData("book/Applications/Alpha.app"),
        "book/Applications/Text.app",
        test::plistData("boo"),
    }));
    TextBookmarks bookmarks;
    // The duplicate is kept and the unreadable bookmark simply leaves no path, without stopping
    // those after it.
    EXPECT_EQ(StartupItems::loginItemPaths(bytes, bookmarks),
              (std::vector<std::string>{"/Applications/Alpha.app", "/Users/u/Applications/Beta.app",
                                        "/Applications/Alpha.app"}));
    EXPECT_EQ(bookmarks.seen,
              (std::vector<std::string>{"book/Applications/Alpha.app", "book/Users/u/Applications/Beta.app",
                                        "bookunreadable", "book/Applications/Alpha.app"}));
    // This system reads no bookmark, so it finds no login item.
    EXPECT_TRUE(StartupItems::loginItemPaths(bytes).empty());

    // The bytes are, in turn, no property list, empty, a list at the root, text where the object
    // list belongs, and a valid store cut short by 20 bytes. None reaches the bookmark step.
    for (const std::string& other :
         {std::string("not a property list"), std::string(), test::plistBytes(json::array({"$objects"})),
          test::plistBytes({{"$objects", "book"}}), bytes.substr(0, bytes.size() - 20)}) {
        TextBookmarks none;
        EXPECT_TRUE(StartupItems::loginItemPaths(other, none).empty());
        EXPECT_TRUE(none.seen.empty());
    }
}

TEST(StartupItems, ReadsTheLaunchdFoldersThenTheLoginItemsStore) {
    test::TempDir dir;
    const fs::path home = test::realPath(dir.path());
    const fs::path agents = home / "Library" / "LaunchAgents";
    // The program lies inside an application bundle, which the matching further down relies on.
    test::writePlist(agents / "com.example.sync.plist",
                     {{"Label", "com.example.sync"},
                      {"ProgramArguments", {"/Applications/Sync.app/Contents/MacOS/Sync"}}});
    test::writePlist(agents / "com.example.xml.plist", {{"Label", "com.example.xml"}},
                     test::PlistFormat::xml);
    // This file parses but has a list at its root, the next one does not parse at all, and
    // "notes.txt" is a valid job with the wrong extension. None of them may give an entry or stop
    // the others.
    test::writePlist(agents / "com.example.list.plist", json::array({"Label"}));
    test::writeFile(agents / "com.example.broken.plist", "<?xml version=\"1.0\"?><plist><dict><key>");
    test::writePlist(agents / "notes.txt", {{"Label", "com.example.notes"}});
    std::string big = test::plistBytes({{"Label", "com.example.big"}}, test::PlistFormat::xml);
    // Line breaks before the root element keep the XML valid, so the size alone, now above the
    // limit, is what excludes this job.
    big.insert(big.find("<plist"), PropertyList::standardLimit, '\n');
    test::writeFile(agents / "com.example.big.plist", big);
    // The leading slash is removed because joining an absolute path would replace the home folder
    // instead of extending it.
    test::writePlist(home / std::string(StartupItems::loginItemsStore).substr(1),
                     loginStore({"$null", test::plistData("book/Applications/Notes.app")}));

    test::FixtureFileSystem fileSystem(home);
    TextBookmarks bookmarks;
    auto items = StartupItems::read(home.string(), fileSystem, bookmarks);
    // A set, because the order in which a folder lists its files is not something to rely on.
    std::set<std::string> labels;
    for (const auto& entry : items.entries) {
        if (entry.source == "LaunchAgents") labels.insert(entry.bundleIds.begin(), entry.bundleIds.end());
    }
    EXPECT_EQ(labels, (std::set<std::string>{"com.example.sync", "com.example.xml"}));
    // Two jobs and one login item: the count shows that the rejected files left no empty entries
    // behind.
    ASSERT_EQ(items.entries.size(), 3u);
    EXPECT_EQ(items.entries.back(),
              (Entry{{"/Applications/Notes.app"}, {}, "Opens at login", "Login Items"}));
    // The login-items store is allowed its own read limit, and every other file read has to use
    // the standard one.
    for (const auto& read : fileSystem.reads()) {
        const auto expected =
            read.path.ends_with(".btm") ? PropertyList::storeLimit : PropertyList::standardLimit;
        EXPECT_EQ(read.limit, expected) << read.path;
    }

    // Matching an application: by owner, or by a program at or inside the bundle.
    const auto sync = items.reference("com.example.other", "/Applications/Sync.app");
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->source, "LaunchAgents");
    EXPECT_TRUE(items.reference("com.example.xml", "/Applications/Elsewhere.app"));
    EXPECT_EQ(items.reference("x", "/Applications/Notes.app")->detail, "Opens at login");
    // Both paths are beginnings of the program's path as text but end in the middle of a name, so
    // they must not match. Nor does "com.example" match the longer identifiers that start with it.
    EXPECT_FALSE(items.reference("com.example", "/Applications/Syn"));
    EXPECT_FALSE(items.reference("com.example", "/Applications/Sync.ap"));

    // This system's bookmark reader gives no login items; the launchd jobs stay.
    EXPECT_EQ(StartupItems::read(home.string(), fileSystem).entries.size(), 2u);
}

}  // namespace
}  // namespace velmora
