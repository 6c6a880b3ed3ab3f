/*
 * Turns the list into a file and back, with three ways to meet a file that cannot be read: load
 * throws, planning gets a list that withholds everything, scanning gets an empty one. Edits and
 * resets take the same lock before they touch the file, and both write through save. Neither load
 * nor save takes the lock itself, so a direct save can overwrite an edit made since its list was
 * loaded.
 */
#include "Protection/ProtectionStore.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/FileLock.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Protection/ProtectionFile.hpp"

namespace velmora {

namespace {

// Reads the whole file; returns false with errno set when that fails.
bool readWhole(const std::filesystem::path& path, std::string& out) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any byte was read: ask again instead of reporting a failure.
            if (errno == EINTR) continue;
            return false;  // closing leaves errno as the read set it
        }
        // A read may return less than the buffer holds, so only n bytes count: 10000 bytes can
        // arrive as 8192 and then 1808.
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool somethingExists(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

ProtectionStore ProtectionStore::forDatabase(const std::filesystem::path& databasePath) {
    return ProtectionStore(databasePath.parent_path() / fileName);
}

ProtectionStore::ProtectionStore(const IndexStore& store)
    : ProtectionStore(forDatabase(store.databasePath())) {}

ProtectionStore ProtectionStore::defaultStore() {
    return ProtectionStore(std::filesystem::path(HomeFolder::path()) / ".velmora" / fileName);
}

ProtectionList ProtectionStore::load() const {
    std::string text;
    if (!readWhole(url_, text)) {
        // Taken before the stat below, which may set errno anew.
        const int error = errno;
        // A parent that is a plain file gives ENOTDIR, not ENOENT; the stat fails too, and the
        // result is the empty list.
        if (error == ENOENT || !somethingExists(url_)) return ProtectionList::empty();
        throw LoadError(fmt::format("The file “{}” couldn’t be read: {}.", url_.filename().string(),
                                    std::strerror(error)));
    }
    try {
        return ProtectionFile::decode(text);
    } catch (const ProtectionFile::DecodeError& e) {
        throw LoadError(e.what());
    }
}

ProtectionList ProtectionStore::loadForPlanning() const {
    try {
        return load();
    } catch (const LoadError& e) {
        Logger::index().error(fmt::format("protection list unreadable at {}: {}", url_.string(), e.what()));
        return ProtectionList::unreadable();
    }
}

ProtectionList ProtectionStore::loadForScanning() const {
    try {
        return load();
    } catch (const LoadError&) {
        return ProtectionList::empty();
    }
}

void ProtectionStore::save(const ProtectionList& list) const {
    VelmoraPaths::preparePrivateDirectory(url_.parent_path());
    // Encoded before anything is written, so an encoding error leaves the old file as it was.
    const std::string text = ProtectionFile::encode(list);
    VelmoraPaths::writePrivate(text, url_);
    VelmoraPaths::restrictFile(url_);
}

// A file of its own, because save replaces protection.json: a lock on the replaced file would not
// hold back a process that opens the new one.
std::filesystem::path ProtectionStore::lockURL() const {
    return url_.parent_path() / (url_.filename().string() + ".lock");
}

ProtectionList ProtectionStore::edit(const std::function<void(ProtectionList&)>& change) const {
    // Another process editing at the same time waits here, then reads the
    // list this edit saved: no entry is lost. Readers need no lock, as the
    // file is only ever replaced whole.
    VelmoraPaths::preparePrivateDirectory(url_.parent_path());
    // Held until the function returns or throws, so the load, the change and the save are one step
    // to other editors.
    const FileLock lock(lockURL());
    ProtectionList list;
    try {
        list = load();
    } catch (const LoadError&) {
        throw EditError();
    }
    // If the change throws, nothing is saved.
    change(list);
    save(list);
    // The file keeps whole seconds: the list returned is the one a load reads back.
    for (const auto kind : kAllProtectionKinds) {
        // Floor goes to the earlier second: 5.7 s becomes 5 s, and a time 0.3 s before the epoch
        // becomes -1 s.
        for (auto& entry : list.entries(kind))
            entry.addedAt = std::chrono::floor<std::chrono::seconds>(entry.addedAt);
    }
    return list;
}

std::optional<std::filesystem::path> ProtectionStore::reset(std::chrono::system_clock::time_point now) const {
    VelmoraPaths::preparePrivateDirectory(url_.parent_path());
    const FileLock lock(lockURL());
    std::optional<std::filesystem::path> movedAside;
    struct stat st {};
    // lstat sees a link itself, so one whose target is gone is moved aside too.
    if (::lstat(url_.c_str(), &st) == 0) {
        std::string stamp = ProtectionFile::formatDate(now);
        std::erase(stamp, ':');
        const auto target = url_.parent_path() / (url_.filename().string() + ".unreadable-" + stamp);
        // Never onto an earlier file that was moved aside in the same second.
        if (::renameat2(AT_FDCWD, url_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            throw std::filesystem::filesystem_error("cannot move the file aside", url_, target,
                                                    std::error_code(errno, std::generic_category()));
        }
        VelmoraPaths::restrictFile(target);
        movedAside = target;
    }
    // Also runs when there was nothing to move. If it throws, the old file stays under its new
    // name.
    save(ProtectionList::empty());
    return movedAside;
}

}  // namespace velmora
