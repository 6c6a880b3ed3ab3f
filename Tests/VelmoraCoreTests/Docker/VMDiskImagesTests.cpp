// Container-engine disk images: measuring, finding and recognising them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Docker/VMDiskImages.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A sparse file: `apparent` bytes long with `written` bytes written at its start.
void sparse(const fs::path& path, int64_t apparent, int64_t written) {
    fs::create_directories(path.parent_path());
    {
        // The inner scope closes the stream, so the bytes are in the file before it is resized and
        // measured.
        std::ofstream out(path, std::ios::binary);
        out << std::string(static_cast<size_t>(written), 'x');
    }
    // Growing the file leaves a hole after the written bytes, so its length rises but its blocks
    // hardly do. `apparent` must not be below `written`, or the call would cut data off.
    fs::resize_file(path, static_cast<uintmax_t>(apparent));
    test::placeWrittenData();  // images are measured and ordered by their blocks
}

TEST(VMDiskImagesTest, MeasuresApparentAndAllocatedSizes) {
    test::TempDir home;
    const auto path = fs::path(VMDiskImages::dockerDesktopPath(home.path().string()));
    // 100 GB long with 1 MiB written, so the test needs little disk space where the file system
    // supports holes.
    sparse(path, 100'000'000'000, 1 << 20);
    auto image = VMDiskImages::dockerDesktop(home.path().string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->engine, VMDiskImage::Engine::dockerDesktop);
    EXPECT_EQ(image->path, path.string());
    EXPECT_EQ(image->apparentBytes, 100'000'000'000);
    // Allocation is checked as a range, from 1 MiB to below 10 MiB, because file systems round up
    // to blocks and may add some of their own.
    EXPECT_GE(image->allocatedBytes, 1 << 20);
    EXPECT_LT(image->allocatedBytes, 10 << 20);
    EXPECT_EQ(image->displayName, "Docker Desktop");
}

TEST(VMDiskImagesTest, LinksAndFoldersAreNoImages) {
    test::TempDir home;
    const auto path = fs::path(VMDiskImages::dockerDesktopPath(home.path().string()));
    fs::create_directories(path.parent_path());
    test::writeFile(home.path() / "real.raw", "data");
    // The link stands at the exact image path and leads to a regular file, so it is refused for
    // being a link and not for a missing target.
    fs::create_symlink(home.path() / "real.raw", path);
    EXPECT_FALSE(VMDiskImages::dockerDesktop(home.path().string()));
    // This removes the link and not its target; the folder can't be created while the name is
    // taken.
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(VMDiskImages::dockerDesktop(home.path().string()));
}

TEST(VMDiskImagesTest, OtherEnginesLargestFirstWithColimaNames) {
    test::TempDir home;
    const auto h = home.path();
    const auto& macOS = PlatformPathRules::macOS();
    sparse(*VMDiskImages::orbStackPath(h.string(), macOS), 10'000'000, 5 << 20);
    sparse(h / ".colima/_lima/colima/diffdisk", 10'000'000, 8 << 20);
    // A second disk beside `diffdisk` in the same folder counts as an image of its own, which is
    // why "Colima" is expected twice.
    sparse(h / ".colima/_lima/colima/disk", 1'000'000, 4096);
    sparse(h / ".colima/_lima/work/diffdisk", 1'000'000, 4096);
    // This folder and `.hidden` hold files with the right names but are not listed. The `_disks`
    // folder is read differently: its `colima-dev` entry becomes "Colima (dev) data disk".
    sparse(h / ".colima/_lima/_config/diffdisk", 1'000'000, 4096);
    sparse(h / ".colima/_lima/.hidden/disk", 1'000'000, 4096);
    sparse(h / ".colima/_lima/_disks/colima-dev/datadisk", 1'000'000, 4096);

    std::vector<std::string> names;
    for (const auto& image : VMDiskImages::colimaImages(h.string())) names.push_back(image.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"Colima", "Colima", "Colima (work)", "Colima (dev) data disk"}));

    auto others = VMDiskImages::otherEngines(h.string(), macOS);
    // Four Colima disks and OrbStack's image, merged into one list by allocated size. The apparent
    // sizes of the first two are equal, so they could not decide the order.
    ASSERT_EQ(others.size(), 5u);
    EXPECT_EQ(others[0].displayName, "Colima");  // 8 MiB allocated beats OrbStack's 5 MiB
    EXPECT_EQ(others[1].displayName, "OrbStack");
    // OrbStack exists only on the Mac: on Linux the same home gives Colima's disks alone.
    EXPECT_FALSE(VMDiskImages::orbStackPath(h.string()));
    others = VMDiskImages::otherEngines(h.string());
    ASSERT_EQ(others.size(), 4u);
    for (const auto& image : others) EXPECT_EQ(image.engine, VMDiskImage::Engine::colima);
}

