/*
 * Checks how undo-log runs are matched to files still in the Trash and how a matched item is moved
 * back. The first two tests feed the matcher hand-built log entries and an in-memory set of
 * existing paths, so they touch no real files. The others use a fixture that really trashes files
 * below a temporary root, records the run in an SQLite index, matches from that log and hands the
 * results to the restorer. Matched items are snapshots: several tests change the disk between
 * matching and restoring, to show that the restorer checks again by itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/TrashRestoreError.hpp"
#include "CleanCommands/TrashRestorer.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "SecondVolume.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScopedEnv;
using test::TempDir;
using test::writeFile;
using Clock = std::chrono::system_clock;

// The log keeps locations as file URLs, so both the keys and the values of a run's Trash map go
// through here. Plain paths are used only for the existence set and for ids.
std::string url(const std::string& path) {
    return ReclaimPlanItem::fileURL(path);
}

// The safety level is fixed because no expectation here reads it. Source and command vary, since
// the label and the clone-swap flag are derived from them.
ReclaimPlanItem planItem(const std::string& path, std::int64_t size, ReclaimSource source,
                         CleanCommand command = CleanCommand::removeDirectory()) {
    return {url(path), size, ReclaimSafety::auto_, std::move(command), std::move(source)};
}

// The Trash map runs from original URL to trashed URL. The plan id is derived from the row id, so
// id 3 gives "PLAN-3", which lets a test tell which run an item came from. The time is counted in
// seconds from the clock's epoch.
UndoLogEntry entry(std::int64_t id, int seconds, std::vector<ReclaimPlanItem> items,
                   std::map<std::string, std::string> trashURLs, ReclaimMode mode = ReclaimMode::trash) {
    return {id,     "PLAN-" + std::to_string(id),
            "scan", Clock::time_point(std::chrono::seconds(seconds)),
            mode,   std::move(items),
            {},     std::move(trashURLs),
            {}};
}

// Compares exact strings and resolves nothing, so a path is found only if the matcher asks for it
// in its standardized form.
struct Existing : FileExistence {
    std::set<std::string> paths;
    bool exists(const std::string& path) const override { return paths.count(path) != 0; }
};

TEST(VelmoraTrashMatcher, StandardizedPathsDropDotSegmentsButNoLinks) {
    // Traced by segment: "." is dropped, "b" is cancelled by "..", %20 is decoded to a space and
    // the closing slash goes, leaving "/a/c d". This is done on the text alone.
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("file:///a/./b/../c%20d/"), "/a/c d");
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("/a/b/.."), "/a");
    // A ".." at the root has nothing to cancel and is dropped, so the result stays absolute.
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("file:///../x"), "/x");
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("file:///"), "/");
    // Other schemes and relative paths have no absolute file path, so the answer is no value
    // instead of a guess.
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("docker://local/images"), std::nullopt);
    EXPECT_EQ(VelmoraTrashMatcher::standardizedPath("relative/x"), std::nullopt);
}

TEST(VelmoraTrashMatcher, MatchesTrashRunsNewestFirstAndLeavesOutWhatCannotBeFoundAgain) {
    const std::string T = "/home/u/.local/share/Trash/files/";
    Existing fs;
    // "/p/taken" and "/p/clone" are original locations that are occupied again, while the T paths
    // are Trash files. T + "gone" is absent on purpose, and so is T + "x", which means "x/../a"
    // has to be reduced to "a" before the lookup.
    fs.paths = {T + "a",    T + "b",        T + "c",     T + "shared", T + "perm",
                T + "same", "/elsewhere/x", T + "clone", "/p/taken",   "/p/clone"};
    const auto dupClone = CleanCommand::duplicate("/p/kept", DuplicateMode::clone);
    const std::vector<UndoLogEntry> entries{
        // Older run: its record of "shared" loses to the newer one.
        entry(1, 100, {planItem("/old/shared", 1, ReclaimSource::path("Old"))},
              {{url("/old/shared"), url(T + "shared")}}),
        // A permanent run contributes nothing, even where its Trash files exist.
        entry(2, 300, {planItem("/p/perm", 9, ReclaimSource::path("Perm"))},
              {{url("/p/perm"), url(T + "perm")}}, ReclaimMode::permanent),
        entry(3, 200,
              {planItem("/p/b", 20, ReclaimSource::devCache("Node")),
               planItem("/p/./b", 99, ReclaimSource::path("second of the same path")),
               planItem("/p/a", 10, ReclaimSource::devCache("NoSuchDetector")),
               planItem("/p/taken", 30, ReclaimSource::appBundle("com.x", "Xapp")),
               planItem("/p/clone", 40, ReclaimSource::unused("app", "Unused app"), dupClone),
               planItem("/p/shared", 50, ReclaimSource::path("New"))},
              {{url("/p/b"), url(T + "b")},
               {url("/p/a"), url(T + "x/../a")},
               {url("/p/taken"), url(T + "c")},
               {url("/p/clone"), url(T + "clone")},
               {url("/p/shared"), url(T + "shared")},
               {url("/p/no-plan-item"), url(T + "same")},
               {url("/p/gone"), url(T + "gone")},
               {url("/elsewhere/x"), url("/elsewhere/x")},
               {url("/p/outside"), url("/elsewhere/x")}}),
    };
    // Run 3 has nine Trash records. "gone" does not exist, and the two that point to /elsewhere/x
    // exist but lie outside a Trash, so six remain. Run 2 is permanent, and run 1 only claims
    // "shared", which run 3 already holds.
    const auto items = VelmoraTrashMatcher::match(entries, fs);
    // Names come from the original path, not from the Trash file: "taken" is stored as "c" and
    // "no-plan-item" as "same".
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "clone", "no-plan-item", "shared", "taken"}));

    // An unknown name yields a default item, which could satisfy an expectation of false or empty.
    // The comparison of the full name list above is what catches a missing item.
    auto find = [&](const std::string& name) {
        for (const auto& item : items) {
            if (item.name() == name) return item;
        }
        return VelmoraTrashedItem{};
    };
    const auto a = find("a");
    EXPECT_EQ(a.trashedURL, url(T + "x/../a"));  // as stored
    // The id is the standardized Trash path, so two spellings of one Trash file share an id
    // although the stored URL is kept untouched.
    EXPECT_EQ(a.id(), T + "a");
    EXPECT_EQ(a.bytes, 10);
    // A detector that the catalog does not know falls back to its raw name as the label.
    EXPECT_EQ(a.sourceLabel, "NoSuchDetector");
    EXPECT_TRUE(a.canRestore);
    EXPECT_EQ(a.entryId, 3);
    EXPECT_EQ(a.planId, "PLAN-3");
    EXPECT_EQ(a.reclaimedAt, Clock::time_point(std::chrono::seconds(200)));
    const auto b = find("b");
    // "/p/b" and "/p/./b" standardize to the same path, so the plan holds two candidates. The
    // earlier one gives 20 bytes and the "Node" label; the later one, with 99 bytes, is ignored.
    EXPECT_EQ(b.bytes, 20);  // the first item of that path
    EXPECT_EQ(b.sourceLabel, DevCacheDetectorCatalog::info("Node").displayName);
    // Its original path is in the existence set and its command is no clone swap, so putting it
    // back would collide with another file.
    EXPECT_FALSE(find("taken").canRestore);
    EXPECT_EQ(find("taken").sourceLabel, "Xapp");
    EXPECT_TRUE(find("clone").isCloneSwap);
    EXPECT_TRUE(find("clone").canRestore);  // the clone at the path is expected
    EXPECT_EQ(find("clone").sourceLabel, "Unused app");
    const auto orphan = find("no-plan-item");
    // A Trash record without a plan item is still listed, because the file can be put back without
    // knowing its size or source.
    EXPECT_EQ(orphan.bytes, 0);
    EXPECT_EQ(orphan.sourceLabel, "");
    EXPECT_FALSE(orphan.isCloneSwap);
    // Two runs name the same Trash file with different originals. Only one item may result, and it
    // must carry the newer run's original path and label.
    EXPECT_EQ(find("shared").planId, "PLAN-3");
    EXPECT_EQ(find("shared").sourceLabel, "New");

    EXPECT_TRUE(VelmoraTrashMatcher::match({}, fs).empty());
}

// A temporary home with its own trash, and undo rows stored in a real index.
struct RestoreFixture : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse. The lines below take their
    // paths from root, and undoLog refers to index, so moving either one down would use an object
    // that does not exist yet.
    TempDir root;
    ScopedEnv home{"HOME", (root / "home").string()};
    // Sends the home Trash to data/Trash under the temporary root, keeping the tests out of the
    // user's own Trash. It is set before the Trash client is constructed.
    ScopedEnv dataHome{"XDG_DATA_HOME", (root / "data").string()};
    IndexStore index{root / "index.sqlite"};
    SQLiteUndoLogStore undoLog{index};
    SystemTrashClient trash;

    RestoreFixture() { fs::create_directories(root / "home"); }

    // The "files" folder below this holds the trashed items, and "info" holds one .trashinfo file
    // for each, named after the item.
    fs::path homeTrash() const { return root / "data" / "Trash"; }

    // Trashes the paths as one run would and records the run.
    void run(const std::vector<fs::path>& paths, ReclaimMode mode = ReclaimMode::trash, int seconds = 1000,
             CleanCommand command = CleanCommand::removeDirectory()) {
        // The files are moved to the Trash whatever the mode says; the mode only changes what is
        // recorded. The permanent-run test relies on this.
        std::vector<std::string> texts;
        for (const auto& p : paths) texts.push_back(p.string());
        UndoLogEntry recorded = entry(0, seconds, {}, {}, mode);
        // The row goes in without an id, replacing the placeholder 0, so the id seen later on a
        // matched item comes from the store.
        recorded.id.reset();
        // The last digit of the seconds completes the UUID-shaped text: 1000 appends "0". Runs
        // whose seconds end in the same digit would share a plan id.
        recorded.planId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f" + std::to_string(seconds % 10);
        for (const auto& p : paths)
            recorded.succeededItems.push_back(planItem(p, 4096, ReclaimSource::path("Cache"), command));
        // Records the location that the client reports instead of building it from the name, since
        // a name already taken in the Trash leads to a different one.
        for (const auto& [from, to] : trash.recycle(texts)) recorded.trashURLs[url(from)] = url(to);
        undoLog.record(recorded);
    }
    // Reads the log and the real file system anew on each call, so a later call shows the effect
    // of a restore. Items returned earlier do not change.
    std::vector<VelmoraTrashedItem> matched() { return VelmoraTrashMatcher::match(undoLog.recent(500)); }
};

using TrashRestore = RestoreFixture;

TEST_F(TrashRestore, PutsAnItemBackRemovesItsInfoFileAndTrashCliNoLongerListsIt) {
    writeFile(root / "work" / "build cache" / "obj.o", "object");
    writeFile(root / "work" / "log.txt", "log");
    run({root / "work" / "build cache", root / "work" / "log.txt"});
    fs::remove_all(root / "work");  // the folder chain is recreated

    const auto items = matched();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name(), "build cache");
    // The folder name has a space on purpose: it must survive URL encoding in the log as well as
    // the info file.
    EXPECT_EQ(items[0].trashedURL, url((homeTrash() / "files" / "build cache").string()));
    EXPECT_EQ(items[0].bytes, 4096);
    EXPECT_EQ(items[0].sourceLabel, "Cache");
    EXPECT_TRUE(items[0].canRestore);
    ASSERT_TRUE(items[0].entryId.has_value());

    TrashRestorer::restore(items[0], trash);
    EXPECT_EQ(readFile(root / "work" / "build cache" / "obj.o"), "object");
    // symlink_status does not follow links, so even a dangling link left in the Trash would count
    // as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(homeTrash() / "files" / "build cache")));
    EXPECT_FALSE(fs::exists(homeTrash() / "info" / "build cache.trashinfo"));
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / "log.txt.trashinfo"));

    // Once back, the item is no longer found in the Trash.
    const auto after = matched();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].name(), "log.txt");

    // The skip comes last, after the checks that need no outside tool have already run.
    if (access("/usr/bin/trash-list", X_OK) != 0)
        GTEST_SKIP() << "trash-cli is not installed: its listing was not checked";
    const auto listed = test::runProgram("/usr/bin/trash-list", {});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out.find("build cache"), std::string::npos) << listed.out;
    // The item still in the Trash must be listed. Without this check, an empty listing or one of
    // another Trash would also pass the check above.
    EXPECT_NE(listed.out.find((root / "work" / "log.txt").string()), std::string::npos) << listed.out;
}

TEST_F(TrashRestore, RefusesAnOccupiedPathAndAnItemThatLeftTheTrash) {
    writeFile(root / "work" / "notes", "trashed");
    writeFile(root / "work" / "gone", "g");
    run({root / "work" / "notes", root / "work" / "gone"});
    // Written after the run, so the original path is occupied by a different file when the list is
    // made.
    writeFile(root / "work" / "notes", "new notes");
    auto items = matched();
    ASSERT_EQ(items.size(), 2u);
    // Items arrive ordered as "gone", "notes". The copy is reused below as the base for a forged
    // location.
    const auto notes = items[1];
    ASSERT_EQ(notes.name(), "notes");
    EXPECT_FALSE(notes.canRestore);
    try {
        TrashRestorer::restore(notes, trash);
        FAIL() << "restored over an occupied path";
    } catch (const TrashRestoreError& e) {
        EXPECT_EQ(e.kind(), TrashRestoreError::Kind::originalOccupied);
        EXPECT_STREQ(e.what(), "Something else already sits at the original location.");
    }
    EXPECT_EQ(readFile(root / "work" / "notes"), "new notes");
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes"), "trashed");
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / "notes.trashinfo"));

    // Gone from the Trash after the list was made.
    fs::remove(homeTrash() / "files" / "gone");
    try {
        TrashRestorer::restore(items[0], trash);
        FAIL() << "restored an item that left the Trash";
    } catch (const TrashRestoreError& e) {
        EXPECT_STREQ(e.what(), "It is no longer in the Trash.");
    }
    EXPECT_FALSE(fs::exists(root / "work" / "gone"));

    // A location outside every Trash.
    VelmoraTrashedItem outside = notes;
    // The source exists and the new original path is free, so neither of the two earlier refusals
    // applies. Only the check that the source lies in a Trash can stop this move.
    outside.trashedURL = url((root / "work" / "notes").string());
    outside.originalURL = url((root / "work" / "elsewhere").string());
    try {
        TrashRestorer::restore(outside, trash);
        FAIL() << "moved a file that is not in the Trash";
    } catch (const TrashRestoreError& e) {
        EXPECT_STREQ(e.what(), "That item is not in the Trash.");
    }
    EXPECT_EQ(readFile(root / "work" / "notes"), "new notes");
    EXPECT_FALSE(fs::exists(root / "work" / "elsewhere"));
}

// A folder of the original path swapped for a link after the item was
// trashed is never gone through: the put-back is refused, the item stays in
// the Trash with its info file, and nothing lands where the link points,
// whether the folder under the link exists or would have to be made.
TEST_F(TrashRestore, AFolderSwappedForALinkIsNeverGoneThrough) {
    // For this item the link will be the direct parent. For the next one it sits higher up, with
    // "a/b" below it still to be made.
    writeFile(root / "work" / "inner" / "notes.txt", "trashed");
    writeFile(root / "work" / "deep" / "a" / "b" / "log.txt", "log");
    run({root / "work" / "inner" / "notes.txt", root / "work" / "deep" / "a" / "b" / "log.txt"});
    fs::remove_all(root / "work");
    fs::create_directories(root / "work");
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "work" / "inner");
    fs::create_directory_symlink(root / "elsewhere", root / "work" / "deep");

    const auto items = matched();
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        try {
            TrashRestorer::restore(item, trash);
            // Records a failure without leaving the test, so the second item is tried as well.
            ADD_FAILURE() << item.name() << " was put back through a link";
        } catch (const std::system_error& e) {
            // Error codes are equal only if value and category both match, so the restorer has to
            // report ELOOP in the generic category.
            EXPECT_EQ(e.code(), std::error_code(ELOOP, std::generic_category())) << e.what();
        }
        EXPECT_TRUE(fs::exists(homeTrash() / "files" / item.name())) << item.name();
        EXPECT_TRUE(fs::exists(homeTrash() / "info" / (item.name() + ".trashinfo"))) << item.name();
    }
    // Also shows that "a/b" was not created behind the link before the refusal.
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));

    // With the folders real again, both go back, the missing ones made.
    fs::remove(root / "work" / "inner");
    fs::remove(root / "work" / "deep");
    // Only "inner" is made here; "deep/a/b" is left for the restorer. The same item list is used
    // again, so a refused attempt must not use an item up.
    fs::create_directories(root / "work" / "inner");
    for (const auto& item : items) TrashRestorer::restore(item, trash);
    EXPECT_EQ(readFile(root / "work" / "inner" / "notes.txt"), "trashed");
    EXPECT_EQ(readFile(root / "work" / "deep" / "a" / "b" / "log.txt"), "log");
}

TEST_F(TrashRestore, PutsBackFromASecondVolumesTrash) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "projects" / "target" / "debug.bin", "built");
    run({volume.path() / "projects" / "target"});
    // A volume's own Trash folder carries the user id in its name, and this test runs as root,
    // hence 0. The item stays on its volume, where it can be moved back by a rename.
    const fs::path volumeTrash = volume.path() / ".Trash-0";
    ASSERT_TRUE(fs::exists(volumeTrash / "files" / "target"));
    const auto items = matched();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].canRestore);
    TrashRestorer::restore(items[0], trash);
    EXPECT_EQ(readFile(volume.path() / "projects" / "target" / "debug.bin"), "built");
    EXPECT_FALSE(fs::exists(volumeTrash / "info" / "target.trashinfo"));
    EXPECT_TRUE(matched().empty());
    if (access("/usr/bin/trash-list", X_OK) != 0)
        GTEST_SKIP() << "trash-cli is not installed: its listing was not checked";
    const auto listed = test::runProgram("/usr/bin/trash-list", {});
    EXPECT_EQ(listed.out.find((volume.path() / "projects" / "target").string()), std::string::npos)
        << listed.out;
}

TEST_F(TrashRestore, APermanentRunContributesNothing) {
    writeFile(root / "work" / "kept-in-trash", "x");
    run({root / "work" / "kept-in-trash"}, ReclaimMode::permanent);
    // The file is really in the Trash and is recorded, so only the run's mode can keep it out of
    // the result.
    ASSERT_TRUE(fs::exists(homeTrash() / "files" / "kept-in-trash"));
    EXPECT_TRUE(matched().empty());
}

TEST_F(TrashRestore, AnItemFromAGioTrashOfTheSameNameIsLeftAlone) {
    if (access("/usr/bin/gio", X_OK) != 0) GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    writeFile(root / "a" / "report.txt", "ours");
    run({root / "a" / "report.txt"});
    writeFile(root / "b" / "report.txt", "gio's");
    // Both files are called report.txt, so the second gets another name in the shared Trash. The
    // undo log knows only the first.
    const auto gio = test::runProgram("/usr/bin/gio", {"trash", (root / "b" / "report.txt").string()});
    ASSERT_EQ(gio.exitCode, 0) << gio.err;
    const auto items = matched();
    ASSERT_EQ(items.size(), 1u);
    TrashRestorer::restore(items[0], trash);
    EXPECT_EQ(readFile(root / "a" / "report.txt"), "ours");
    EXPECT_FALSE(fs::exists(root / "b" / "report.txt"));
    // gio's item and its info file stay in the Trash.
    size_t left = 0;
    for (const auto& f : fs::directory_iterator(homeTrash() / "files")) {
        // Identified by content, since the name given on a collision is gio's choice.
        EXPECT_EQ(readFile(f.path()), "gio's");
        EXPECT_TRUE(fs::exists(homeTrash() / "info" / (f.path().filename().string() + ".trashinfo")));
        ++left;
    }
    EXPECT_EQ(left, 1u);
}

TEST_F(TrashRestore, ACloneSwapPutsTheOriginalBackAndTrashesTheClone) {
    const fs::path copy = root / "photos" / "copy.jpg";
    writeFile(root / "photos" / "kept.jpg", "pixels");
    writeFile(copy, "pixels");
    // Taken before trashing: the times and mode are needed to fake the clone, and the inode number
    // to recognise the original later.
    struct stat original {};
    ASSERT_EQ(lstat(copy.c_str(), &original), 0);
    run({copy}, ReclaimMode::trash, 1000,
        CleanCommand::duplicate((root / "photos" / "kept.jpg").string(), DuplicateMode::clone));
    // The clone that took the copy's place: same contents, permissions and time.
    writeFile(copy, "pixels");
    // utimensat expects the access time first, then the modification time. Without this the new
    // file would carry a fresh time and count as changed.
    const struct timespec times[2] = {original.st_atim, original.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    // st_mode also holds the file type. The mask keeps the permission bits, so 0100644 becomes
    // 0644.
    fs::permissions(copy, static_cast<fs::perms>(original.st_mode & 07777));

    auto items = matched();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].isCloneSwap);
    EXPECT_TRUE(items[0].canRestore);

    // The put-back is handed the original path, the Trash path and the client.
    StubTrashClient stub;
    std::vector<std::string> handed;
    // The callback takes the place of the real clone put-back, so nothing moves and the same item
    // can be restored for real below.
    TrashRestorer::restore(items[0], stub, FileExistence::system(),
                           [&](const std::string& path, const std::string& trashed, TrashClient& client) {
                               handed = {path, trashed};
                               EXPECT_EQ(&client, &stub);
                           });
    EXPECT_EQ(handed,
              (std::vector<std::string>{copy.string(), (homeTrash() / "files" / "copy.jpg").string()}));

    TrashRestorer::restore(items[0], trash);
    struct stat back {};
    ASSERT_EQ(lstat(copy.c_str(), &back), 0);
    // Clone and original have the same contents, so only the inode number proves that the original
    // file itself came back and not a copy.
    EXPECT_EQ(back.st_ino, original.st_ino);
    EXPECT_FALSE(fs::exists(homeTrash() / "info" / "copy.jpg.trashinfo"));
    // The clone went to the Trash under its hidden name.
    size_t clones = 0;
    for (const auto& f : fs::directory_iterator(homeTrash() / "files")) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(f.path().filename().string().rfind(".velmora-restore-", 0), 0u) << f.path();
        EXPECT_EQ(readFile(f.path()), "pixels");
        ++clones;
    }
    EXPECT_EQ(clones, 1u);
    // The hidden name is used on the way to the Trash, and nothing may be left under it beside the
    // photos.
    for (const auto& f : fs::directory_iterator(root / "photos")) {
        EXPECT_NE(f.path().filename().string().rfind(".velmora", 0), 0u) << f.path();
    }
}

TEST_F(TrashRestore, ACloneThatChangedIsNotReplaced) {
    const fs::path copy = root / "docs" / "copy.pdf";
    writeFile(copy, "original");
    run({copy}, ReclaimMode::trash, 1000, CleanCommand::duplicate("/kept", DuplicateMode::clone));
    // Both texts are 8 bytes long, so the size alone does not reveal the edit.
    writeFile(copy, "edited!!");
    auto items = matched();
    ASSERT_EQ(items.size(), 1u);
    try {
        TrashRestorer::restore(items[0], trash);
        FAIL() << "replaced a changed file";
    } catch (const DuplicateActionError& e) {
        EXPECT_STREQ(e.what(), "Changed since it was replaced.");
    }
    EXPECT_EQ(readFile(copy), "edited!!");
    EXPECT_EQ(readFile(homeTrash() / "files" / "copy.pdf"), "original");

    // With nothing at the path, the original moves straight back.
    fs::remove(copy);
    // With the path free there is no clone to compare or trash, and the item matched before the
    // failed attempt still works.
    TrashRestorer::restore(items[0], trash);
    EXPECT_EQ(readFile(copy), "original");
    EXPECT_FALSE(fs::exists(homeTrash() / "info" / "copy.pdf.trashinfo"));
}

}  // namespace
}  // namespace velmora
