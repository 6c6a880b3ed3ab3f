/*
 * Serves the recorded history out of the journal's store file. The two id queries open the store
 * afresh on each call, while openStream gives an open store to a JournalStream, whose thread first
 * replays the past and then polls for new records. The handler runs on that thread alone, which
 * also owns the read position cursor_. Other threads meet it only through the flush counters and
 * the end flag under mutex_, and through the stop request.
 */
#include "ChangeJournal/JournalFileEventHistory.hpp"

#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "ChangeJournal/ChangeJournal.hpp"
#include "ChangeJournal/ChangeJournalStore.hpp"
#include "Platform/JournalLock.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Chunking bounds the size of a batch and lets a long replay notice a stop request between reads.
constexpr int kChunk = 4096;
constexpr std::uint32_t kLost = FileEventFlag::mustScanSubDirs | FileEventFlag::userDropped;

// A path that cannot be resolved, such as a deleted folder, is returned as given, so later
// comparisons use its plain text.
std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path;
}

class JournalStream : public FileEventStream {
public:
    JournalStream(std::unique_ptr<ChangeJournalStore> store, fs::path folder, std::vector<std::string> paths,
                  std::uint64_t since, std::uint32_t streamFlags, FileEventHistory::Handler handler,
                  std::chrono::milliseconds pollInterval)
        : store_(std::move(store)),
          folder_(std::move(folder)),
          paths_(std::move(paths)),
          since_(since),
          watchRoot_((streamFlags & FileEventStreamFlag::watchRoot) != 0),
          handler_(std::move(handler)),
          pollInterval_(pollInterval) {
        // Path comparisons expect no trailing slash: "/home/u//" becomes "/home/u", while "/"
        // itself is kept.
        for (auto& path : paths_) {
            while (path.size() > 1 && path.back() == '/') path.pop_back();
        }
        // Started last, since run uses every other member at once.
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    // The join waits for a handler call in progress, so a stream must not be destroyed from its
    // own handler. If the notification is missed, the wait still ends after the poll interval.
    ~JournalStream() override {
        thread_.request_stop();
        wakeup_.notify_all();
        thread_.join();
    }

    // Each caller takes a number and waits until the thread has finished a round that began after
    // it. With two flushes asked so far the ticket is 3, and flushesDone_ must reach 3. During the
    // replay this waits for the replay too. ended_ releases callers once the thread has given up.
    void flushSync() override {
        std::unique_lock lock(mutex_);
        const std::uint64_t ticket = ++flushesAsked_;
        wakeup_.notify_all();
        flushed_.wait(lock, [&] { return flushesDone_ >= ticket || ended_; });
    }

private:
    void run(const std::stop_token& stop) {
        try {
            // A live-only stream begins at the present end of the history, and gets neither loss
            // notes nor a historyDone mark.
            cursor_ = since_ == fileEventIdSinceNow ? store_->lastEventId() : since_;
            if (since_ != fileEventIdSinceNow) replayHistory(stop);
            while (!stop.stop_requested()) {
                std::uint64_t ticket = 0;
                {
                    std::unique_lock lock(mutex_);
                    wakeup_.wait_for(lock, pollInterval_,
                                     [&] { return stop.stop_requested() || flushesAsked_ > flushesDone_; });
                    // Taken before the newest id is read, so that the round covers what was
                    // recorded before the flush was asked. A flush asked during delivery has a
                    // higher ticket and waits for the next round.
                    ticket = flushesAsked_;
                }
                if (stop.stop_requested()) break;
                deliverThrough(store_->lastEventId(), stop);
                std::lock_guard lock(mutex_);
                flushesDone_ = std::max(flushesDone_, ticket);
                flushed_.notify_all();
            }
        } catch (const std::exception&) {
            // The file became unreadable: the stream delivers nothing more.
        }
        // Reached after a stop and after an exception alike, including a std::exception thrown by
        // the handler; without it a waiting flushSync would never return.
        std::lock_guard lock(mutex_);
        ended_ = true;
        flushed_.notify_all();
    }

    // The order matters to the handler: first the gaps known beforehand, then the recorded events,
    // then the closing batch with the end mark as its last record.
    void replayHistory(const std::stop_token& stop) {
        std::vector<FileEventRecord> notes;
        const std::uint64_t start = store_->historyStart();
        // Older than the recorded history (trimmed, or before the file), or
        // newer than its end (an id of a history that was replaced).
        if (since_ < start || since_ > store_->lastEventId()) notes.push_back({"/", kLost, start});
        const auto roots = store_->watchedRoots();
        for (const auto& path : paths_) {
            // The path must lie at or inside a root. A root below it is not enough: with only
            // /home/u recorded, a stream over /home is not covered.
            const bool covered = std::any_of(roots.begin(), roots.end(),
                                             [&](const std::string& root) { return PathWithin::atOrInside(path, root); });
            if (!covered) notes.push_back({path, FileEventFlag::mustScanSubDirs, since_});
        }
        for (const auto& folder : store_->unwatched()) {
            if (overlaps(folder)) notes.push_back({folder, FileEventFlag::mustScanSubDirs, since_});
        }
        if (!notes.empty()) handler_(notes);
        // The newest id is read once, so the replay ends even while the journal keeps writing;
        // later records come with the live polling.
        deliverThrough(store_->lastEventId(), stop);
        std::vector<FileEventRecord> end;
        if (!JournalLock::isHeld(ChangeJournal::lockFileIn(folder_))) end.push_back({"/", kLost, cursor_});
        const std::string own = canonicalPath(folder_.string());
        if (std::any_of(paths_.begin(), paths_.end(), [&](const std::string& p) { return PathWithin::atOrInside(own, p); })) {
            end.push_back({own, 0, cursor_});
        }
        // The end mark has no path and carries the id the replay got to.
        end.push_back({"", FileEventFlag::historyDone, cursor_});
        if (!stop.stop_requested()) handler_(end);
    }

    // Delivers the recorded events with ids up to `last`, in chunks.
    void deliverThrough(std::uint64_t last, const std::stop_token& stop) {
        while (cursor_ < last && !stop.stop_requested()) {
            auto events = store_->eventsAfter(cursor_, kChunk);
            // Ids up to `last` need not all have records; without this return an empty read would
            // repeat forever.
            if (events.empty()) return;
            // Advanced over the whole chunk, even if select keeps none of it, or the same records
            // would be read again.
            cursor_ = events.back().eventId;
            std::vector<FileEventRecord> batch;
            batch.reserve(events.size());
            for (auto& event : events) select(std::move(event), batch);
            if (!batch.empty()) handler_(batch);
        }
    }

    // Looks both ways, since a loss reaches everything below it: for a stream over /home/u, losses
    // at /home and at /home/u/docs both count.
    bool overlaps(const std::string& path) const {
        return std::any_of(paths_.begin(), paths_.end(),
                           [&](const std::string& p) { return PathWithin::atOrInside(path, p) || PathWithin::atOrInside(p, path); });
    }

    void select(FileEventRecord&& event, std::vector<FileEventRecord>& batch) const {
        if (event.flags & FileEventFlag::lossMask) {
            if (overlaps(event.path)) batch.push_back(std::move(event));
            return;
        }
        // Removing or renaming a folder above a watched path changes that path as well. With
        // /home/u/docs watched, a rename of /home/u yields rootChanged for /home/u/docs, though
        // the rename record itself lies outside and is not passed on.
        if (watchRoot_ && (event.flags & (FileEventFlag::itemRemoved | FileEventFlag::itemRenamed))) {
            for (const auto& path : paths_) {
                if (PathWithin::atOrInside(path, event.path))
                    batch.push_back({path, FileEventFlag::rootChanged, event.eventId});
            }
        }
        for (const auto& path : paths_) {
            if (PathWithin::atOrInside(event.path, path)) {
                batch.push_back(std::move(event));
                // One match is enough: the record has been moved from, and overlapping paths must
                // not deliver it twice.
                return;
            }
        }
    }

    std::unique_ptr<ChangeJournalStore> store_;
    fs::path folder_;
    std::vector<std::string> paths_;
    std::uint64_t since_;
    bool watchRoot_;
    FileEventHistory::Handler handler_;
    std::chrono::milliseconds pollInterval_;
    std::uint64_t cursor_ = 0;

    // Guards the two flush counters and ended_. It is not held while the handler runs.
    std::mutex mutex_;
    std::condition_variable_any wakeup_;
    std::condition_variable_any flushed_;
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesDone_ = 0;
    bool ended_ = false;
    std::jthread thread_;
};

}  // namespace

