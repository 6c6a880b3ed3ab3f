// The change journal's own SQLite file (~/.velmora/run/changes.sqlite, 0600):
// the recorded events with ids that only grow, the folders the journal
// watches, the folders it could not watch, and one history id per file
// system. The journal process writes through one store; readers open their
// own stores on the same file (WAL, so reads never wait for the writer).
//
// Ids: a new file starts its ids at the current time in microseconds (and
// above the ids of the file it replaces, when that one can still be read), so
// ids keep growing across recreations. Ids at or below `historyStart` are not
// recorded: they predate the file or were trimmed away.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChangeJournal/FileEventHistory.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

class ChangeJournalStore {
public:
    struct Change {
        std::string path;
        std::uint32_t flags = 0;
    };

    static constexpr int formatVersion = 1;

    // The journal file inside the journal's folder.
    static std::filesystem::path fileIn(const std::filesystem::path& folder);

    // The writer's store: opens the file, or creates it (0600) when it is
    // missing, unreadable or of another format; a replaced file gets a new
    // journal id and new history ids. Throws SQLiteError when it can do
    // neither.
    static std::unique_ptr<ChangeJournalStore> openForWriting(const std::filesystem::path& file);
    // A reader's store. Throws SQLiteError when the file is missing or not a
    // journal of this format.
    static std::unique_ptr<ChangeJournalStore> openForReading(const std::filesystem::path& file);

    // Whether openForWriting made a new file.
    bool created() const { return created_; }
    std::string journalId();
    std::uint64_t lastEventId();
    std::uint64_t historyStart();

    // Records the changes in order under new ids, in one transaction; returns
    // the id of the last one (the last id so far when there are none).
    std::uint64_t append(const std::vector<Change>& changes);
    // Drops the oldest events beyond `keep`, raising historyStart.
    void trim(std::uint64_t keep);

    // The history id of a file system, made when first asked for.
    std::string ensureHistoryId(const std::string& volume);
    std::optional<std::string> historyIdOf(const std::string& volume);

    // Watched roots: the folders the journal watches now.
    void setWatchedRoots(const std::vector<std::string>& roots);
    std::vector<std::string> watchedRoots();
    // Folders below the roots that have no watch (could not be added).
    void setUnwatched(const std::vector<std::string>& folders);
    std::vector<std::string> unwatched();

    // Events with ids above `after`, at most `limit`, in id order.
    std::vector<FileEventRecord> eventsAfter(std::uint64_t after, int limit);
    std::uint64_t eventCount();

    // Whether the file at the store's path is still the one it opened (not
    // deleted or replaced).
    bool isStillAtPath() const;

    // The text key of the file system that holds a path (following links);
    // absent when the path cannot be read.
    static std::optional<std::string> volumeKey(const std::string& path);

private:
    ChangeJournalStore(std::unique_ptr<SQLiteDatabase> db, std::filesystem::path file, bool created);
    std::optional<std::string> meta(const char* key);
    void setMeta(const char* key, const std::string& value);

    std::unique_ptr<SQLiteDatabase> db_;
    std::filesystem::path file_;
    bool created_ = false;
    ino_t inode_ = 0;
    dev_t device_ = 0;
};

}  // namespace velmora
