#include "Trash/TrashEmptier.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "Model/PercentDecoding.hpp"
#include "Model/StandardPath.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Trash/PermanentRemoval.hpp"
#include "Trash/TrashError.hpp"
#include "Volumes/FolderListing.hpp"

namespace velmora {

namespace {

constexpr int openFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr const char* infoSuffix = ".trashinfo";

std::string errorText(int error) {
    return std::generic_category().message(error);
}

struct FolderFacts {
    dev_t device = 0;
    uid_t owner = 0;
    bool isFolder = false;
    bool mountRoot = false;
};

std::optional<FolderFacts> factsOf(int fd) {
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_UID, &st) != 0) return std::nullopt;
    FolderFacts facts;
    facts.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    facts.owner = st.stx_uid;
    facts.isFolder = S_ISDIR(st.stx_mode);
    facts.mountRoot = (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                      (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return facts;
}

// Why a folder of a trash is not one we may empty; empty when it is.
std::string refusalOf(int fd, dev_t device) {
    const auto facts = factsOf(fd);
    if (!facts) return errorText(errno);
    if (!facts->isFolder) return errorText(ENOTDIR);
    if (facts->owner != ::geteuid()) return "it belongs to another user";
    if (facts->device != device || facts->mountRoot) return "it spans another file system";
    return {};
}

bool exists(int dirFd, const std::string& name) {
    struct stat st {};
    return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// A folder entry of ours without its owner write bit, given the bit while
// the object lives; restoreMode() puts the mode back.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(int dirFd, const std::string& name) {
        FileDescriptor folder(::openat(dirFd, name.c_str(), openFolderFlags));
        struct stat st {};
        if (!folder.valid() || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid() ||
            (st.st_mode & S_IWUSR) != 0) {
            return;
        }
        if (::fchmod(folder.get(), (st.st_mode & 07777) | S_IWUSR) != 0) return;
        folder_ = std::move(folder);
        mode_ = st.st_mode & 07777;
    }
    void restoreMode() const {
        if (folder_.valid()) ::fchmod(folder_.get(), mode_);
    }

private:
    FileDescriptor folder_;
    mode_t mode_ = 0;
};

// An entry moved into the staging folder, waiting to be deleted.
struct StagedEntry {
    std::size_t index = 0;  // its place in the listing of files/
    std::string name;       // its name in files/
    std::string staged;     // its name in the staging folder
    ReadOnlyFolder readOnly;
};

// Deletes staged entries on a few threads while the calling thread stages
// the next ones: the deletion (one unlink for every file) is the slow part,
// and entries are independent once staged. At most as many entries wait as
// there are threads, so a stop leaves the rest in the Trash. Without
// threads to spare, each entry is deleted where it is handed in.
class StagedDeletions {
public:
    static constexpr unsigned maxThreads = 4;

    StagedDeletions(std::size_t entries, std::function<void(StagedEntry&)> remove) : remove_(std::move(remove)) {
        const unsigned wanted = entries < 2 ? 0 : std::min<unsigned>(maxThreads, static_cast<unsigned>(entries));
        for (unsigned i = 0; i < wanted; ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    ~StagedDeletions() { finish(); }

    void add(StagedEntry entry) {
        if (threads_.empty()) {
            remove_(entry);
            return;
        }
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [&] { return waiting_.size() < threads_.size(); });
        waiting_.push_back(std::move(entry));
        work_.notify_one();
    }

    // Returns once every entry handed in is deleted or back in files/.
    void finish() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        work_.notify_all();
        threads_.clear();  // joins
    }

private:
    void work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return done_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            StagedEntry entry = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            roomLeft_.notify_one();
            remove_(entry);
        }
    }

    std::function<void(StagedEntry&)> remove_;
    std::mutex mutex_;
    std::condition_variable work_, roomLeft_;
    std::deque<StagedEntry> waiting_;
    bool done_ = false;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// One trash folder with its parts open and checked.
class EmptiedFolder {
public:
    EmptiedFolder(std::string path, const TrashEmptier::Options& options) : path_(std::move(path)), options_(options) {}

    // Empties it; a trash that cannot be opened safely stays as it is, with
    // the reason as its problem.
    void empty() {
        if (!open()) return;
        clearStaging();
        const auto names = FolderListing::namesIn(files_.get(), listError_);
        // Each entry's problem in its own place, so that the first one in
        // the listing is reported whichever thread met it first.
        entryProblems_.assign(names.size(), std::string());
        bool stopped = false;
        {
            StagedDeletions deletions(names.size(), [this](StagedEntry& entry) { removeStaged(entry); });
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (options_.stop.stop_requested()) {
                    entryProblems_[i] = "Emptying the Trash was stopped.";
                    stopped = true;
                    break;
                }
                stageEntry(i, names[i], deletions);
            }
        }
        for (auto& problem : entryProblems_) {
            if (!problem.empty()) note(std::move(problem));
        }
        if (stopped) return;
        if (listError_ != 0) note(fmt::format("Could not empty the Trash in {}: {}", path_, errorText(listError_)));
        removeOrphanInfo();
        rewriteDirectorySizes();
    }

    const std::string& problem() const { return problem_; }
    // What this emptying deleted; read once every deletion has ended.
    std::int64_t deletedBytes() const { return deleted_; }

