#include "Platform/MountTable.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <mutex>

#include "Platform/FileDescriptor.hpp"
#include "Platform/MountTableChanges.hpp"

namespace velmora {

namespace {

std::int64_t clampedProduct(unsigned long long count, unsigned long long unit) {
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    if (unit != 0 && count > max / unit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(count * unit);
}

// The whole text of an open mountinfo file, read from its start.
std::optional<std::string> readMountInfo(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The table is current at every call, but read again only when it may have
// changed: the one watcher of the mount table says so (a mount or an unmount
// in this namespace, a forked child, another namespace), so a call while
// nothing changed costs one poll.
class SystemMountTable final : public MountTable {
public:
    std::vector<MountInfoEntry> entries() const override {
        const std::lock_guard hold(lock_);
        // Asked first, so that a change after the reading below is seen next time.
        const bool changed = changes_.changed();
        if (!current_ || changed) {
            const FileDescriptor file(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
            const auto text = file.valid() ? readMountInfo(file.get()) : std::nullopt;
            if (!text) {
                current_ = false;
                return {};
            }
            table_ = MountInfo::parse(*text);
            current_ = true;
        }
        return table_;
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

private:
    mutable std::mutex lock_;
    MountTableChanges changes_;
    mutable bool current_ = false;
    mutable std::vector<MountInfoEntry> table_;
};

}  // namespace

std::shared_ptr<const MountTable> MountTable::system() {
    static const auto table = std::make_shared<const SystemMountTable>();
    return table;
}

}  // namespace velmora
