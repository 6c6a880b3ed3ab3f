/*
 * Runs a real journal over a temporary tree, changes files on disk and checks what a later replay
 * says. The usual path is to start the journal, keep the current event id as `since`, change the
 * tree, wait for an expected event and then replay from `since`. Recording runs alongside the
 * test, so a check that something is absent means little until a later event has been seen.
 * Several tests leave gaps in the history, by overflow, a stopped journal, deleted files or
 * trimming, and expect the report to admit the gap instead of passing off a short event list as
 * complete.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "ChangeJournalFixture.hpp"
#include "Platform/JournalLock.hpp"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
namespace Flag = FileEventFlag;

constexpr std::uint32_t kCreatedFile = Flag::itemCreated | Flag::itemIsFile;
constexpr std::uint32_t kCreatedDir = Flag::itemCreated | Flag::itemIsDir;

// Removes a folder and everything in it through descriptors, so paths
// longer than the system's limit can go too.
void removeBelow(int parent, const char* name) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so the removal cannot wander out of the
    // tree. Each call resolves one name relative to `parent`, which keeps the path handed to the
    // kernel short at any depth.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // The stream takes over `fd`, and closedir closes it, so there is no separate close.
    DIR* dir = ::fdopendir(fd);
    std::vector<std::string> children;
    // Names are gathered first because it is unspecified whether readdir still returns entries
    // that are removed during the walk.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string child = entry->d_name;
        if (child != "." && child != "..") children.push_back(child);
    }
    for (const auto& child : children) {
        // With flags 0 unlinkat refuses a directory, so a failure leads to the recursive call. If
        // the entry is a file that could not be unlinked, O_DIRECTORY makes the open there fail
        // and the call returns.
        if (::unlinkat(::dirfd(dir), child.c_str(), 0) != 0) removeBelow(::dirfd(dir), child.c_str());
    }
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// True only when "/" itself is among the paths to rescan. A report that lists just one folder, as
// for an unwatchable one, gives false even though mustScanSubDirs may be set.
bool lostEverything(const Replay& r) {
    return r.report.mustScanSubDirs && std::find(r.report.mustScanPaths.begin(), r.report.mustScanPaths.end(),
                                                 "/") != r.report.mustScanPaths.end();
}

TEST_F(ChangeJournalTest, RecordsWritesDeletionsNewFoldersAndHardLinks) {
    startJournal();
    const auto since = currentEventId();
    // Nothing has changed yet, so a complete report here shows that later findings stem from the
    // changes below.
    EXPECT_TRUE(replay(since).report.isComplete());

    writeFile(at("a/one.txt"), "changed");
    fs::remove_all(at("b"));
    fs::create_directories(at("c/d/e"));
    writeFile(at("c/d/e/new.txt"), "x");
    ASSERT_EQ(::link(at("a/one.txt").c_str(), at("a/linked.txt").c_str()), 0);

    // The link is the last change made, so its event is the one to wait for; a single replay can
    // then check the earlier changes as well.
    ASSERT_TRUE(waitForEvent(since, at("a/linked.txt"), kCreatedFile));
    const auto r = replay(since);
    EXPECT_TRUE(r.has(at("a/one.txt"), Flag::itemModified));
    EXPECT_TRUE(r.has(at("b"), Flag::itemRemoved | Flag::itemIsDir));
    EXPECT_TRUE(r.has(at("c"), kCreatedDir));
    EXPECT_TRUE(r.has(at("c/d/e"), kCreatedDir));
    EXPECT_TRUE(r.has(at("c/d/e/new.txt"), kCreatedFile));
    EXPECT_TRUE(r.report.isComplete());
    EXPECT_FALSE(r.mentions(folder().string()));

    // Starting from 0 demands that the first id is at least 1, and the strict comparison also
    // rejects two events sharing an id.
    std::uint64_t previous = 0;
    for (const auto& event : storedEvents()) {
        EXPECT_GT(event.eventId, previous);
        previous = event.eventId;
    }
    EXPECT_GE(currentEventId(), previous);
}

TEST_F(ChangeJournalTest, EverythingInANewFolderIsRecordedEvenBeforeItsWatch) {
    // The reader is held while the folder and its contents appear, so the
    // contents exist before the folder's watch does.
    gateReader();
    startJournal();
    const auto since = currentEventId();
    holdReader();
    fs::create_directories(at("fresh"));
    // Order matters: hold first, then make `fresh`, then wait until the reader has stopped. Making
    // the inner entries before that would let the reader place a watch on `fresh` in time and the
    // case would not be tested.
    ASSERT_TRUE(eventually([&] { return readerHeld(); }));
    fs::create_directories(at("fresh/inner"));
    writeFile(at("fresh/inner/early.txt"), "x");
    writeFile(at("fresh/top.txt"), "x");
    releaseReader();

    // The kernel reports only direct children of a watched folder, so it queued nothing for these
    // inner entries. Their records have to come from the journal looking into the new folder
    // itself.
    ASSERT_TRUE(waitForEvent(since, at("fresh/inner/early.txt"), kCreatedFile));
    const auto r = replay(since);
    EXPECT_TRUE(r.has(at("fresh"), kCreatedDir));
    EXPECT_TRUE(r.has(at("fresh/inner"), kCreatedDir));
    EXPECT_TRUE(r.has(at("fresh/top.txt"), kCreatedFile));
    EXPECT_TRUE(r.report.isComplete());

    // And the new folders are watched from then on.
    const auto later = currentEventId();
    writeFile(at("fresh/inner/late.txt"), "x");
    EXPECT_TRUE(waitForEvent(later, at("fresh/inner/late.txt"), kCreatedFile));
}

TEST_F(ChangeJournalTest, MovesWithinOutOfAndIntoTheTreeArePairedAndFollowed) {
    fs::create_directories(at("a/sub/deep"));
    fs::create_directories(at("a/gone/x"));
    const fs::path out = outside_->path();
    fs::create_directories(out / "in" / "inner");
    writeFile(out / "in" / "inner" / "f.txt", "x");
    startJournal();
    const auto since = currentEventId();

    // A kernel watch stays with the folder it was placed on, not with its path. The journal must
    // therefore rename what it knows about `deep`, or the next write would be recorded under
    // a/sub.
    fs::rename(at("a/sub"), at("b/sub"));
    writeFile(at("b/sub/deep/after.txt"), "x");
    ASSERT_TRUE(waitForEvent(since, at("b/sub/deep/after.txt"), kCreatedFile));

    fs::rename(at("a/one.txt"), out / "one.txt");
    fs::rename(at("a/gone"), out / "gone");
    // The move out must be recorded before the write that follows, since until then the journal
    // may still hold a watch on `x` and could record a file that now lies outside the tree.
    ASSERT_TRUE(waitForEvent(since, at("a/gone"), Flag::itemRenamed | Flag::itemIsDir));
    writeFile(out / "gone" / "x" / "later.txt", "x");

    fs::rename(out / "in", at("b/in"));
    writeFile(at("b/in/inner/new.txt"), "x");
    ASSERT_TRUE(waitForEvent(since, at("b/in/inner/new.txt"), kCreatedFile));

    const auto r = replay(since);
    EXPECT_TRUE(r.has(at("a/sub"), Flag::itemRenamed | Flag::itemIsDir));
    EXPECT_TRUE(r.has(at("b/sub"), Flag::itemRenamed | Flag::itemIsDir));
    EXPECT_FALSE(r.mentions(at("a/sub/deep/after.txt")));
    EXPECT_TRUE(r.has(at("a/one.txt"), Flag::itemRenamed | Flag::itemIsFile));
    EXPECT_TRUE(r.has(at("b/in"), Flag::itemRenamed | Flag::itemIsDir));
    // Moving `in` produces a rename for the top folder only. What came along with it was never
    // seen before, so it is expected as created.
    EXPECT_TRUE(r.has(at("b/in/inner"), kCreatedDir));
    EXPECT_TRUE(r.has(at("b/in/inner/f.txt"), kCreatedFile));
    EXPECT_FALSE(r.mentions("later.txt"));
    for (const auto& event : storedEvents()) EXPECT_FALSE(event.path.starts_with(out.string())) << event.path;
    EXPECT_TRUE(r.report.isComplete());
}

TEST_F(ChangeJournalTest, QueueOverflowIsDroppedEventsAndWatchesAreRebuilt) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    long long limit = 0;
    // An unreadable limit skips as well, so the loop below always has a real bound.
    if (!(limitFile >> limit) || limit > 200'000)
        GTEST_SKIP() << "the kernel's event queue is too large to fill";
    gateReader();
    startJournal();
    const auto since = currentEventId();
    holdReader();
    writeFile(at("a/first.txt"), "x");
    ASSERT_TRUE(eventually([&] { return readerHeld(); }));
    // Alternating writes to two files: the kernel folds only repeats of the
    // same event, so each write queues one event.
    const int one = ::open(at("a/one.txt").c_str(), O_WRONLY | O_CLOEXEC);
    const int two = ::open(at("a/first.txt").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(one, 0);
    ASSERT_GE(two, 0);
    // With a limit of 16384, for example, this makes 16484 writes while nobody reads, so the queue
    // is sure to overflow.
    for (long long i = 0; i < limit + 100; ++i) ASSERT_EQ(::write(i % 2 ? one : two, "x", 1), 1);
    ::close(one);
    ::close(two);
    // The queue is already full, so the creation of this folder goes unreported and only a fresh
    // walk of the tree can find it.
    fs::create_directories(at("during/overflow"));
    releaseReader();

    ASSERT_TRUE(eventually([&] { return lostEverything(replay(since)); }));
    bool kernelDropped = false;
    for (const auto& event : storedEvents()) {
        // The loss is stored as an event at "/", so it reaches each replay whose `since` lies
        // before it. One that starts later, like the last check here, is complete again.
        kernelDropped |= event.path == "/" && (event.flags & Flag::kernelDropped);
    }
    EXPECT_TRUE(kernelDropped);
    // The folder made while events were dropped is watched after the rebuild.
    const auto after = currentEventId();
    writeFile(at("during/overflow/after.txt"), "x");
    ASSERT_TRUE(waitForEvent(after, at("during/overflow/after.txt"), kCreatedFile));
    EXPECT_TRUE(replay(after).report.isComplete());
}

TEST_F(ChangeJournalTest, FolderThatCannotBeWatchedIsReportedUntilItGoes) {
    // A chain of folders whose full path outgrows the system's path limit:
    // the deepest ones cannot be given a watch.
    fs::create_directories(at("deep"));
    // A failed ASSERT returns from the test at once, so the removal is tied to scope. After the
    // explicit removal further down, this second call finds nothing to open and returns.
    struct Cleanup {
        std::string tree;
        ~Cleanup() { removeBelow(AT_FDCWD, (tree + "/deep").c_str()); }
    } cleanup{tree()};
    // Each level adds 251 characters with its slash, so 18 levels give 4518, past Linux's limit of
    // 4096, while a single name stays below 255. Working from descriptors lets the chain grow
    // beyond what one path can express.
    const std::string name(250, 'd');
    int fd = ::open(at("deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < 18 && fd >= 0; ++level) {
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    ::close(fd);

    startJournal();
    const auto unwatched =
        ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder()))->unwatched();
    // At least the two deepest levels are past the limit, yet one entry is expected: the highest
    // folder that failed stands for what lies below it.
    ASSERT_EQ(unwatched.size(), 1u);
    EXPECT_TRUE(unwatched[0].starts_with(at("deep/")));
    // Reported to every later replay below it, not to others.
    const auto now = currentEventId();
    const auto r = replay(now);
    // `now` was taken after the journal started, so this is not a gap in time. The folder stays a
    // blind spot for as long as it exists.
    EXPECT_EQ(r.report.mustScanPaths, unwatched);
    EXPECT_FALSE(r.report.isUsable());
    EXPECT_TRUE(replay(now, {at("a")}).report.isComplete());

    removeBelow(AT_FDCWD, at("deep").c_str());
    ASSERT_TRUE(eventually([&] {
        return ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder()))->unwatched().empty();
    }));
    EXPECT_TRUE(replay(currentEventId()).report.isComplete());
}

TEST_F(ChangeJournalTest, TimeWithoutAJournalIsReportedAsDroppedEvents) {
    startJournal();
    const auto since = currentEventId();
    stopJournal();
    writeFile(at("a/while-stopped.txt"), "x");

    // Nobody records now: the history cannot vouch for the present.
    EXPECT_TRUE(lostEverything(replay(since)));
    EXPECT_FALSE(JournalLock::isHeld(ChangeJournal::lockFileIn(folder())));

    startJournal();
    const auto r = replay(since);
    // `since` lies before the stop, so the restarted journal must own up to the pause even though
    // it is recording again. Only ids taken after the restart give a complete replay.
    EXPECT_TRUE(lostEverything(r));
    EXPECT_FALSE(r.report.isUsable());
    EXPECT_TRUE(replay(currentEventId()).report.isComplete());
}

TEST_F(ChangeJournalTest, RecreatedJournalHasNewHistoryIdsAndKeepsIdsGrowing) {
    startJournal();
    const auto firstId = history_->historyId(tree());
    ASSERT_TRUE(firstId);
    // A folder below a root shares the root's history id.
    EXPECT_EQ(history_->historyId(at("a")), firstId);
    const auto since = currentEventId();
    stopJournal();
    // SQLite keeps a write-ahead log and a shared-memory file beside the database. All three go,
    // so nothing of the old history is left; removing one that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(ChangeJournalStore::fileIn(folder()).string() + suffix);
    }
    EXPECT_EQ(currentEventId(), 0u);
    EXPECT_FALSE(history_->historyId(tree()));

    startJournal();
    const auto secondId = history_->historyId(tree());
    ASSERT_TRUE(secondId);
    EXPECT_NE(*secondId, *firstId);
    // Ids continue above the old ones although the file that held them is gone. If they restarted
    // low, an old `since` could pass for a point in the new history.
    EXPECT_GT(currentEventId(), since);
    EXPECT_TRUE(lostEverything(replay(since)));
    // An id beyond this history's end comes from another history.
    EXPECT_TRUE(lostEverything(replay(currentEventId() + 1000)));
}

TEST_F(ChangeJournalTest, FileRemovedWhileRecordingStartsANewHistory) {
    startJournal();
    const auto firstId = history_->historyId(tree());
    ASSERT_TRUE(firstId);
    const auto since = currentEventId();
    // On Linux a deleted file stays writable through open descriptors, so writes would not fail
    // and the journal has to notice the loss by other means.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(ChangeJournalStore::fileIn(folder()).string() + suffix);
    }
    // An absent id counts as not ready yet, because there may be a moment with no file to read.
    ASSERT_TRUE(eventually([&] {
        const auto id = history_->historyId(tree());
        return id && *id != *firstId;
    }));
    EXPECT_TRUE(lostEverything(replay(since)));
    const auto later = currentEventId();
    writeFile(at("a/after.txt"), "x");
    EXPECT_TRUE(waitForEvent(later, at("a/after.txt"), kCreatedFile));
}

TEST_F(ChangeJournalTest, TrimmedHistoryIsReportedAsDroppedEvents) {
    options_.maxStoredEvents = 2;
    startJournal();
    const auto since = currentEventId();
    for (int i = 0; i < 6; ++i) writeFile(at("a/f" + std::to_string(i)), "x");
    // Once the history starts after `since`, events the replay would need are gone: six files were
    // written and only two events may stay.
    ASSERT_TRUE(eventually([&] {
        return ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder()))->historyStart() >
               since;
    }));
    EXPECT_TRUE(lostEverything(replay(since)));
    EXPECT_TRUE(eventually([&] { return storedEvents().size() <= 2; }));
}

TEST_F(ChangeJournalTest, RootsOutsideTheWatchedFoldersHaveNoHistory) {
    startJournal();
    const std::string out = outside_->path().string();
    EXPECT_FALSE(history_->historyId(out));
    const auto r = replay(currentEventId(), {out});
    EXPECT_TRUE(r.report.mustScanSubDirs);
    // The requested root is named rather than "/", so a caller learns exactly which folder has no
    // history.
    EXPECT_EQ(r.report.mustScanPaths, std::vector<std::string>{out});
}

TEST_F(ChangeJournalTest, AddedRootStartsItsHistoryWhenItsWatchesAreInPlace) {
    startJournal();
    const fs::path extra = outside_->path() / "extra";
    fs::create_directories(extra / "old");
    const auto since = currentEventId();
    journal_->addRoots({extra.string()});
    // The id appearing is the signal that watches are in place. `later` must be read after it,
    // since an earlier id, like `since`, still calls for a scan.
    ASSERT_TRUE(eventually([&] { return history_->historyId(extra.string()).has_value(); }));
    const auto r = replay(since, {extra.string()});
    EXPECT_TRUE(r.report.mustScanSubDirs);

    const auto later = currentEventId();
    writeFile(extra / "old" / "new.txt", "x");
    // waitForEvent replays over the fixture tree, which does not hold this root, so the wait is
    // spelled out with the root given.
    ASSERT_TRUE(eventually([&] {
        return replay(later, {extra.string()}).has((extra / "old" / "new.txt").string(), kCreatedFile);
    }));
    EXPECT_TRUE(replay(later, {extra.string()}).report.isComplete());
}

TEST_F(ChangeJournalTest, RemovedRootIsReportedAsRootChanged) {
    startJournal();
    const auto since = currentEventId();
    fs::remove_all(tree());
    EXPECT_TRUE(eventually([&] { return replay(since).report.rootChanged; }));
}

TEST_F(ChangeJournalTest, NeverWatchesItsOwnFilesButReportsTheirFolderAsChanged) {
    // The home path is resolved first so that the root and the `own` prefix built from it have the
    // same spelling as recorded paths.
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(home_->path().c_str(), resolved), nullptr);
    const std::string home = resolved;
    startJournal({home});
    const auto since = currentEventId();
    for (int i = 0; i < 5; ++i) writeFile(at("a/f" + std::to_string(i)), "x");
    ASSERT_TRUE(eventually([&] { return replay(since, {home}).has(at("a/f4"), kCreatedFile); }));
    const std::string own = (fs::path(home) / ".velmora" / "run").string();
    for (const auto& event : storedEvents()) EXPECT_FALSE(event.path.starts_with(own)) << event.path;
    const auto r = replay(since, {home});
    // No stored event lies at or below this folder, so the entry has to be added during replay.
    EXPECT_TRUE(r.has(own, 0));
    EXPECT_TRUE(r.report.isComplete());
}

TEST_F(ChangeJournalTest, FilesArePrivateAndOneProcessRecordsAtATime) {
    startJournal();
    struct stat st {};
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = ChangeJournalStore::fileIn(folder()).string() + suffix;
        // The side files may be absent, in which case there are no permissions to check.
        if (::stat(file.c_str(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
        }
    }
    // The same options point it at the same folder. Its start does not fail while the first
    // journal records; it stands by and takes over after the stop.
    ChangeJournal second(options_);
    second.start();
    const auto since = currentEventId();
    writeFile(at("a/while-first.txt"), "x");
    ASSERT_TRUE(waitForEvent(since, at("a/while-first.txt"), kCreatedFile));
    EXPECT_FALSE(second.isRecording());
    stopJournal();
    EXPECT_TRUE(eventually([&] { return second.isRecording(); }));
    // Read only after the takeover, because changes made between the two recorders belong to no
    // history.
    const auto later = currentEventId();
    writeFile(at("a/while-second.txt"), "x");
    EXPECT_TRUE(waitForEvent(later, at("a/while-second.txt"), kCreatedFile));
    second.stop();
}

}  // namespace
}  // namespace velmora::test
