// A small ext4 image with a label, attached to a loop device and mounted in a
// temporary folder (read-only when asked), for tests that need a real second
// drive. Everything is undone when the object goes away, whatever happened in
// between.
#pragma once

#include <optional>
#include <string>

#include "TestSupport.hpp"

namespace velmora::test {

class LoopMount {
public:
    // Tries to set everything up; on failure `skipReason()` says why.
    LoopMount(const std::string& label, const std::string& mountFolderName, bool readOnly = false);
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    const std::optional<std::string>& skipReason() const { return skipReason_; }
    const std::string& mountPoint() const { return mountPoint_; }
    const std::string& device() const { return device_; }
    // The UUID blkid(8) reports for the device.
    std::string uuid() const;
    // umount -l: detaches the mount at once, as a yanked drive would.
    bool lazyUnmount();

private:
    TempDir dir_;
    std::string mountPoint_;
    std::string device_;
    bool mounted_ = false;
    std::optional<std::string> skipReason_;
};

}  // namespace velmora::test
