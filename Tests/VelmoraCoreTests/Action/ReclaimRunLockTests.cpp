// One reclaim at a time on an index: a run takes the lock file beside the
// index for as long as it runs, and a run that finds it held, in this
// process or in another one, moves nothing and says why, as does one whose
// lock file cannot be opened. A process that dies holding the lock leaves
// it free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>

#include "Action/ReclaimRunLock.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/FileLock.hpp"
#include "RunnerFixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;

const std::string kAnotherRun = "Another reclaim is running on this index; try again when it ends.";

fs::path runLockFile(const IndexStore& store) {
    return store.databasePath() + ".reclaim.lock";
}

// Whether the lock file could be taken now, by an opening of its own.
bool runLockIsFree(const fs::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) return false;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    ::flock(fd.get(), LOCK_UN);
    return true;
}

ReclaimPlan lockedPlanOf(std::vector<ReclaimPlanItem> items) {
    return {
        "7A000000-0000-4000-8000-000000000001", test::RunnerFixture::scanId, {}, std::move(items), {}, {}};
}

// The sentence a call ends with, or nothing when it returns.
template <class Call>
std::optional<std::string> sentenceOf(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

bool trashStaysEmpty(const test::RunnerFixture& fixture) {
    const fs::path files = fixture.trash / "files";
    return !fs::exists(files) || fs::is_empty(files);
}

// A child process that holds what `take` took until it is ended, as another
// program's run would. Only system calls after the fork (other threads may
// hold locks of the allocator): `take` makes nothing but system calls.
class HoldingChild {
public:
    explicit HoldingChild(const std::function<bool()>& take) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            if (!take()) ::_exit(2);
            const char byte = 'h';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~HoldingChild() { (void)end(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool holds() const { return holds_; }
    // Kills the child (as a crash would end it) and waits for it; whether it ended.
    bool end() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

// While another holder has the index's lock, neither the production runner
// (in both modes) nor a runner built on its own moves anything; once the
// lock is free the same plan runs.
TEST(ReclaimRunLock, ARunWhileTheIndexIsLockedMovesNothing) {
    test::RunnerFixture fixture;
    const ReclaimPlan plan = lockedPlanOf({fixture.pathItem("big.log"), fixture.pathItem("cache")});
    {
        const FileLock held(runLockFile(*fixture.store));
        for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
            SCOPED_TRACE(static_cast<int>(mode));
            const auto runner = ReclaimRunner::system(*fixture.store, mode);
            EXPECT_EQ(sentenceOf([&] { runner->execute(plan); }), kAnotherRun);
            EXPECT_EQ(sentenceOf([&] { runner->executeReviewed(plan); }), kAnotherRun);
        }
        EXPECT_EQ(sentenceOf([&] { fixture.runner()->run(plan); }), kAnotherRun);
        EXPECT_TRUE(fs::exists(fixture.work / "big.log"));
        EXPECT_TRUE(fs::exists(fixture.work / "cache/one.bin"));
        EXPECT_TRUE(trashStaysEmpty(fixture));
        EXPECT_FALSE(runLockIsFree(runLockFile(*fixture.store)));
    }
    const auto outcome = ReclaimRunner::system(*fixture.store)->execute(plan);
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::trashed);
    EXPECT_EQ(outcome.items[1].status.kind, Kind::trashed);
    EXPECT_FALSE(fs::exists(fixture.work / "big.log"));
    EXPECT_TRUE(runLockIsFree(runLockFile(*fixture.store)));
}

// The lock is held while the items run: a second run started right when the
// first one's item is being moved is refused, and the first one finishes.
// After the run (and after a retry) the lock is free again.
TEST(ReclaimRunLock, TheLockIsHeldWhileTheItemsRun) {
    test::RunnerFixture fixture;
    const ReclaimPlan first = lockedPlanOf({fixture.pathItem("big.log")});
    const ReclaimPlan second = lockedPlanOf({fixture.pathItem("cache")});
    std::optional<std::string> secondRun;
    bool lockedDuringItem = false;
    bool failOnce = true;
    std::unique_ptr<ReclaimRunner> other;
    const auto dispatch = fixture.dispatch();
    ReclaimRunner runner(*fixture.store,
                         [&](const CleanCommand& command, const std::string& url) -> CleanCommandResult {
                             lockedDuringItem = !runLockIsFree(runLockFile(*fixture.store));
                             secondRun = sentenceOf([&] { other->execute(second); });
                             if (failOnce) {
                                 failOnce = false;
                                 throw std::runtime_error("Busy for now");
                             }
                             return dispatch(command, url);
                         },
                         fixture.trashClient, fixture.undoLog, {});
    other = fixture.runner();

    const auto outcome = runner.execute(first);
    EXPECT_TRUE(lockedDuringItem);
    EXPECT_EQ(secondRun, kAnotherRun);
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
    EXPECT_TRUE(runLockIsFree(runLockFile(*fixture.store)));

    lockedDuringItem = false;
    secondRun.reset();
    const auto retried = runner.executeRetry(outcome);
    EXPECT_TRUE(lockedDuringItem);
    EXPECT_EQ(secondRun, kAnotherRun);
    ASSERT_EQ(retried.items.size(), 1u);
    EXPECT_EQ(retried.items[0].status.kind, Kind::trashed);
    EXPECT_TRUE(fs::exists(fixture.work / "cache/one.bin"));
    EXPECT_TRUE(runLockIsFree(runLockFile(*fixture.store)));
}

// Every name of the index leads to the one lock: a link to the index file,
// a second name of it and a path through a link to its folder, each held
// against the others; the production runner on a store opened through a
// link is refused while a run holds the index.
TEST(ReclaimRunLock, NoNameOfTheIndexMakesASecondLock) {
    test::RunnerFixture fixture;
    const fs::path real = fixture.store->databasePath();
    const fs::path linked = fixture.root / "link.sqlite";
    fs::create_symlink(real, linked);
    fs::create_hard_link(real, fixture.root / "second.sqlite");
    fs::create_directory_symlink(real.parent_path(), fixture.root / "linked-folder");
    const std::vector<fs::path> names{real, linked, fixture.root / "second.sqlite",
                                      fixture.root / "linked-folder" / real.filename()};
    for (const auto& held : names) {
        const ReclaimRunLock running(held.string());
        for (const auto& other : names) {
            SCOPED_TRACE(held.string() + " held, " + other.string() + " asked");
            EXPECT_EQ(sentenceOf([&] { ReclaimRunLock second(other.string()); }), kAnotherRun);
        }
    }
    // The lock file lies beside the index's real file, whatever name was given.
    EXPECT_EQ(ReclaimRunLock::fileOf(linked.string()), real.string() + ".reclaim.lock");

    IndexStore throughLink(linked);
    const ReclaimPlan plan = lockedPlanOf({fixture.pathItem("big.log")});
    {
        const FileLock held(runLockFile(*fixture.store));
        EXPECT_EQ(sentenceOf([&] { ReclaimRunner::system(throughLink)->execute(plan); }), kAnotherRun);
    }
    EXPECT_TRUE(fs::exists(fixture.work / "big.log"));
    EXPECT_TRUE(trashStaysEmpty(fixture));
}

// The lock file removed, or replaced by another file, while a run holds it:
// a second run still finds the index held, and once the first ends the
// next one runs.
TEST(ReclaimRunLock, ALockFileRemovedOrReplacedWhileARunHoldsItLetsNoSecondRunIn) {
    test::RunnerFixture fixture;
    const std::string index = fixture.store->databasePath();
    const ReclaimPlan plan = lockedPlanOf({fixture.pathItem("big.log")});
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        {
            const ReclaimRunLock running(index);
            fs::remove(runLockFile(*fixture.store));
            if (replaced) test::writeFile(runLockFile(*fixture.store), "");
            EXPECT_EQ(sentenceOf([&] { ReclaimRunLock second(index); }), kAnotherRun);
            EXPECT_EQ(sentenceOf([&] { ReclaimRunner::system(*fixture.store)->execute(plan); }), kAnotherRun);
            EXPECT_TRUE(fs::exists(fixture.work / "big.log"));
        }
        EXPECT_EQ(sentenceOf([&] { ReclaimRunLock next(index); }), std::nullopt);
    }
    const auto outcome = ReclaimRunner::system(*fixture.store)->execute(plan);
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::trashed);
}