JournalFileEventHistory::JournalFileEventHistory(fs::path folder, std::chrono::milliseconds livePollInterval)
    : folder_(std::move(folder)), livePollInterval_(livePollInterval) {}

// A store that cannot be opened or read counts as no history, so callers get 0 and not an
// exception.
std::uint64_t JournalFileEventHistory::currentEventId() {
    try {
        return ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder_))->lastEventId();
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<std::string> JournalFileEventHistory::historyId(const std::string& path) {
    try {
        auto store = ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder_));
        // Resolved first, so a symbolic link is judged by the folder it leads to.
        const std::string folder = canonicalPath(path);
        const auto roots = store->watchedRoots();
        if (std::none_of(roots.begin(), roots.end(),
                         [&](const std::string& r) { return PathWithin::atOrInside(folder, r); })) {
            return std::nullopt;
        }
        const auto key = ChangeJournalStore::volumeKey(folder);
        if (!key) return std::nullopt;
        return store->historyIdOf(*key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unique_ptr<FileEventStream> JournalFileEventHistory::openStream(const std::vector<std::string>& paths,
                                                                     std::uint64_t since,
                                                                     std::uint32_t streamFlags,
                                                                     Handler handler) {
    // Opened on the caller's thread, so that a missing or unreadable file is thrown from here.
    // Read errors after this point end the stream without an exception.
    std::unique_ptr<ChangeJournalStore> store;
    try {
        store = ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder_));
    } catch (const std::exception& error) {
        throw FileEventHistoryError(fmt::format("the change journal cannot be read: {}", error.what()));
    }
    return std::make_unique<JournalStream>(std::move(store), folder_, paths, since, streamFlags,
                                           std::move(handler), livePollInterval_);
}

std::shared_ptr<FileEventHistory> FileEventHistory::system() {
    // Each call builds a new object; what they share is the journal's folder.
    return std::make_shared<JournalFileEventHistory>(ChangeJournal::defaultFolder());
}

}  // namespace velmora
