/*
 * Stores one secret text in a keyring or in a private file and decides at each call which of the
 * two serves it. `system()` wraps a SecretServiceStore and a FileSecretStore in a
 * KeyringFirstStore, which asks the availability function anew for each operation and remembers no
 * choice. Results travel as values: a Read is an optional text or a Failure, and once the keyring
 * has been tried, only `unreachableCode` or an empty keyring sends a read on to the file.
 */
#include "Platform/SecretStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <filesystem>
#include <functional>

#include "Model/L10n.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SecretServiceStore.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace {

// Largest file `read()` accepts, 65536 bytes; one byte more gives EACCES. It also bounds the
// buffer allocated from the size fstat reports.
constexpr std::size_t maxSecretBytes = 64 * 1024;

class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(std::string path) : path_(std::move(path)) {}

    Read read() const override {
        // With O_NOFOLLOW a symbolic link as the last path component makes open fail with ELOOP,
        // which is reported; only ENOENT counts as nothing stored.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return std::optional<std::string>{};
            return Failure{errno};
        }
        struct stat info {};
        // The checks look at the open descriptor, not the path, so they describe the very file
        // read below even if the path is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            // Saved first, because close() may change errno.
            const int error = errno;
            ::close(fd);
            return Failure{error};
        }
        // Another user's file, or one others may read, is never trusted.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
            info.st_size > static_cast<off_t>(maxSecretBytes)) {
            ::close(fd);
            // Mode 0640 ends here, since 0640 & 077 is 040; 0600 gives 0 and passes.
            return Failure{EACCES};
        }
        std::string text(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        // One read() may deliver less than asked, so the loop goes on at `done`. End of file stops
        // it early when the file has shrunk since fstat, and the resize below then drops the
        // unfilled zero bytes.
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
        // An empty file counts as nothing stored, the same answer as for an absent one.
        if (text.empty()) return std::optional<std::string>{};
        return std::optional<std::string>(std::move(text));
    }

    std::optional<Failure> write(const std::string& secret) const override {
        const std::filesystem::path path(path_);
        const std::string folder = path.parent_path().string();
        // A new account may have no data folder yet: the folders above are made as usual.
        std::error_code made;
        // Only the folders above the last one are made here: for /data/velmora/secrets that is
        // /data. The last is left to mkdir, so that it starts out with mode 0700.
        std::filesystem::create_directories(path.parent_path().parent_path(), made);
        if (made) return Failure{made.value()};
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure{errno};
        ::chmod(folder.c_str(), 0700);
        // A link in the file's place is refused, never followed or replaced.
        struct stat existing {};
        if (::lstat(path_.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) return Failure{ELOOP};
        try {
            // writePrivate reports trouble by throwing; the error's code becomes the Failure's
            // number, as with the errno values above.
            VelmoraPaths::writePrivate(secret, path);
        } catch (const std::filesystem::filesystem_error& error) {
            return Failure{error.code().value()};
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

// The keyring while the session has one that answers, else the private
// file. A key saved to the file when no keyring answered is still found once
// one does; a keyring save and every removal delete the file.
class KeyringFirstStore final : public SecretStore {
public:
    KeyringFirstStore(std::shared_ptr<const SecretStore> keyring, std::function<bool()> keyringAvailable,
                      std::shared_ptr<const SecretStore> file)
        : keyring_(std::move(keyring)), available_(std::move(keyringAvailable)), file_(std::move(file)) {}

    Read read() const override {
        if (!available_()) return file_->read();
        auto read = keyring_->read();
        // A Failure makes get_if give null, so this branch is taken only when the keyring was read
        // and holds nothing.
        if (const auto* text = std::get_if<std::optional<std::string>>(&read); text != nullptr && !*text)
            return file_->read();
        if (unreachable(read)) return file_->read();
        // Left here are a found text and failures such as -2 for a locked keyring; the latter go
        // to the caller without a look at the file.
        return read;
    }

    std::optional<Failure> write(const std::string& secret) const override {
        if (!available_()) return file_->write(secret);
        // The keyring must have accepted the secret before the file's copy is deleted; in the
        // other order a failed save could lose the only copy.
        if (auto failure = keyring_->write(secret)) {
            if (failure->code == unreachableCode) return file_->write(secret);
            return failure;
        }
        // The keyring holds the key now; a copy left in the file would only be stale.
        file_->remove();
        return std::nullopt;
    }

    std::optional<Failure> remove() const override {
        if (available_()) {
            // Any keyring failure but -4 returns before the file is touched, so a refused removal
            // leaves the file's copy in place.
            if (auto failure = keyring_->remove(); failure && failure->code != unreachableCode) return failure;
        }
        return file_->remove();
    }

    // Names the place that holds the key now, at the cost of reading up to two stores. With
    // nothing found in either, it names the one a write would try first.
    std::string placeName() const override {
        const bool keyring = available_();
        if (keyring && holds(*keyring_)) return keyring_->placeName();
        if (holds(*file_)) return file_->placeName();
        return keyring ? keyring_->placeName() : file_->placeName();
    }

private:
    static bool unreachable(const Read& read) {
        const auto* failure = std::get_if<Failure>(&read);
        return failure != nullptr && failure->code == unreachableCode;
    }

    static bool holds(const SecretStore& store) {
        // A failed read counts as not holding a key.
        const auto read = store.read();
        const auto* text = std::get_if<std::optional<std::string>>(&read);
        return text != nullptr && text->has_value();
    }

    std::shared_ptr<const SecretStore> keyring_;
    std::function<bool()> available_;
    std::shared_ptr<const SecretStore> file_;
};

}  // namespace

std::shared_ptr<const SecretStore> SecretStore::keyringFirst(std::shared_ptr<const SecretStore> keyring,
                                                             std::function<bool()> keyringAvailable,
                                                             std::shared_ptr<const SecretStore> file) {
    return std::make_shared<KeyringFirstStore>(std::move(keyring), std::move(keyringAvailable), std::move(file));
}

std::shared_ptr<const SecretStore> SecretStore::file(std::string path) {
    return std::make_shared<FileSecretStore>(std::move(path));
}

std::shared_ptr<const SecretStore> SecretStore::system() {
    const auto folders = XDGFolders::ofProcess(HomeFolder::path());
    return keyringFirst(std::make_shared<SecretServiceStore>(ProductConfig::bundleIdentifier(), "anthropic-api-key",
                                                             "Velmora Anthropic API key"),
                        &SecretServiceStore::isAvailable, file(folders.data + "/velmora/secrets"));
}

}  // namespace velmora
