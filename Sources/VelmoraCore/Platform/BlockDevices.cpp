/*
 * Finds out, for the source of a mount, which physical disks lie under it, whether it can be
 * ejected, and its label and UUID. A block device's number leads through sysfs to its kernel name,
 * and from there down to the whole disks, which are then tested for being ejectable. Label and
 * UUID come from the superblock, or from udev's links when the device cannot be opened. What
 * cannot be found out is left unset or replaced by a fallback, not reported as an error.
 */
#include "Platform/BlockDevices.hpp"

#include <blkid.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace velmora {

namespace {

namespace fs = std::filesystem;

std::string readFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Adds the whole disks below a kernel block device name: the parent of a
// partition, and for device-mapper or RAID devices the disks under every
// device they are built from. Depth-bounded against odd sysfs trees.
void collectWholeDisks(const std::string& name, std::set<std::string>& out, int depth) {
    std::error_code ec;
    fs::path dir = fs::path("/sys/class/block") / name;
    fs::path real = fs::canonical(dir, ec);
    if (ec) return;
    std::string disk = name;
    // The real sysfs folder of a partition lies inside that of its disk: sda1 resolves to
    // .../block/sda/sda1, so the parent's name gives sda.
    if (fs::exists(real / "partition", ec)) disk = real.parent_path().filename().string();
    fs::path slaves = fs::path("/sys/class/block") / disk / "slaves";
    bool hadSlave = false;
    // For dm-0 built on sda2, slaves holds sda2, and the call for it adds sda. At depth 8 the
    // slaves are no longer read and the device reached counts as a disk itself.
    if (depth < 8 && fs::is_directory(slaves, ec)) {
        for (const auto& slave : fs::directory_iterator(slaves, ec)) {
            hadSlave = true;
            collectWholeDisks(slave.path().filename().string(), out, depth + 1);
        }
    }
    if (!hadSlave) out.insert(disk);
}

bool diskIsEjectable(const std::string& disk) {
    if (disk.rfind("loop", 0) == 0) return true;
    fs::path dir = fs::path("/sys/block") / disk;
    // A missing or unreadable file reads as an empty line, so it counts as not removable.
    if (readFirstLine(dir / "removable") == "1") return true;
    std::error_code ec;
    std::string real = fs::canonical(dir, ec).string();
    // USB disks often report 0 in removable, so the bus is looked for in the resolved device path
    // too.
    return !ec && (real.find("/usb") != std::string::npos || real.find("/mmc") != std::string::npos);
}

// udev's link names escape bytes as "\xNN".
std::string decodeUdevName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // My\x20Disk becomes "My Disk". The length check makes sure both digits exist; an
        // incomplete escape is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            out.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::optional<std::string> udevLinkName(const char* folder, dev_t device) {
    std::error_code ec;
    // With a missing folder the iterator sets ec and equals the end, so the loop is skipped and no
    // name is returned.
    for (const auto& link : fs::directory_iterator(folder, ec)) {
        struct stat st {};
        // stat follows the link, so st_rdev is the number of the device it points to.
        if (stat(link.path().c_str(), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device) {
            return decodeUdevName(link.path().filename().string());
        }
    }
    return std::nullopt;
}

std::optional<std::string> probeValue(blkid_probe probe, const char* name) {
    const char* data = nullptr;
    size_t length = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &length) != 0 || data == nullptr) return std::nullopt;
    std::string value(data, length);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    if (value.empty()) return std::nullopt;
    return value;
}

// Reads label and UUID from the superblock; false when the device cannot be
// opened (an unprivileged user, usually).
bool probeSuperblock(const std::string& node, BlockDeviceFacts& facts) {
    blkid_probe probe = blkid_new_probe_from_filename(node.c_str());
    if (probe == nullptr) return false;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID);
    // An opened device without a recognised superblock leaves both values unset and still returns
    // true, so udev's links are not asked.
    if (blkid_do_safeprobe(probe) == 0) {
        facts.label = probeValue(probe, "LABEL");
        facts.uuid = probeValue(probe, "UUID");
    }
    blkid_free_probe(probe);
    return true;
}

class SystemBlockDevices final : public BlockDevices {
public:
    BlockDeviceFacts facts(const std::string& source) const override {
        BlockDeviceFacts facts;
        struct stat st {};
        // Sources that are no device path, such as tmpfs or a network share, return here with the
        // default facts.
        if (source.empty() || source[0] != '/' || stat(source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
            return facts;
        }
        facts.isBlockDevice = true;
        unsigned major = ::major(st.st_rdev), minor = ::minor(st.st_rdev);
        fs::path sysDev = fs::path("/sys/dev/block") / (std::to_string(major) + ":" + std::to_string(minor));
        std::error_code ec;
        // The link 8:1 resolves to a folder named after the kernel device, whatever alias the
        // source used, such as a name under /dev/mapper.
        fs::path real = fs::canonical(sysDev, ec);
        if (!ec) collectWholeDisks(real.filename().string(), facts.wholeDisks, 0);
        // Without sysfs the device itself stands for its disk, so mounts of one
        // device still count as one disk.
        if (facts.wholeDisks.empty())
            facts.wholeDisks.insert(std::to_string(major) + ":" + std::to_string(minor));
        // One ejectable disk is enough to make a source that spans several ejectable.
        for (const auto& disk : facts.wholeDisks)
            facts.isEjectable = facts.isEjectable || diskIsEjectable(disk);
        if (!probeSuperblock(source, facts)) {
            facts.label = udevLinkName("/dev/disk/by-label", st.st_rdev);
            facts.uuid = udevLinkName("/dev/disk/by-uuid", st.st_rdev);
        }
        return facts;
    }
};

}  // namespace

std::shared_ptr<const BlockDevices> BlockDevices::system() {
    // The object holds no state, so one instance can serve every caller.
    static const auto devices = std::make_shared<const SystemBlockDevices>();
    return devices;
}

}  // namespace velmora