// The answer comes from the path's text: none of these files is created. It is also wider than the
// listing, since `.hidden/disk` counts here though colimaImages skips it. Case, empty components
// and the depth below `_disks` matter, and `/home/user` must not pass as lying inside `/home/u`.
TEST(VMDiskImagesTest, IsDiskImageOnPathTexts) {
    const std::string home = "/home/u";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/u/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", true},
        {"/home/u/Library/Containers/com.docker.docker/Data/vms/1/data/Docker.raw", true},
        {"/home/u/library/containers/com.docker.docker/Data/vms/0/data/Docker.raw", false},
        {"/home/u/Library/Group Containers/HUAQ24HBR6.dev.orbstack/data/data.img", true},
        {"/home/u/.colima/_lima/_disks/colima/datadisk", true},
        {"/home/u/.colima/_lima/_disks/diffdisk", false},
        {"/home/u/.colima/_lima/default/diffdisk", true},
        {"/home/u/.colima/_lima/.hidden/disk", true},
        {"/home/u/.colima/_lima//diffdisk", false},
        {"/other/.colima/_lima/default/diffdisk", false},
        {"/home/u", false},
        {"/home/user/.colima/_lima/default/disk", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(VMDiskImages::isDiskImage(path, home), expected) << path;
        // A trailing slash on the home folder must not change the answer.
        EXPECT_EQ(VMDiskImages::isDiskImage(path, home + "/"), expected) << path;
        // A path is protected exactly when it is recognised as a disk image.
        EXPECT_EQ(VMDiskImages::protectedReason(path, home).has_value(), expected);
    }
    EXPECT_EQ(VMDiskImages::protectedReason("/home/u/.colima/_lima/x/disk", home), "A container engine's disk image");
}

TEST(VMDiskImagesTest, DockerDesktopForLinuxKeepsItsImageUnderTheDockerFolder) {
    const std::string home = "/home/u";
    const auto& macOS = PlatformPathRules::macOS();
    // The number after `vms` may vary, but the depth, the letter case and the end of the path are
    // fixed.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/u/.docker/desktop/vms/0/data/Docker.raw", true},
        {"/home/u/.docker/desktop/vms/1/data/Docker.raw", true},
        {"/home/u/.docker/desktop/vms/0/Docker.raw", false},
        {"/home/u/.docker/desktop/vms/0/data/Docker.raw/x", false},
        {"/home/u/.docker/Desktop/vms/0/data/Docker.raw", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(VMDiskImages::isDiskImage(path, home), expected) << path;
        // Under the macOS rules the Linux place means nothing, even for paths that match by
        // default.
        EXPECT_FALSE(VMDiskImages::isDiskImage(path, home, macOS)) << path;
    }
    EXPECT_TRUE(VMDiskImages::isDiskImage(
        home + "/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", home, macOS));

    test::TempDir temp;
    const auto h = temp.path();
    const auto linuxImage = h / ".docker/desktop/vms/0/data/Docker.raw";
    const auto macImage = h / "Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw";
    // Neither file exists yet, so the default answer is the Linux place.
    EXPECT_EQ(VMDiskImages::dockerDesktopPath(h.string()), linuxImage.string());
    EXPECT_EQ(VMDiskImages::dockerDesktopPath(h.string(), macOS), macImage.string());
    // Only the macOS place holds one: that is the image.
    sparse(macImage, 1'000'000, 4096);
    EXPECT_EQ(VMDiskImages::dockerDesktopPath(h.string()), macImage.string());
    // Now both places hold an image and the Linux one wins. The sizes differ, 50 GB against 1 MB,
    // so the apparent size below also tells which file was measured.
    sparse(linuxImage, 50'000'000'000, 8192);
    auto image = VMDiskImages::dockerDesktop(h.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->path, linuxImage.string());
    EXPECT_EQ(image->apparentBytes, 50'000'000'000);
    // The macOS rules keep to the macOS place even though the Linux image exists.
    EXPECT_EQ(VMDiskImages::dockerDesktop(h.string(), macOS)->path, macImage.string());
}

}  // namespace
}  // namespace velmora
