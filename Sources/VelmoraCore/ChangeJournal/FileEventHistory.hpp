// The file-system event history: a persistent, ordered record of changes
// below a set of watched folders, addressed by event ids that only grow. On
// Linux it is the change journal that a long-lived process of ours keeps
// (Platform/ChangeJournal); readers open streams over it from any process.
//
// A stream replays the recorded events below its paths from an event id,
// then marks the end of the history and goes on delivering live events until
// it is destroyed. Spans the history does not cover (no journal running,
// trimmed or recreated history, queue overflow, folders without a watch)
// arrive as loss events with the must-scan flags, never as silence.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

// Flag bits of recorded events; the numbering is the one FSEventFlags reads.
namespace FileEventFlag {
inline constexpr std::uint32_t mustScanSubDirs = 0x1;
inline constexpr std::uint32_t userDropped = 0x2;
inline constexpr std::uint32_t kernelDropped = 0x4;
inline constexpr std::uint32_t eventIdsWrapped = 0x8;
inline constexpr std::uint32_t historyDone = 0x10;
inline constexpr std::uint32_t rootChanged = 0x20;
inline constexpr std::uint32_t itemCreated = 0x100;
inline constexpr std::uint32_t itemRemoved = 0x200;
inline constexpr std::uint32_t itemInodeMetaMod = 0x400;
inline constexpr std::uint32_t itemRenamed = 0x800;
inline constexpr std::uint32_t itemModified = 0x1000;
inline constexpr std::uint32_t itemIsFile = 0x10000;
inline constexpr std::uint32_t itemIsDir = 0x20000;
inline constexpr std::uint32_t lossMask = mustScanSubDirs | userDropped | kernelDropped;
}  // namespace FileEventFlag

// Stream creation flags.
namespace FileEventStreamFlag {
// Report a change of a watched path itself (removed, moved) as rootChanged.
inline constexpr std::uint32_t watchRoot = 0x4;
}  // namespace FileEventStreamFlag

// The event id that asks a stream for live events only, without history.
inline constexpr std::uint64_t fileEventIdSinceNow = ~std::uint64_t{0};

struct FileEventRecord {
    std::string path;
    std::uint32_t flags = 0;
    std::uint64_t eventId = 0;

    friend bool operator==(const FileEventRecord&, const FileEventRecord&) = default;
};

class FileEventHistoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A running stream. Batches reach the handler one at a time on the stream's
// own thread; destroying the stream stops it, and no batch runs afterwards.
class FileEventStream {
public:
    virtual ~FileEventStream() = default;
    // Delivers every event recorded up to now through the handler and returns
    // when it has run. Must not be called from the handler.
    virtual void flushSync() = 0;
};

class FileEventHistory {
public:
    using Handler = std::function<void(const std::vector<FileEventRecord>&)>;

    virtual ~FileEventHistory() = default;

    // The id of the newest recorded event (0 when there is no history).
    virtual std::uint64_t currentEventId() = 0;

    // The id of the history that covers the folder (following symbolic
    // links): one per file system, new whenever the history is recreated.
    // Absent when the folder lies outside the watched folders or no history
    // is kept.
    virtual std::optional<std::string> historyId(const std::string& path) = 0;

    // Starts a stream over the paths from the event id (`fileEventIdSinceNow`
    // for live events only). Throws FileEventHistoryError when the history
    // cannot be read.
    virtual std::unique_ptr<FileEventStream> openStream(const std::vector<std::string>& paths,
                                                        std::uint64_t since, std::uint32_t streamFlags,
                                                        Handler handler) = 0;

    // The change journal of this user (~/.velmora/run).
    static std::shared_ptr<FileEventHistory> system();
};

}  // namespace velmora
