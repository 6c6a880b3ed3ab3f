#include "Platform/VelmoraPaths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "Platform/FileDescriptor.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/RandomUUID.hpp"

namespace velmora::VelmoraPaths {

namespace {

bool writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path defaultDatabaseURL() {
    const std::filesystem::path folder = std::filesystem::path(HomeFolder::path()) / ".velmora";
    preparePrivateDirectory(folder);
    return folder / "index.sqlite";
}

void preparePrivateDirectory(const std::filesystem::path& url) {
    std::error_code ignored;
    if (url.has_parent_path()) std::filesystem::create_directories(url.parent_path(), ignored);
    (void)::mkdir(url.c_str(), privateDirectoryMode);
    // The umask may have narrowed or the folder may already exist with other
    // bits: tighten it below either way.
    struct stat st {};
    if (::lstat(url.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) != privateDirectoryMode) {
        (void)::chmod(url.c_str(), privateDirectoryMode);
    }
}

std::vector<std::filesystem::path> indexFiles(const std::filesystem::path& databaseURL) {
    const std::string base = databaseURL.string();
    return {base, base + "-wal", base + "-shm", base + "-journal", base + ".compacting"};
}

void createPrivateFileIfMissing(const std::filesystem::path& url) {
    int fd = ::open(url.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (fd >= 0) ::close(fd);
}

void restrictIndexFiles(const std::filesystem::path& databaseURL) {
    for (const auto& file : indexFiles(databaseURL)) restrictFile(file);
}

void restrictFile(const std::filesystem::path& url) {
    struct stat st {};
    if (::lstat(url.c_str(), &st) != 0) return;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return;
    if ((st.st_mode & 0777) != privateFileMode) (void)::chmod(url.c_str(), privateFileMode);
}

void writePrivate(std::string_view data, const std::filesystem::path& url, unsigned mode) {
    const std::filesystem::path temporary =
        url.parent_path() / fmt::format(".{}.{}.tmp", url.filename().string(), randomUUIDText());

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        throw std::filesystem::filesystem_error("cannot write the file", temporary,
                                                std::error_code(errno, std::generic_category()));
    }
    // The umask may have narrowed the mode further; the file has its mode before
    // it becomes visible under its real name, and before its first byte.
    // The data reaches the disk before the rename makes it the file: a crash
    // after the rename must never leave an empty file under the real name.
    errno = 0;
    bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, data) && syncFile(fd);
    const int writeError = errno;
    if (::close(fd) != 0) written = false;
    if (!written) {
        (void)::unlink(temporary.c_str());
        throw std::filesystem::filesystem_error(
            "cannot write the file", temporary,
            std::error_code(writeError != 0 ? writeError : EIO, std::generic_category()));
    }
    if (::rename(temporary.c_str(), url.c_str()) != 0) {
        const int renameError = errno != 0 ? errno : EIO;
        (void)::unlink(temporary.c_str());
        throw std::filesystem::filesystem_error("cannot replace the file", url,
                                                std::error_code(renameError, std::generic_category()));
    }
    // The rename itself lives in the folder: sync it so the new name survives a crash.
    const FileDescriptor folder(::open(url.parent_path().empty() ? "." : url.parent_path().c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || !syncFile(folder.get())) {
        const int syncError = errno != 0 ? errno : EIO;
        throw std::filesystem::filesystem_error("cannot make the file durable", url,
                                                std::error_code(syncError, std::generic_category()));
    }
}

}  // namespace velmora::VelmoraPaths
