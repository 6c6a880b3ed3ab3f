/*
 * Builds the drive by running system tools in turn: create the image, format it, attach it to a
 * loop device, mount it. The first step that fails leaves its reason in `skipReason_` and ends the
 * constructor. `device_` and `mounted_` record how far it got, and the destructor undoes just
 * those steps.
 */
#include "LoopMount.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace velmora::test {

namespace {

// Looks in fixed folders instead of PATH, which may lack the sbin folders; the first executable
// match wins.
std::optional<std::string> tool(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

LoopMount::LoopMount(const std::string& label, const std::string& mountFolderName, bool readOnly) {
    if (!runningAsRoot()) {
        skipReason_ = "loop devices need root";
        return;
    }
    struct stat st {};
    if (stat("/dev/loop-control", &st) != 0) {
        skipReason_ = "no /dev/loop-control here";
        return;
    }
    auto mkfs = tool("mkfs.ext4"), losetup = tool("losetup"), mount = tool("mount");
    auto truncate = tool("truncate");
    // umount and blkid are not needed yet, but the destructor, uuid() and lazyUnmount() use their
    // paths without a check, so they must be present before anything is attached.
    if (!mkfs || !losetup || !mount || !truncate || !tool("umount") || !tool("blkid")) {
        skipReason_ = "mkfs.ext4, losetup, mount, umount, truncate or blkid is missing";
        return;
    }
    std::string image = (dir_ / "disk.img").string();
    {
        auto r = runProgram(*truncate, {"-s", "16M", image});
        if (r.exitCode != 0) {
            skipReason_ = "cannot create the image: " + r.err;
            return;
        }
    }
    // -F lets mkfs work on a regular file, which is not a block device.
    auto made = runProgram(*mkfs, {"-q", "-F", "-L", label, image});
    if (made.exitCode != 0) {
        skipReason_ = "mkfs.ext4 failed: " + made.err;
        return;
    }
    auto attached = runProgram(*losetup, {"--find", "--show", image});
    if (attached.exitCode != 0) {
        skipReason_ = "no loop device available: " + attached.err;
        return;
    }
    // losetup prints the device with a line end, so "/dev/loop0\n" becomes "/dev/loop0". It is
    // stored before the mount is tried, so a failed mount still gets its device detached.
    device_ = trimmed(attached.out);
    mountPoint_ = (dir_ / mountFolderName).string();
    std::filesystem::create_directories(mountPoint_);
    std::vector<std::string> arguments{"-t", "ext4"};
    if (readOnly) arguments.insert(arguments.end(), {"-o", "ro"});
    arguments.insert(arguments.end(), {device_, mountPoint_});
    auto mounted = runProgram(*mount, arguments);
    if (mounted.exitCode != 0) {
        skipReason_ = "cannot mount a loop device here: " + mounted.err;
        return;
    }
    mounted_ = true;
}

LoopMount::~LoopMount() {
    // The mount goes before its device, and both before `dir_`, which is destroyed only after this
    // body and holds the image and the mount point. -l succeeds even while files there are open.
    if (mounted_) runProgram(*tool("umount"), {"-l", mountPoint_});
    if (!device_.empty()) runProgram(*tool("losetup"), {"-d", device_});
}

// Read from the superblock itself (-p): blkid's cache keeps a device's
// answer for a while, and a loop device that another test used a moment
// before would still give that test's image's UUID.
std::string LoopMount::uuid() const {
    return trimmed(runProgram(*tool("blkid"), {"-p", "-s", "UUID", "-o", "value", device_}).out);
}

bool LoopMount::lazyUnmount() {
    auto r = runProgram(*tool("umount"), {"-l", mountPoint_});
    // Cleared only on success, so the destructor does not unmount a second time; it still detaches
    // the device.
    if (r.exitCode == 0) mounted_ = false;
    return r.exitCode == 0;
}

}  // namespace velmora::test
