// Fakes of the mount table and block devices, and a volume builder, for the
// volume tests.
#pragma once

#include <map>
#include <string>

#include "Platform/BlockDevices.hpp"
#include "Platform/MountTable.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora::test {

class FakeMountTable final : public MountTable {
public:
    std::string mountInfo;
    std::map<std::string, std::uint64_t> mountIds;  // path -> id of the mount holding it
    std::map<std::string, FileSystemSpace> spaces;  // mount point -> figures
    // How many of the next readings come without the free blocks.
    mutable int firstReadsWithoutFree = 0;

    std::vector<MountInfoEntry> entries() const override { return MountInfo::parse(mountInfo); }
    std::optional<std::uint64_t> mountId(const std::string& path) const override {
        auto it = mountIds.find(path);
        if (it == mountIds.end()) return std::nullopt;
        return it->second;
    }
    std::optional<FileSystemSpace> space(const std::string& path) const override {
        auto it = spaces.find(path);
        if (it == spaces.end()) return std::nullopt;
        FileSystemSpace space = it->second;
        if (firstReadsWithoutFree > 0) {
            --firstReadsWithoutFree;
            space.freeBytes = std::nullopt;
        }
        return space;
    }
};

class FakeBlockDevices final : public BlockDevices {
public:
    std::map<std::string, BlockDeviceFacts> bySource;
    mutable std::vector<std::string> asked;

    BlockDeviceFacts facts(const std::string& source) const override {
        asked.push_back(source);
        auto it = bySource.find(source);
        return it == bySource.end() ? BlockDeviceFacts{} : it->second;
    }
};

inline BlockDeviceFacts disk(std::set<std::string> wholeDisks,
                             std::optional<std::string> label = std::nullopt,
                             std::optional<std::string> uuid = std::nullopt, bool ejectable = false) {
    BlockDeviceFacts f;
    f.isBlockDevice = true;
    f.wholeDisks = std::move(wholeDisks);
    f.label = std::move(label);
    f.uuid = std::move(uuid);
    f.isEjectable = ejectable;
    return f;
}

// A plain local, browsable, external-looking volume; tests change what matters.
inline MountedVolume volumeAt(const std::string& path, const std::string& name = "") {
    MountedVolume v;
    v.path = path;
    v.name = name.empty() ? path.substr(path.find_last_of('/') + 1) : name;
    v.fileSystem = "ext4";
    v.device = "/dev/sdx1";
    v.isRootFileSystem = path == "/";
    v.totalBytes = 1000;
    v.availableBytes = 400;
    return v;
}

}  // namespace velmora::test
