// The access probe.
#include "Features/Onboarding/FullDiskAccessProbe.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "Platform/HomeFolder.hpp"

namespace velmora::FullDiskAccessProbe {

namespace {

// check() passes the probes to a reader, read() by default, and folds the answers into one:
// granted ends the walk, denied is remembered and unknown changes nothing. read() gets its answer
// from system calls, and failure() sorts their errno so that ENOENT alone means absent.
Status failure(int error) {
    return error == ENOENT ? Status::unknown : Status::denied;
}

}  // namespace

std::vector<Probe> defaultProbes() {
    return {Probe{HomeFolder::path(), Kind::directory}};
}

Status read(const Probe& probe) {
    if (probe.kind == Kind::file) {
        const int fd = ::open(probe.path.c_str(), O_RDONLY);
        if (fd < 0) return failure(errno);
        ::close(fd);
        return Status::granted;
    }
    DIR* folder = ::opendir(probe.path.c_str());
    if (folder == nullptr) return failure(errno);
    // readdir() returns null both at the end and on failure, and leaves errno alone at the end;
    // clearing it first tells the two apart.
    errno = 0;
    while (::readdir(folder) != nullptr) {
    }
    // Saved before closedir(), which may overwrite errno.
    const int error = errno;
    ::closedir(folder);
    return error == 0 ? Status::granted : failure(error);
}

Status check(const std::vector<Probe>& probes, const Reader& reader) {
    // Stays unknown for an empty list; unknown, denied, unknown gives denied.
    Status result = Status::unknown;
    for (const auto& probe : probes) {
        const Status status = reader(probe);
        if (status == Status::granted) return Status::granted;
        if (status == Status::denied) result = Status::denied;
    }
    return result;
}

std::string appPath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link yields an empty string instead of an exception.
    return error ? std::string() : path.string();
}

}  // namespace velmora::FullDiskAccessProbe
