#include "ScanEngine/BulkFileEnumerator.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "Model/Logger.hpp"
#include "ScanEngine/EntryAttributes.hpp"
#include "ScanEngine/FileEnumerator.hpp"

namespace velmora {

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// The state of one walk or one listing: the buffer, the volume identities
// and the skip list in force. Lives for one call only.
class Walker {
public:
    Walker(const WalkFailureHandler& onFailure, const ScanSkipList& skip, bool asksSharedBlocks = true)
        : onFailure_(onFailure),
          skip_(skip),
          asksSharedBlocks_(asksSharedBlocks),
          buffer_(new char[BulkFileEnumerator::kBufferSize]) {}

    using Listed = BulkFileEnumerator::Listed;

    // Every descendant of the folder, which is opened as it is spelled.
    void walk(const std::string& rootPath, const WalkStopTest& shouldStop, const WalkVisitor& visit,
              const WalkHandOff& handOff);
    // One folder's entries. With a stop test, it is asked every
    // kStopCheckEvery entries, and a stop ends the listing early (what was
    // read so far is returned), so a huge folder cannot hold up a stop.
    std::optional<std::vector<Listed>> list(const std::string& directory, int& errorCode,
                                            const WalkStopTest& shouldStop = {});
    void report(const std::string& path, int code) {
        const std::error_code error(code, std::generic_category());
        Logger::scan().error(fmt::format("enumeration error at {}: {}", path, error.message()));
        if (onFailure_) onFailure_(path, error);
    }

private:
    struct Frame {
        std::vector<Listed> entries;
        std::size_t next = 0;
    };

    // Appends the entry of `name` to `entries`, or reports why it cannot.
    void parse(int dirfd, const char* name, const std::string& base, std::vector<Listed>& entries);
    // Keeps a listing's storage for the next folder's: one walk allocates a
    // listing per level of depth, not per folder.
    void recycle(std::vector<Listed>&& entries) {
        entries.clear();
        spare_.push_back(std::move(entries));
    }

    const WalkFailureHandler& onFailure_;
    const ScanSkipList& skip_;
    bool asksSharedBlocks_;
    std::unique_ptr<char[]> buffer_;
    VolumeIdentityCache volumes_;
    std::vector<std::vector<Listed>> spare_;  // empty, each with the room of a listing done with
};

void Walker::walk(const std::string& rootPath, const WalkStopTest& shouldStop, const WalkVisitor& visit,
                  const WalkHandOff& handOff) {
    int errorCode = 0;
    auto first = list(rootPath, errorCode, shouldStop);
    if (!first) return;
    std::vector<Frame> stack;
    stack.push_back(Frame{std::move(*first), 0});
    while (!stack.empty()) {
        if (shouldStop && shouldStop()) return;
        Frame& top = stack.back();
        if (top.next >= top.entries.size()) {
            recycle(std::move(top.entries));
            stack.pop_back();
            continue;
        }
        Listed& listed = top.entries[top.next++];
        if (listed.entry.isDirectory && skip_.skips(listed.entry.path)) continue;
        std::optional<std::string> folder;
        if (listed.descend) folder = listed.entry.path;
        visit(std::move(listed.entry));  // `top` may not be used after a push below
        if (folder && !(handOff && handOff(*folder))) {
            auto children = list(*folder, errorCode, shouldStop);
            if (children && !children->empty()) {
                stack.push_back(Frame{std::move(*children), 0});
            } else if (children) {
                recycle(std::move(*children));
            }
        }
    }
}

void Walker::parse(int dirfd, const char* name, const std::string& base, std::vector<Listed>& entries) {
    std::string path;
    path.reserve(base.size() + 1 + std::strlen(name));
    path.append(base).append("/").append(name);
    struct statx st;  // filled by the call: a failed one is not read
    if (const int error = EntryAttributes::read(dirfd, name, st); error != 0) {
        report(path, error);
        return;
    }
    if (EntryAttributes::isMountPoint(st)) {
        // Another volume: its root is read on its own and never entered.
        if (auto entry = FileEnumerator::readEntry(path, onFailure_)) entries.push_back({std::move(*entry), false});
        return;
    }
    const auto& volume = volumes_.forDescriptor(EntryAttributes::deviceOf(st), dirfd);
    const bool shared = asksSharedBlocks_ && EntryAttributes::mayShareBlocks(dirfd, name, st, volume);
    // Made in its place in the listing, not moved into it.
    Listed& listed = entries.emplace_back();
    if (!EntryAttributes::fill(listed.entry, std::move(path), st, volume, shared)) {
        entries.pop_back();
        return;
    }
    listed.descend = listed.entry.isDirectory;
}

// How many entries other than "." and ".." a getdents64 buffer holds.
std::size_t namesIn(const char* buffer, long bytes) {
    std::size_t names = 0;
    for (long offset = 0; offset < bytes;) {
        const auto* dirent = reinterpret_cast<const LinuxDirent64*>(buffer + offset);
        offset += dirent->d_reclen;
        const char* name = dirent->d_name;
        if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))) ++names;
    }
    return names;
}

