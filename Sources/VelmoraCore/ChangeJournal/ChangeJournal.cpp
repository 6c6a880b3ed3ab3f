/*
 * Records file changes below a set of roots from one background thread. The thread takes the
 * journal lock and opens a Session, which moves changes from the inotify tree through a pending
 * list into the store; an exception ends the Session, and a new one is tried after a pause.
 * Callers hand over roots under the mutex and interrupt the thread's poll through an eventfd.
 * Where changes may have been missed, a marker with `mustScanSubDirs` is stored in their place.
 */
#include "ChangeJournal/ChangeJournal.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

#include <fmt/format.h>

#include "ChangeJournal/ChangeJournalStore.hpp"
#include "ChangeJournal/FileEventHistory.hpp"
#include "ChangeJournal/InotifyWatchTree.hpp"
#include "Model/Logger.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/JournalLock.hpp"
#include "Platform/PathWithin.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

using Change = ChangeJournalStore::Change;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kNothingWatched = FileEventFlag::mustScanSubDirs | FileEventFlag::userDropped;
constexpr std::uint32_t kQueueOverflow = FileEventFlag::mustScanSubDirs | FileEventFlag::kernelDropped;
// How long a move-from waits for its move-to once the queue is empty.
constexpr std::chrono::milliseconds kMovePairWait{10};

// A path that realpath cannot resolve, such as a missing root, is normalised as text, so it still
// has one spelling to compare: "/data/x/../y/" becomes "/data/y".
std::string canonical(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    std::string text = fs::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Given /home/u, /home/u/docs and /data, this returns /home/u and /data, so nested roots get no
// second watch.
std::vector<std::string> outermost(const std::set<std::string>& roots) {
    std::vector<std::string> result;
    for (const auto& root : roots) {
        const bool inside = std::any_of(roots.begin(), roots.end(), [&](const std::string& other) {
            return other != root && PathWithin::atOrInside(root, other);
        });
        if (!inside) result.push_back(root);
    }
    return result;
}

// Drops repeats of the same change within one batch (a file written in
// many pieces); the first of each stays in place.
std::vector<Change> withoutRepeats(std::vector<Change> changes) {
    std::unordered_set<std::string> seen;
    std::vector<Change> kept;
    kept.reserve(changes.size());
    for (auto& change : changes) {
        // The flags are part of the key, so entries for one path with different flags all stay.
        if (seen.insert(fmt::format("{:x}:{}", change.flags, change.path)).second)
            kept.push_back(std::move(change));
    }
    return kept;
}

}  // namespace

// One stretch of recording: the store, the watches and the roots' state,
// from taking the lock until a stop or a failure.
class ChangeJournal::Session {
public:
    Session(ChangeJournal& owner, std::stop_token stop)
        : owner_(owner),
          stop_(std::move(stop)),
          folder_(canonical(owner.options_.folder.string())),
          store_(ChangeJournalStore::openForWriting(ChangeJournalStore::fileIn(owner.options_.folder))) {
        for (const auto& root : owner.options_.roots) configured_.insert(canonical(root));
        takeAddedRoots();
        buildTree(pending_);
        // Queued once the watches stand, the marker also covers changes made while the tree was
        // being built, along with those from before this session.
        pending_.push_back({"/", kNothingWatched});
        commit();
    }