// Another user's process that holds the index's socket name keeps no run
// out (the lock file still counts); one of this user's keeps every run out.
TEST(ReclaimRunLock, OnlyAHolderOfThisUserKeepsARunOut) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hold the name as another user";
    test::RunnerFixture fixture;
    const std::string index = fixture.store->databasePath();
    const auto name = ReclaimRunLock::nameOf(index);
    ASSERT_TRUE(name.has_value());
    for (const uid_t holder : {static_cast<uid_t>(65534), ::geteuid()}) {
        SCOPED_TRACE(holder);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name->data(), name->size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name->size());
        const HoldingChild child([&] {
            if (::setresuid(holder, holder, holder) != 0) return false;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                   ::listen(fd, 4) == 0;
        });
        ASSERT_TRUE(child.holds());
        EXPECT_EQ(sentenceOf([&] { ReclaimRunLock run(index); }),
                  holder == ::geteuid() ? std::optional<std::string>(kAnotherRun) : std::nullopt);
    }
    EXPECT_EQ(sentenceOf([&] { ReclaimRunLock run(index); }), std::nullopt);
}

// An undo puts items back as a run moves them: while another run holds the
// index it puts nothing back and says why; once the lock is free it does.
TEST(ReclaimRunLock, AnUndoPutsNothingBackWhileAnotherRunHoldsTheIndex) {
    test::RunnerFixture fixture;
    const auto runner = ReclaimRunner::system(*fixture.store);
    const auto outcome = runner->execute(lockedPlanOf({fixture.pathItem("big.log")}));
    ASSERT_EQ(outcome.items.size(), 1u);
    ASSERT_EQ(outcome.items[0].status.kind, Kind::trashed);
    ASSERT_FALSE(fs::exists(fixture.work / "big.log"));
    {
        const FileLock held(runLockFile(*fixture.store));
        EXPECT_EQ(sentenceOf([&] { runner->undo(outcome); }), kAnotherRun);
        EXPECT_FALSE(fs::exists(fixture.work / "big.log"));
    }
    const auto undone = runner->undo(outcome);
    EXPECT_EQ(undone.result.restored, std::vector<std::string>{fixture.url("big.log")});
    EXPECT_TRUE(fs::exists(fixture.work / "big.log"));
}

