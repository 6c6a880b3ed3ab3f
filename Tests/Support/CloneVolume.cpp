/*
 * Creates, mounts and later unmounts a file system image. The constructor goes through its
 * preconditions in order and returns at the first failure with skipReason_ set and mounted_ still
 * false. On success root_ holds the mount point, and the destructor unmounts it.
 */
#include "CloneVolume.hpp"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace velmora::test {

std::string CloneVolume::tool(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

ProgramResult CloneVolume::run(const std::string& name, const std::vector<std::string>& args) {
    const auto path = tool(name);
    if (path.empty()) return {127, {}, name + " is not installed"};
    return runProgram(path, args);
}

CloneVolume::CloneVolume(const std::string& fileSystem, const std::vector<std::string>& mkfsOptions,
                         const std::string& mountOptions) {
    if (!runningAsRoot()) {
        skipReason_ = "loop mounts need root";
        return;
    }
    const std::string mkfs = tool("mkfs." + fileSystem);
    if (mkfs.empty() || tool("mount").empty() || tool("umount").empty()) {
        skipReason_ = "mkfs." + fileSystem + " or mount is not installed";
        return;
    }
    // A new namespace inherits shared propagation, so without MS_PRIVATE on the whole tree the
    // mount below could spread back to the machine's own. The caller is not moved back afterwards.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        skipReason_ = std::string("cannot make a private mount namespace: ") + std::strerror(errno);
        return;
    }
    const auto image = dir_ / "volume.img";
    const auto mountPoint = dir_ / "mnt";
    std::filesystem::create_directory(mountPoint);
    { std::ofstream create(image); }
    // 512 << 20 is 536870912 bytes.
    std::filesystem::resize_file(image, 512ull << 20);  // sparse; above the smallest XFS
    std::vector<std::string> mkfsArgs{"-q"};
    mkfsArgs.insert(mkfsArgs.end(), mkfsOptions.begin(), mkfsOptions.end());
    mkfsArgs.push_back(image.string());
    const auto made = runProgram(mkfs, mkfsArgs);
    if (made.exitCode != 0) {
        skipReason_ = "mkfs failed: " + made.err;
        return;
    }
    // With "compress=zstd" the option text is "loop,compress=zstd".
    const auto mounted = runProgram(
        tool("mount"),
        {"-o", mountOptions.empty() ? "loop" : "loop," + mountOptions, image.string(), mountPoint.string()});
    if (mounted.exitCode != 0) {
        skipReason_ = "cannot loop-mount here: " + mounted.err;
        return;
    }
    // Set only after a successful mount, so the destructor has nothing to undo after a failure.
    mounted_ = true;
    root_ = std::filesystem::canonical(mountPoint);
}

CloneVolume::~CloneVolume() {
    // Runs before the members are destroyed, so the volume is unmounted while dir_ still exists.
    if (mounted_) runProgram(tool("umount"), {root_.string()});
}

}  // namespace velmora::test