    void loop(const std::stop_token& stop) {
        auto nextCheck = Clock::now() + owner_.options_.checkInterval;
        while (!stop.stop_requested()) {
            const auto untilCheck =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextCheck - Clock::now());
            // An overdue check gives a negative time, which poll would take as no limit at all;
            // zero makes it return at once.
            auto timeout = std::max<std::chrono::milliseconds>(untilCheck, std::chrono::milliseconds(0));
            if (tree_->hasPendingMoves()) timeout = std::min(timeout, kMovePairWait);
            pollfd fds[2] = {{tree_->descriptor(), POLLIN, 0}, {owner_.wakeFd_, POLLIN, 0}};
            const int ready = ::poll(fds, 2, static_cast<int>(timeout.count()));
            if (stop.stop_requested()) return;
            if (ready > 0 && (fds[1].revents & POLLIN)) {
                // Reading resets the eventfd's counter; otherwise every later poll would return
                // immediately.
                std::uint64_t ignored = 0;
                (void)::read(owner_.wakeFd_, &ignored, sizeof ignored);
            }
            if (ready > 0 && (fds[0].revents & POLLIN)) {
                if (owner_.options_.beforeReading) owner_.options_.beforeReading();
                bool overflowed = false;
                tree_->readPending(pending_, overflowed);
                if (overflowed) rebuildAfterOverflow();
            } else if (tree_->hasPendingMoves()) {
                tree_->finishMoves(pending_);
            }
            // Lost roots leave the active set first, so that watchMissingRoots can try them again
            // in this turn or at a later check.
            for (const auto& root : tree_->takeLostRoots()) active_.erase(root);
            if (takeAddedRoots()) watchMissingRoots();
            if (Clock::now() >= nextCheck) {
                periodicCheck();
                nextCheck = Clock::now() + owner_.options_.checkInterval;
            }
            commit();
        }
    }

private:
    // The roots are also added to the options, because a later Session starts from those after a
    // failure.
    bool takeAddedRoots() {
        std::lock_guard guard(owner_.mutex_);
        const bool any = !owner_.addedRoots_.empty();
        for (auto& root : owner_.addedRoots_) {
            configured_.insert(canonical(root));
            owner_.options_.roots.push_back(std::move(root));
        }
        owner_.addedRoots_.clear();
        return any;
    }

    // Only roots the tree accepts become active; a missing one stays configured and is tried again
    // by watchMissingRoots.
    void buildTree(std::vector<Change>& out) {
        tree_ = std::make_unique<InotifyWatchTree>(std::vector<std::string>{folder_}, stop_);
        active_.clear();
        for (const auto& root : outermost(configured_)) {
            if (tree_->addRoot(root, out)) active_.insert(root);
        }
    }

    // Roots that are not watched yet (new, or missing until now): their
    // history starts here, so earlier spans below them count as lost.
    void watchMissingRoots() {
        for (const auto& root : outermost(configured_)) {
            if (active_.contains(root)) continue;
            if (!tree_->addRoot(root, pending_)) continue;
            active_.insert(root);
            pending_.push_back({root, FileEventFlag::mustScanSubDirs});
        }
    }

    void rebuildAfterOverflow() {
        Logger::scan().warning("change journal: the kernel's event queue overflowed; watches rebuilt");
        // Moves still waiting for their other half are held by the old tree, so they are finished
        // before buildTree replaces it.
        tree_->finishMoves(pending_);
        buildTree(pending_);
        pending_.push_back({"/", kQueueOverflow});
    }

    void periodicCheck() {
        watchMissingRoots();
        if (!store_->isStillAtPath()) {
            Logger::scan().warning("change journal: its file was removed or replaced; starting a new one");
            store_ = ChangeJournalStore::openForWriting(ChangeJournalStore::fileIn(owner_.options_.folder));
            // Forgetting what was last written lets the next commit fill the tables of the new
            // file.
            writtenRoots_.clear();
            writtenUnwatched_.reset();
            pending_.push_back({"/", kNothingWatched});
        }
        store_->trim(owner_.options_.maxStoredEvents);
    }

    // Writes the pending changes and, when they changed, the tables of roots
    // and unwatched folders. A failure ends the session.
    void commit() {
        // A configured root is covered when it lies at or inside an active one: with /home/u
        // active, /home/u/docs is covered too, while an unmounted /mnt/x is left out until it can
        // be watched.
        std::vector<std::string> covered;
        for (const auto& root : configured_) {
            const bool isCovered = std::any_of(active_.begin(), active_.end(), [&](const std::string& a) {
                return PathWithin::atOrInside(root, a);
            });
            if (isCovered) covered.push_back(root);
        }
        if (covered != writtenRoots_) {
            for (const auto& root : active_) {
                if (auto key = ChangeJournalStore::volumeKey(root)) store_->ensureHistoryId(*key);
            }
            store_->setWatchedRoots(covered);
            writtenRoots_ = covered;
        }
        if (!writtenUnwatched_ || *writtenUnwatched_ != tree_->unwatched()) {
            store_->setUnwatched({tree_->unwatched().begin(), tree_->unwatched().end()});
            writtenUnwatched_ = tree_->unwatched();
        }
        if (pending_.empty()) return;
        auto changes = withoutRepeats(std::move(pending_));
        pending_.clear();
        // If this throws, the batch is gone with the session, and the marker that opens the next
        // session stands for it.
        store_->append(changes);
        owner_.written_ += changes.size();
    }

    ChangeJournal& owner_;
    std::stop_token stop_;
    std::string folder_;
    std::unique_ptr<ChangeJournalStore> store_;
    std::unique_ptr<InotifyWatchTree> tree_;
    std::set<std::string> configured_;
    std::set<std::string> active_;
    std::vector<Change> pending_;
    std::vector<std::string> writtenRoots_;
    // Unset until the table has been written to the current store, so even an empty set is written
    // once.
    std::optional<std::set<std::string>> writtenUnwatched_;
};

