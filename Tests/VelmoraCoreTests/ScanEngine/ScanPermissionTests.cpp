#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>

#include "IndexStore/ScanRecordStore.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process as the unprivileged user 65534 and returns
// what it wrote. Root reads every folder, so permission failures only show
// for another user.
std::string asUnprivilegedUser(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
            setresuid(65534, 65534, 65534) != 0) {
            out = "cannot switch user";
        } else {
            try {
                out = body();
            } catch (const std::exception& e) {
                out = std::string("exception: ") + e.what();
            }
        }
        (void)!write(fds[1], out.data(), out.size());
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

TEST(ScanPermissions, UnreadableFolderIsOneNoPermissionFailureAndTheScanCompletes) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user";
    test::TempDir dir;
    const auto root = test::buildLockedTree(dir.path());

    for (const auto walker : {ScanWalker::bulk, ScanWalker::fileManager}) {
        for (const auto parallelism : {ScanParallelism::sequential(), ScanParallelism::automatic()}) {
            const auto out = asUnprivilegedUser([&] {
                IndexStore store(dir / "db/index.sqlite");
                ScanCoordinator coordinator(store, 1000, nullptr, walker, ScanSkipList{});
                const auto result = coordinator.runScan("S", root, parallelism, false);
                std::string text = std::to_string(result.recordsWritten);
                for (const auto& f : result.failures) {
                    text += "|" + f.path.value_or("") + "|" + f.reason.value_or("") + "|" +
                            std::to_string(f.count);
                }
                return text;
            });
            EXPECT_EQ(out, "3|" + root + "/locked|No permission|1")
                << rawValue(walker) << (parallelism.isSequential() ? " sequential" : " parallel");
        }
    }
}

// A stop asked for while one huge folder is read is seen inside that read,
// not after it. The folder is listable but not searchable for the walking
// user, so every entry the walker reads after the stop shows as one more
// failure: a walk that only looks at the stop between folders reads all
// 200,000 of them first.
TEST(ScanPermissions, AStopIsSeenWhileAHugeFolderIsRead) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user";
    constexpr int kEntries = 200000;
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const auto root = fs::canonical(dir.path()).string();
    const std::string big = root + "/big";
    fs::create_directory(big);
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = big + "/f" + std::to_string(i);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        close(fd);
    }
    // Read and list, but no search: each entry's status read is refused.
    fs::permissions(big, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);

    const auto out = asUnprivilegedUser([&] {
        long long failures = 0;
        bool stop = false;
        BulkFileEnumerator walker;
        walker.enumerate(
            root,
            [&](const std::string& path, const std::error_code&) {
                if (path != big) ++failures;
                stop = true;
            },
            [&] { return stop; }, [](FileEnumeratorEntry&&) {});
        return std::to_string(failures);
    });
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(out.front()))) << out;
    EXPECT_GE(std::stoll(out), 1);
    EXPECT_LE(std::stoll(out), static_cast<long long>(BulkFileEnumerator::kStopCheckEvery)) << out;
}

}  // namespace
}  // namespace velmora
