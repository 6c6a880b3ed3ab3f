/*
 * Tells which volume a file lies on by asking statfs for an eight-byte id and for a file system
 * type that decides canShareBlocks. Two caches keyed by device number save repeated calls: a
 * process-wide one behind a mutex, which keeps successes only, and VolumeIdentityCache, which
 * takes no lock and keeps failures too. forPath() goes through both, while forDescriptor() fills
 * its own cache straight from the descriptor.
 */
#include "Platform/VolumeIdentity.hpp"

#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace velmora {

namespace {

constexpr long kXfsMagic = 0x58465342;
constexpr long kBtrfsMagic = 0x9123683E;
constexpr long kBcachefsMagic = 0xca451a4e;
constexpr long kOcfs2Magic = 0x7461636f;

VolumeIdentity fromStatfs(const struct statfs& fs, dev_t device) {
    VolumeIdentity result;
    std::array<std::uint8_t, 8> id{};
    // The copy below takes exactly eight bytes, so a platform with another fsid size must fail to
    // build.
    static_assert(sizeof(fs.f_fsid) == 8);
    std::memcpy(id.data(), &fs.f_fsid, 8);
    if (id == std::array<std::uint8_t, 8>{}) {
        // Some file systems report no fsid; the device number still tells
        // volumes apart within this machine.
        const std::uint32_t major = ::major(device), minor = ::minor(device);
        // Both halves are in the machine's byte order: major 8, minor 1 gives 8 0 0 0 1 0 0 0 on a
        // little-endian machine.
        std::memcpy(id.data(), &major, 4);
        std::memcpy(id.data() + 4, &minor, 4);
    }
    result.identifier = id;
    const long type = static_cast<long>(fs.f_type);
    result.canShareBlocks =
        type == kXfsMagic || type == kBtrfsMagic || type == kBcachefsMagic || type == kOcfs2Magic;
    return result;
}

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

VolumeIdentity VolumeIdentity::ofDescriptor(int fd, dev_t device) {
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0) return {};
    return fromStatfs(fs, device);
}

VolumeIdentity VolumeIdentity::ofPath(const std::string& path, bool isSymbolicLink, dev_t device) {
    struct statfs fs {};
    // statfs follows links and would describe the target's volume, so for a link the folder that
    // holds it is asked.
    const std::string target = isSymbolicLink ? parentFolder(path) : path;
    if (statfs(target.c_str(), &fs) != 0) return {};
    return fromStatfs(fs, device);
}

VolumeIdentity VolumeIdentity::cachedForPath(dev_t device, const std::string& path, bool isSymbolicLink) {
    static std::mutex lock;
    static std::unordered_map<dev_t, VolumeIdentity> known;
    {
        // The lock is not held during statfs, so a slow mount does not block look-ups of other
        // devices. Two threads may both ask for one device; emplace then keeps the first answer.
        std::lock_guard guard(lock);
        if (auto it = known.find(device); it != known.end()) return it->second;
    }
    auto identity = ofPath(path, isSymbolicLink, device);
    // A failed look-up is not remembered process-wide: the next walk asks again.
    if (identity.identifier) {
        std::lock_guard guard(lock);
        known.emplace(device, identity);
    }
    return identity;
}

const VolumeIdentity& VolumeIdentityCache::forPath(dev_t device, const std::string& path,
                                                   bool isSymbolicLink) {
    if (auto it = known_.find(device); it != known_.end()) return it->second;
    return known_.emplace(device, VolumeIdentity::cachedForPath(device, path, isSymbolicLink)).first->second;
}

const VolumeIdentity& VolumeIdentityCache::forDescriptor(dev_t device, int fd) {
    // Consecutive calls for one device skip the map. last_ points into known_, so an entry must
    // not be erased while it is remembered here.
    if (last_ && lastDevice_ == device) return *last_;
    auto it = known_.find(device);
    if (it == known_.end()) it = known_.emplace(device, VolumeIdentity::ofDescriptor(fd, device)).first;
    lastDevice_ = device;
    last_ = &it->second;
    return *last_;
}

std::vector<std::uint8_t> fileResourceIdentifier(std::uint64_t inode,
                                                 const std::array<std::uint8_t, 8>& volume) {
    std::vector<std::uint8_t> bytes(16);
    // Lowest byte first on every machine: inode 0x0102 begins 02 01, then six zeros, and the
    // volume's bytes fill the second half.
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(inode >> (8 * i));
    std::memcpy(bytes.data() + 8, volume.data(), 8);
    return bytes;
}

}  // namespace velmora
