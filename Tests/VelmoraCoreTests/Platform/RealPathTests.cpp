// Where an open folder really is, also on a system without /proc (a sandbox
// or container that has none; here a tmpfs laid over /proc in a mount
// namespace of a child process of its own): the folders on the way up say
// it themselves, through a link, across a mount point and for the root, and
// a removed folder is nowhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "BackgroundProgram.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/RealPath.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The real path of the folder at `path` as ofFolder() reads it from an open
// descriptor, or "nowhere" with the errno's name.
std::string realOf(const std::string& path) {
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return "cannot open";
    const auto real = RealPath::ofFolder(folder.get());
    if (real) return *real;
    return errno == ENOENT ? "nowhere" : "error";
}

TEST(RealPath, WithoutProcTheFoldersSayWhereTheyAre) {
    test::TempDir dir;
    const std::string root = fs::canonical(dir.path()).string();
    fs::create_directories(root + "/real/deep");
    fs::create_directory_symlink(root + "/real", root + "/link");
    fs::create_directories(root + "/mnt");
    const std::string report = root + "/report.txt";
    const auto status = test::inMountNamespace([&] {
        if (::mount("velmora-test", (root + "/mnt").c_str(), "tmpfs", 0, "size=1m") != 0) return 2;
        fs::create_directories(root + "/mnt/inner");
        fs::create_directories(root + "/gone");
        const FileDescriptor gone(::open((root + "/gone").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        fs::remove(root + "/gone");
        if (::mount("velmora-test", "/proc", "tmpfs", 0, "size=1m") != 0) return 3;
        if (fs::exists("/proc/self")) return 4;
        std::ofstream out(report);
        for (const std::string& path :
             {root + "/link/deep", root + "/mnt/inner", root + "/mnt", std::string("/")})
            out << realOf(path) << "\n";
        const FileDescriptor linked(::open((root + "/link").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        out << RealPath::ofItemIn(linked.get(), "deep").value_or("none") << "\n";
        const auto removed = RealPath::ofFolder(gone.get());
        out << (removed ? *removed : errno == ENOENT ? "nowhere" : "error") << "\n";
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    ASSERT_EQ(*status, 0);
    EXPECT_EQ(test::readFile(report), root + "/real/deep\n" + root + "/mnt/inner\n" + root + "/mnt\n/\n" +
                                          root + "/real/deep\nnowhere\n");
}

}  // namespace
}  // namespace velmora
