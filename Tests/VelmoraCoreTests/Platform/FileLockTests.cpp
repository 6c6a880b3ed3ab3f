// A lock file names the lock only while its path still leads to the very
// file that was locked: one removed, or replaced by another file, keeps no
// one out, and the holder can tell.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/FileLock.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(FileLock, IsNamedByItsPathOnlyWhileThePathLeadsToTheLockedFile) {
    test::TempDir dir;
    const fs::path file = dir / "work.lock";
    const fs::path elsewhere = dir / "other.lock";
    const FileLock held(file);
    EXPECT_TRUE(held.isNamedBy(file));
    // Another name of the same file names it too; another file does not.
    fs::create_hard_link(file, dir / "second.lock");
    EXPECT_TRUE(held.isNamedBy(dir / "second.lock"));
    test::writeFile(elsewhere, "");
    EXPECT_FALSE(held.isNamedBy(elsewhere));
    // Replaced by another file under its name.
    fs::rename(elsewhere, file);
    EXPECT_FALSE(held.isNamedBy(file));
    // Removed.
    fs::remove(file);
    EXPECT_FALSE(held.isNamedBy(file));
    // A link to the locked file is not followed.
    fs::create_symlink(dir / "second.lock", file);
    EXPECT_FALSE(held.isNamedBy(file));
    // The lock was never lost: a second holder of the first file's other name waits for none.
    EXPECT_FALSE(FileLock::tryTake(dir / "second.lock").has_value());
}

}  // namespace
}  // namespace velmora
