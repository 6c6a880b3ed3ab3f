#include "Platform/MountTable.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace velmora {

namespace {

std::int64_t clampedProduct(unsigned long long count, unsigned long long unit) {
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    if (unit != 0 && count > max / unit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(count * unit);
}

class SystemMountTable final : public MountTable {
public:
    std::vector<MountInfoEntry> entries() const override {
        std::ifstream in("/proc/self/mountinfo");
        if (!in) return {};
        std::ostringstream text;
        text << in.rdbuf();
        return MountInfo::parse(text.str());
    }

    std::optional<std::uint64_t> mountId(const std::string& path) const override {
        struct statx sx {};
        // AT_NO_AUTOMOUNT: asking which mount holds a path must not mount anything.
        if (statx(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) != 0) return std::nullopt;
        if ((sx.stx_mask & STATX_MNT_ID) == 0) return std::nullopt;
        return sx.stx_mnt_id;
    }

    std::optional<FileSystemSpace> space(const std::string& path) const override {
        struct statvfs sv {};
        if (statvfs(path.c_str(), &sv) != 0) return std::nullopt;
        unsigned long long unit = sv.f_frsize != 0 ? sv.f_frsize : sv.f_bsize;
        return FileSystemSpace{clampedProduct(sv.f_blocks, unit), clampedProduct(sv.f_bavail, unit),
                               clampedProduct(sv.f_bfree, unit), static_cast<std::uint64_t>(sv.f_fsid)};
    }
};

}  // namespace

std::shared_ptr<const MountTable> MountTable::system() {
    static const auto table = std::make_shared<const SystemMountTable>();
    return table;
}

}  // namespace velmora
