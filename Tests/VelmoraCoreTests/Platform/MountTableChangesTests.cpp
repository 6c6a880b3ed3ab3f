// A mount and an unmount in this process's mount namespace are each seen
// once, and a quiet table is not reported as changed. Runs in a forked child
// with a mount namespace of its own, so that nothing of the machine's mounts.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/MountTableChanges.hpp"
#include "PrivateMountNamespace.hpp"
#include "TestSupport.hpp"

using velmora::MountTableChanges;

namespace {

constexpr int noNamespace = 77;

// The child's steps, each failing with its own exit status.
[[noreturn]] void watchMounts(const std::string& folder) {
    if (!velmora::test::enterPrivateMountNamespace()) _exit(noNamespace);
    MountTableChanges changes;
    if (changes.changed()) _exit(1);  // nothing mounted since it was made
    if (::mount("none", folder.c_str(), "tmpfs", 0, nullptr) != 0) _exit(noNamespace);
    if (!changes.changed()) _exit(2);
    if (changes.changed()) _exit(3);  // the mount is seen once
    if (::umount(folder.c_str()) != 0) _exit(4);
    if (!changes.changed()) _exit(5);
    if (changes.changed()) _exit(6);
    _exit(0);
}

TEST(MountTableChanges, SeesEachMountAndUnmountOnce) {
    velmora::test::TempDir dir;
    const std::string folder = dir.path().string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) watchMounts(folder);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == noNamespace) GTEST_SKIP() << velmora::test::noPrivateMountNamespace;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed";
}

// A watcher made before the fork and the child's own namespace: its file
// speaks for the parent's table, so the child's first look says yes and it
// then watches the child's table.
[[noreturn]] void watchAfterMovingOn(const MountTableChanges& changes, const std::string& folder) {
    if (!velmora::test::enterPrivateMountNamespace()) _exit(noNamespace);
    if (!changes.changed()) _exit(1);
    if (changes.changed()) _exit(2);  // a quiet table once it watches here
    if (::mount("none", folder.c_str(), "tmpfs", 0, nullptr) != 0) _exit(noNamespace);
    if (!changes.changed()) _exit(3);
    _exit(0);
}

TEST(MountTableChanges, AForkedChildInAnotherNamespaceWatchesItsOwnTable) {
    velmora::test::TempDir dir;
    const std::string folder = dir.path().string();
    const MountTableChanges changes;
    EXPECT_FALSE(changes.changed());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) watchAfterMovingOn(changes, folder);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == noNamespace) GTEST_SKIP() << velmora::test::noPrivateMountNamespace;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed";
}

}  // namespace