private:
    bool open() {
        trash_ = NoFollowPath::openFolder(path_);
        if (!trash_.valid()) {
            if (errno == ENOENT) return false;  // no trash: nothing to empty
            return refuse(errorText(errno));
        }
        const auto facts = factsOf(trash_.get());
        if (!facts) return refuse(errorText(errno));
        device_ = facts->device;
        if (auto why = refusalOf(trash_.get(), device_); !why.empty()) return refuse(why);
        files_ = FileDescriptor(::openat(trash_.get(), "files", openFolderFlags));
        if (!files_.valid()) {
            if (errno == ENOENT) return false;
            return refuse(fmt::format("{}/files: {}", path_, errorText(errno)));
        }
        if (auto why = refusalOf(files_.get(), device_); !why.empty()) return refuse(why);
        info_ = FileDescriptor(::openat(trash_.get(), "info", openFolderFlags));
        if (!info_.valid()) return refuse(fmt::format("{}/info: {}", path_, errorText(errno)));
        if (auto why = refusalOf(info_.get(), device_); !why.empty()) return refuse(why);
        return true;
    }

    bool refuse(const std::string& reason) {
        note(fmt::format("Could not empty the Trash in {}: {}", path_, reason));
        return false;
    }

    void note(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
    }

    std::string stagingPath() const { return path_ + "/" + TrashEmptier::stagingFolder; }

    // The staging folder, made on first use; invalid (with the problem
    // noted) when it is not ours to use.
    int staging() {
        if (staging_.valid()) return staging_.get();
        if (::mkdirat(trash_.get(), TrashEmptier::stagingFolder, 0700) != 0 && errno != EEXIST) {
            note(fmt::format("Could not empty the Trash in {}: {}", path_, errorText(errno)));
            return -1;
        }
        staging_ = FileDescriptor(::openat(trash_.get(), TrashEmptier::stagingFolder, openFolderFlags));
        if (!staging_.valid()) {
            note(fmt::format("Could not empty the Trash in {}: {}", stagingPath(), errorText(errno)));
            return -1;
        }
        if (auto why = refusalOf(staging_.get(), device_); !why.empty()) {
            staging_ = FileDescriptor();
            note(fmt::format("Could not empty the Trash in {}: {}", stagingPath(), why));
            return -1;
        }
        return staging_.get();
    }

    PermanentRemoval::Options removalOptions(std::string shown) const {
        PermanentRemoval::Options removal;
        removal.shownPath = std::move(shown);
        removal.makeOwnedFoldersWritable = true;
        return removal;
    }

    // What an emptying that stopped halfway left staged.
    void clearStaging() {
        staging_ = FileDescriptor(::openat(trash_.get(), TrashEmptier::stagingFolder, openFolderFlags));
        if (!staging_.valid()) return;
        if (auto why = refusalOf(staging_.get(), device_); !why.empty()) {
            staging_ = FileDescriptor();
            note(fmt::format("Could not empty the Trash in {}: {}", stagingPath(), why));
            return;
        }
        int error = 0;
        for (const auto& name : FolderListing::namesIn(staging_.get(), error)) {
            if (options_.stop.stop_requested()) return;
            const std::string path = stagingPath() + "/" + name;
            try {
                deleted_ += PermanentRemoval::remove(path, removalOptions(path));
            } catch (const TrashError&) {
                // Gone already.
            } catch (const std::exception& failure) {
                note(failure.what());
            }
        }
    }

    // Moves the entry into the staging folder and hands it on to be deleted.
    void stageEntry(std::size_t index, const std::string& name, StagedDeletions& deletions) {
        const int stagingFd = staging();
        if (stagingFd < 0) return;
        const std::string shown = path_ + "/files/" + name;
        // Moving a folder to another parent rewrites its "..", which needs
        // its write bit: a read-only folder of ours gets it for the move and
        // has its mode back if it stays in the Trash.
        ReadOnlyFolder readOnly(files_.get(), name);
        std::string staged;
        for (int attempt = 0;; ++attempt) {
            staged = fmt::format("{}.{}.{}", ::getpid(), ++serial_, attempt);
            if (::renameat2(files_.get(), name.c_str(), stagingFd, staged.c_str(), RENAME_NOREPLACE) == 0) break;
            if (errno == EEXIST) continue;
            const int error = errno;
            readOnly.restoreMode();
            if (error != ENOENT) entryProblems_[index] = fmt::format("Not removed: {}: {}", shown, errorText(error));
            return;  // ENOENT: another tool took it meanwhile
        }
        if (options_.afterStaging) options_.afterStaging(shown);
        deletions.add({index, name, std::move(staged), std::move(readOnly)});
    }

    // Deletes a staged entry and then its info file, on one of the deletion
    // threads: only the entry's own place of entryProblems_ is written.
    void removeStaged(StagedEntry& entry) {
        const std::string shown = path_ + "/files/" + entry.name;
        std::string& problem = entryProblems_[entry.index];
        try {
            deleted_ += PermanentRemoval::remove(stagingPath() + "/" + entry.staged, removalOptions(shown));
        } catch (const TrashError&) {
            // Gone already: as good as deleted.
        } catch (const std::exception& failure) {
            problem = failure.what();
            putBack(entry);
            return;
        } catch (...) {
            problem = fmt::format("Not removed: {}", shown);
            putBack(entry);
            return;
        }
        const std::string info = entry.name + infoSuffix;
        if (::unlinkat(info_.get(), info.c_str(), 0) != 0 && errno != ENOENT) {
            problem = fmt::format("Not removed: {}/info/{}: {}", path_, info, errorText(errno));
        }
    }

    // Back where the user sees it, its info kept; if even that fails it
    // stays staged and the next emptying deletes what it can.
    void putBack(const StagedEntry& entry) const {
        ::renameat2(staging_.get(), entry.staged.c_str(), files_.get(), entry.name.c_str(), RENAME_NOREPLACE);
        entry.readOnly.restoreMode();
    }

    // Info files whose entry is gone, once they are old enough.
    void removeOrphanInfo() {
        int error = 0;
        const auto now = options_.now();
        for (const auto& info : FolderListing::namesIn(info_.get(), error)) {
            if (info.size() <= std::char_traits<char>::length(infoSuffix) || !info.ends_with(infoSuffix)) continue;
            const std::string entry = info.substr(0, info.size() - std::char_traits<char>::length(infoSuffix));
            if (exists(files_.get(), entry)) continue;
            struct stat st {};
            if (::fstatat(info_.get(), info.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
            const auto written = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
            if (now - written <= TrashEmptier::orphanInfoAge) continue;
            ::unlinkat(info_.get(), info.c_str(), 0);
        }
    }

    // The cached folder sizes other tools keep, without the entries gone.
    // Lines read "<size> <mtime> <percent-encoded name>".
    void rewriteDirectorySizes() {
        FileDescriptor file(::openat(trash_.get(), "directorysizes", O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!file.valid()) return;
        std::string text;
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return;
            if (n == 0) break;
            text.append(buffer, static_cast<size_t>(n));
            if (text.size() > (16u << 20)) return;  // not a cache file we know
        }
        std::string kept;
        bool changed = false;
        size_t start = 0;
        while (start < text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            const auto first = line.find(' ');
            const auto second = first == std::string::npos ? first : line.find(' ', first + 1);
            const auto name =
                second == std::string::npos ? std::nullopt : percentDecoded(line.substr(second + 1), false);
            if (name && !name->empty() && name->find('/') == std::string::npos && !exists(files_.get(), *name)) {
                changed = true;
                continue;
            }
            kept += line + "\n";
        }
        if (!changed) return;
        const std::string temporary = fmt::format("directorysizes.{}.tmp", ::getpid());
        FileDescriptor out(::openat(trash_.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid()) return;
        size_t done = 0;
        while (done < kept.size()) {
            const ssize_t n = ::write(out.get(), kept.data() + done, kept.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::unlinkat(trash_.get(), temporary.c_str(), 0);
                return;
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(out.get()) != 0 || ::renameat(trash_.get(), temporary.c_str(), trash_.get(), "directorysizes") != 0) {
            ::unlinkat(trash_.get(), temporary.c_str(), 0);
        }
    }

    std::string path_;
    const TrashEmptier::Options& options_;
    FileDescriptor trash_, files_, info_, staging_;
    dev_t device_ = 0;
    int listError_ = 0;
    unsigned serial_ = 0;
    std::vector<std::string> entryProblems_;  // this emptying's, by entry
    std::string problem_;
    // Added to by the deletion threads as each entry goes.
    std::atomic<std::int64_t> deleted_ = 0;
};

}  // namespace

TrashEmptier::Outcome TrashEmptier::empty(const std::vector<TrashLocation>& locations, const Options& options) {
    std::string problem;
    std::set<std::string> done;
    std::int64_t deleted = 0;
    std::int64_t homeDeleted = 0;
    for (const auto& location : locations) {
        if (options.stop.stop_requested()) {
            if (problem.empty()) problem = "Emptying the Trash was stopped.";
            break;
        }
        // The trash folder is the parent of its files folder.
        const std::string trash = StandardPath::parent(location.url);
        if (!done.insert(trash).second) continue;
        EmptiedFolder folder(trash, options);
        folder.empty();
        deleted += folder.deletedBytes();
        if (location.isHome) homeDeleted += folder.deletedBytes();
        if (problem.empty()) problem = folder.problem();
    }
    return problem.empty() ? Outcome::emptied(deleted, homeDeleted)
                           : Outcome::failed(problem, deleted, homeDeleted);
}

TrashEmptier::Outcome TrashEmptier::empty(const std::vector<TrashLocation>& locations) {
    return empty(locations, Options{});
}

TrashEmptier::Outcome TrashEmptier::emptySystem(std::stop_token stop) {
    Options options;
    options.stop = std::move(stop);
    return empty(TrashLocation::standard(HomeFolder::path(), ::getuid(), std::nullopt), options);
}

}  // namespace velmora