std::optional<std::vector<Walker::Listed>> Walker::list(const std::string& directory, int& errorCode,
                                                        const WalkStopTest& shouldStop) {
    const int fd = open(directory.c_str(), O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        errorCode = errno;
        report(directory, errorCode);
        return std::nullopt;
    }
    const std::string base = directory == "/" ? std::string() : directory;
    std::vector<Listed> entries;
    if (!spare_.empty()) {
        entries = std::move(spare_.back());
        spare_.pop_back();
    }
    bool failed = false;
    bool stopped = false;
    std::size_t sinceCheck = 0;
    while (!stopped) {
        const long n = syscall(SYS_getdents64, fd, buffer_.get(), BulkFileEnumerator::kBufferSize);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            errorCode = errno;
            report(directory, errorCode);
            failed = true;
            break;
        }
        // Room for the whole buffer at once: a folder read in one call is
        // listed without the vector growing (and moving its entries) on the way.
        if (const std::size_t wanted = entries.size() + namesIn(buffer_.get(), n); wanted > entries.capacity())
            entries.reserve(std::max(wanted, 2 * entries.capacity()));
        for (long offset = 0; offset < n;) {
            const auto* dirent = reinterpret_cast<const LinuxDirent64*>(buffer_.get() + offset);
            offset += dirent->d_reclen;
            const char* name = dirent->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (shouldStop && ++sinceCheck == BulkFileEnumerator::kStopCheckEvery) {
                sinceCheck = 0;
                if (shouldStop()) {
                    stopped = true;
                    break;
                }
            }
            parse(fd, name, base, entries);
        }
    }
    close(fd);
    if (failed && entries.empty()) {
        recycle(std::move(entries));
        return std::nullopt;
    }
    return entries;
}

}  // namespace

std::optional<FileEnumeratorEntry> BulkFileEnumerator::entry(const std::string& path,
                                                             const WalkFailureHandler& onFailure) const {
    return FileEnumerator::readEntry(path, onFailure);
}

void BulkFileEnumerator::enumerate(const std::string& root, const WalkFailureHandler& onFailure,
                                   const WalkStopTest& shouldStop, const WalkVisitor& visit) const {
    enumerateSharing(root, onFailure, shouldStop, visit, {});
}

void BulkFileEnumerator::enumerateSharing(const std::string& root, const WalkFailureHandler& onFailure,
                                          const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                          const WalkHandOff& handOff) const {
    Walker walker(onFailure, skip_, sharedBlocks_ == SharedBlocks::asked);
    // The root as the kernel spells it, without following a link at the root.
    struct stat st {};
    if (lstat(root.c_str(), &st) != 0) {
        walker.report(root, errno);
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        walker.report(root, ENOTDIR);
        return;
    }
    std::unique_ptr<char, decltype(&std::free)> real(realpath(root.c_str(), nullptr), &std::free);
    if (!real) {
        walker.report(root, errno);
        return;
    }
    walker.walk(real.get(), shouldStop, visit, handOff);
}

void BulkFileEnumerator::enumerateHandedOff(const std::string& folder, const WalkFailureHandler& onFailure,
                                            const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                            const WalkHandOff& handOff) const {
    // The folder's path is already the kernel's: a walk made it from its own.
    Walker walker(onFailure, skip_, sharedBlocks_ == SharedBlocks::asked);
    walker.walk(folder, shouldStop, visit, handOff);
}

BulkFileEnumerator::Listing BulkFileEnumerator::listing(const std::string& folder, const ScanSkipList& skip,
                                                        const WalkFailureHandler& onFailure) {
    Walker walker(onFailure, ScanSkipList::none());
    Listing result;
    auto entries = walker.list(folder, result.errorCode);
    if (!entries) return result;
    std::vector<Listed> kept;
    kept.reserve(entries->size());
    for (auto& listed : *entries) {
        if (listed.entry.isDirectory && skip.skips(listed.entry.path)) continue;
        kept.push_back(std::move(listed));
    }
    result.entries = std::move(kept);
    result.errorCode = 0;
    return result;
}

}  // namespace velmora

namespace velmora {

namespace {

std::optional<std::string> realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace

std::optional<std::string> BulkFileEnumerator::canonicalPath(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0) return std::nullopt;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (trimmed == "/" || slash == std::string::npos || name == "." || name == "..") return realPath(trimmed);
    const auto folder = realPath(slash == 0 ? std::string("/") : trimmed.substr(0, slash));
    if (!folder || folder->empty()) return std::nullopt;
    return *folder == "/" ? "/" + name : *folder + "/" + name;
}

}  // namespace velmora
