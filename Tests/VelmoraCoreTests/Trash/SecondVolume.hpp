// A second volume for the Trash tests, mounted on a folder of a fixture.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "TestSupport.hpp"

namespace velmora::test {

// A second volume mounted on a folder of the fixture: a loop-mounted ext4
// image, else a tmpfs. The mount lives in a mount namespace of this test
// process, so other tests reading the system's mount table never see it and
// it goes away with the process even if the test dies; it is also unmounted
// when the object goes away.
class SecondVolume {
public:
    explicit SecondVolume(const std::filesystem::path& base) : mountPoint_(base / "mnt") {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason_ = std::string("cannot make a private mount namespace: ") + std::strerror(errno);
            return;
        }
        std::filesystem::create_directories(mountPoint_);
        auto image = (base / "volume.img").string();
        if (runProgram("truncate", {"-s", "16M", image}).exitCode == 0 &&
            runProgram("mkfs.ext4", {"-q", "-F", image}).exitCode == 0 &&
            runProgram("mount", {"-o", "loop", image, mountPoint_.string()}).exitCode == 0) {
            mounted_ = true;
            return;
        }
        auto tmpfs = runProgram("mount", {"-t", "tmpfs", "-o", "size=8m", "tmpfs", mountPoint_.string()});
        mounted_ = tmpfs.exitCode == 0;
        if (!mounted_) reason_ = "no loop or tmpfs mount possible: " + tmpfs.err;
    }
    ~SecondVolume() {
        if (!mounted_) return;
        if (runProgram("umount", {mountPoint_.string()}).exitCode != 0) {
            runProgram("umount", {"-l", mountPoint_.string()});
        }
    }
    SecondVolume(const SecondVolume&) = delete;
    SecondVolume& operator=(const SecondVolume&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::filesystem::path& path() const { return mountPoint_; }

private:
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace velmora::test
