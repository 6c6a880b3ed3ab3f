// The system mount table is the table as it is at each call, though it reads
// /proc/self/mountinfo again only when the kernel says it changed: a mount
// and an unmount show at the next call, and a child process in a mount
// namespace of its own sees its own mounts, not the table its parent read.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>

#include "BackgroundProgram.hpp"
#include "Platform/MountTable.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool listsMountAt(const std::string& folder) {
    const auto entries = MountTable::system()->entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const MountInfoEntry& entry) { return entry.mountPoint == folder; });
}

TEST(SystemMountTable, AMountAndAnUnmountShowAtTheNextCall) {
    test::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    const fs::path first = root / "first";
    const fs::path second = root / "second";
    fs::create_directories(second);
    // Read in the parent first, so that the child starts from a table it
    // must not take over.
    ASSERT_FALSE(MountTable::system()->entries().empty());
    ASSERT_FALSE(listsMountAt(first.string()));
    fs::create_directories(first);
    const auto status = test::inPrivateTmpfs(first, "1m", [&] {
        if (!listsMountAt(first.string())) return 2;
        if (listsMountAt(second.string())) return 3;
        if (::mount("velmora-test", second.c_str(), "tmpfs", 0, "size=1m") != 0) return 4;
        if (!listsMountAt(second.string())) return 5;
        if (::umount2(second.c_str(), MNT_DETACH) != 0) return 6;
        if (listsMountAt(second.string())) return 7;
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    EXPECT_EQ(*status, 0);
    // The parent's namespace never had either mount.
    EXPECT_FALSE(listsMountAt(first.string()));
    EXPECT_FALSE(listsMountAt(second.string()));
}

}  // namespace
}  // namespace velmora
