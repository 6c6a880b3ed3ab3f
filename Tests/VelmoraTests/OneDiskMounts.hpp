// A mount table of one ext4 disk at "/" whose statvfs figures the test gives,
// and block devices that know nothing: the start-up volume as the
// application reads it, from figures a test picks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/BlockDevices.hpp"
#include "Platform/MountTable.hpp"

namespace velmora::test {

class OneDisk final : public MountTable {
public:
    explicit OneDisk(FileSystemSpace space) : space_(space) {}
    std::vector<MountInfoEntry> entries() const override {
        MountInfoEntry root;
        root.mountId = 1;
        root.mountPoint = "/";
        root.root = "/";
        root.fileSystem = "ext4";
        root.source = "/dev/vda";
        return {root};
    }
    std::optional<std::uint64_t> mountId(const std::string&) const override { return 1; }
    std::optional<FileSystemSpace> space(const std::string&) const override { return space_; }

private:
    FileSystemSpace space_;
};

class PlainDevices final : public BlockDevices {
public:
    BlockDeviceFacts facts(const std::string&) const override { return {}; }
};

}  // namespace velmora::test