// A lock file that cannot be opened (a folder stands in its place) stops
// the run with one sentence, before anything moves.
TEST(ReclaimRunLock, ALockFileThatCannotBeOpenedStopsTheRunWithASentence) {
    test::RunnerFixture fixture;
    fs::create_directory(runLockFile(*fixture.store));
    const ReclaimPlan plan = lockedPlanOf({fixture.pathItem("big.log")});
    EXPECT_EQ(sentenceOf([&] { ReclaimRunner::system(*fixture.store)->execute(plan); }),
              "The reclaim lock beside the index could not be taken (Is a directory).");
    EXPECT_TRUE(fs::exists(fixture.work / "big.log"));
    EXPECT_TRUE(trashStaysEmpty(fixture));
}

// A process that holds the lock blocks runs while it lives; killed (as a
// crash would end it), it leaves the lock free and the next run goes ahead.
TEST(ReclaimRunLock, AProcessKilledWhileHoldingTheLockFreesIt) {
    test::RunnerFixture fixture;
    const std::string lockFile = runLockFile(*fixture.store).string();
    HoldingChild child([&] {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    });
    ASSERT_TRUE(child.holds());

    const ReclaimPlan plan = lockedPlanOf({fixture.pathItem("big.log")});
    EXPECT_EQ(sentenceOf([&] { ReclaimRunner::system(*fixture.store)->execute(plan); }), kAnotherRun);
    EXPECT_TRUE(fs::exists(fixture.work / "big.log"));

    ASSERT_TRUE(child.end());
    const auto outcome = ReclaimRunner::system(*fixture.store)->execute(plan);
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::trashed);
    EXPECT_FALSE(fs::exists(fixture.work / "big.log"));
}

}  // namespace
}  // namespace velmora
