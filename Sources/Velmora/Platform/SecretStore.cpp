#include "Platform/SecretStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <filesystem>

#include "Model/L10n.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace {

constexpr std::size_t maxSecretBytes = 64 * 1024;

class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(std::string path) : path_(std::move(path)) {}

    Read read() const override {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return std::optional<std::string>{};
            return Failure{errno};
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return Failure{error};
        }
        // Another user's file, or one others may read, is never trusted.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
            info.st_size > static_cast<off_t>(maxSecretBytes)) {
            ::close(fd);
            return Failure{EACCES};
        }
        std::string text(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                const int error = errno;
                ::close(fd);
                return Failure{error};
            }
            if (got == 0) break;
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        text.resize(done);
        if (text.empty()) return std::optional<std::string>{};
        return std::optional<std::string>(std::move(text));
    }

    std::optional<Failure> write(const std::string& secret) const override {
        const std::filesystem::path path(path_);
        const std::string folder = path.parent_path().string();
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure{errno};
        ::chmod(folder.c_str(), 0700);
        const std::string temporary = path_ + ".tmp";
        ::unlink(temporary.c_str());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return Failure{errno};
        std::size_t done = 0;
        while (done < secret.size()) {
            const ssize_t wrote = ::write(fd, secret.data() + done, secret.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(temporary.c_str());
                return Failure{error};
            }
            done += static_cast<std::size_t>(wrote);
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return Failure{error};
        }
        // A link in the file's place is refused, never followed or replaced.
        struct stat existing {};
        if (::lstat(path_.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) {
            ::unlink(temporary.c_str());
            return Failure{ELOOP};
        }
        if (::rename(temporary.c_str(), path_.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return Failure{error};
        }
        return std::nullopt;
    }

    std::optional<Failure> remove() const override {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return Failure{errno};
        return std::nullopt;
    }

    std::string placeName() const override { return L10n::tr("In a private file"); }

private:
    std::string path_;
};

}  // namespace

std::shared_ptr<const SecretStore> SecretStore::file(std::string path) {
    return std::make_shared<FileSecretStore>(std::move(path));
}

std::shared_ptr<const SecretStore> SecretStore::system() {
    const auto folders = XDGFolders::ofProcess(HomeFolder::path());
    return file(folders.data + "/velmora/secrets");
}

}  // namespace velmora
