// The real file system for AI clients' configuration files.
#include "Platform/ConfigFileSystem.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/FileDescriptor.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace {

// The error number comes in as an argument, so a caller can save errno before a later call changes
// it.
[[noreturn]] void throwError(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Holds no state: each call asks the file system anew, so an answer may be out of date by the time
// the caller acts on it.
class SystemConfigFileSystem final : public ConfigFileSystem {
public:
    bool fileExists(const std::filesystem::path& path) const override {
        struct stat st {};
        // A link that leads nowhere counts as missing, and so does a path that stat may not reach.
        return ::stat(path.c_str(), &st) == 0;
    }

    bool isExecutableFile(const std::filesystem::path& path) const override {
        struct stat st {};
        // The type is tested because X_OK on a folder means the right to search it.
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
    }

    std::optional<std::string> contents(const std::filesystem::path& path) const override {
        // O_NONBLOCK: a FIFO planted at a client's path must not hang detection.
        const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd.valid()) {
            const int error = errno;
            // ENOTDIR means a parent in the path is no folder, so nothing can be there; other
            // errors, such as EACCES, throw.
            if (error == ENOENT || error == ENOTDIR) return std::nullopt;
            throwError("cannot read the file", path, error);
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) throwError("cannot read the file", path, errno);
        // Tested on the open descriptor, so the file examined is the one read. A folder opens for
        // reading without an error and is caught here.
        if (!S_ISREG(st.st_mode)) throwError("cannot read the file", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        std::string data;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                throwError("cannot read the file", path, errno);
            }
            if (n == 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }

    std::optional<std::vector<std::string>> names(const std::filesystem::path& folder) const override {
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        if (error) return std::nullopt;
        std::vector<std::string> result;
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (error) return std::nullopt;
            result.push_back(it->path().filename().string());
        }
        // A failed increment makes the iterator equal to the end, so the loop stops and the
        // partial list is dropped here.
        if (error) return std::nullopt;
        return result;
    }

    std::optional<std::string> linkDestination(const std::filesystem::path& path) const override {
        std::string buffer(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        // readlink cuts a long target without an error, so a full buffer is refused: 4095 bytes
        // pass, 4096 give nothing.
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(n));
        return buffer;
    }

    std::optional<unsigned> permissionBits(const std::filesystem::path& path) const override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        // Drops the file type and the set-id and sticky bits: 0100644 becomes 0644.
        return static_cast<unsigned>(st.st_mode & 0777);
    }

    std::optional<EntryKind> entryKind(const std::filesystem::path& path) const override {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
        if (S_ISREG(st.st_mode)) return EntryKind::regularFile;
        if (S_ISDIR(st.st_mode)) return EntryKind::directory;
        if (S_ISLNK(st.st_mode)) return EntryKind::symbolicLink;
        return EntryKind::other;
    }

    void createDirectories(const std::filesystem::path& folder) const override {
        std::filesystem::create_directories(folder);
    }

    void createDirectories(const std::filesystem::path& folder, unsigned mode) const override {
        // Parents first, each made with the mode; mkdir's EEXIST is only fine
        // for a folder (a link to a folder counts, as for create_directories).
        std::filesystem::path partial;
        // For /a/b the steps are /, /a and /a/b; mkdir fails with EEXIST on / and the walk goes
        // on.
        for (const auto& component : folder) {
            partial /= component;
            if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) == 0) {
                (void)::chmod(partial.c_str(), static_cast<mode_t>(mode));  // past the umask
                continue;
            }
            // Saved first, since the stat below may overwrite errno.
            const int error = errno;
            struct stat st {};
            if (error == EEXIST && ::stat(partial.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            // EEXIST here means that something other than a reachable folder is in the way,
            // reported as ENOTDIR.
            throwError("cannot create the folder", partial, error == EEXIST ? ENOTDIR : error);
        }
    }

    bool removeFile(const std::filesystem::path& path) const override { return ::unlink(path.c_str()) == 0; }

    void writeAtomically(std::string_view data, const std::filesystem::path& path, unsigned mode) const override {
        VelmoraPaths::writePrivate(data, path, mode);
    }
};

}  // namespace

const ConfigFileSystem& ConfigFileSystem::system() {
    // Built on the first call, and once even when threads race.
    static const SystemConfigFileSystem instance;
    return instance;
}

}  // namespace velmora