ChangeJournalOptions ChangeJournalOptions::standard(const std::vector<std::string>& scanRoots) {
    ChangeJournalOptions options;
    options.folder = ChangeJournal::defaultFolder();
    options.roots.push_back(HomeFolder::path());
    options.roots.insert(options.roots.end(), scanRoots.begin(), scanRoots.end());
    return options;
}

fs::path ChangeJournal::defaultFolder() {
    return fs::path(HomeFolder::path()) / ".velmora" / "run";
}

fs::path ChangeJournal::lockFileIn(const fs::path& folder) {
    return folder / "changes.lock";
}

ChangeJournal::ChangeJournal(ChangeJournalOptions options) : options_(std::move(options)) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

ChangeJournal::~ChangeJournal() {
    // The thread polls the eventfd, so it must have ended before the descriptor is closed.
    stop();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void ChangeJournal::start() {
    if (thread_.joinable()) return;
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void ChangeJournal::stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
    thread_ = std::jthread();
}

void ChangeJournal::addRoots(const std::vector<std::string>& roots) {
    {
        std::lock_guard guard(mutex_);
        addedRoots_.insert(addedRoots_.end(), roots.begin(), roots.end());
    }
    // Ends a wait early. Roots queued while no session runs are taken up by the next Session's
    // constructor.
    wake();
}

void ChangeJournal::wake() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) (void)::write(wakeFd_, &one, sizeof one);
}

void ChangeJournal::run(std::stop_token stop) {
    // A stop request writes to the eventfd, so a thread blocked in poll notices it without waiting
    // for the timeout.
    std::stop_callback onStop(stop, [this] { wake(); });
    VelmoraPaths::preparePrivateDirectory(options_.folder);
    JournalLock lock(lockFileIn(options_.folder));
    auto pause = [&] {
        pollfd fd{wakeFd_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(options_.checkInterval.count())) > 0) {
            std::uint64_t ignored = 0;
            (void)::read(wakeFd_, &ignored, sizeof ignored);
        }
    };
    while (!stop.stop_requested()) {
        if (!lock.tryAcquire()) {
            pause();
            continue;
        }
        try {
            // The session lives inside the try block, so its store and watches are destroyed
            // before the lock is released, on a stop as well as on an exception. `recording_`
            // turns true only after the constructor's first commit has succeeded.
            Session session(*this, stop);
            recording_ = true;
            session.loop(stop);
        } catch (const std::exception& error) {
            Logger::scan().error(fmt::format("change journal stopped recording: {}", error.what()));
        }
        recording_ = false;
        lock.release();
        // Waiting here keeps a lasting failure from restarting sessions in a tight loop.
        if (!stop.stop_requested()) pause();
    }
}

}  // namespace velmora
