// A file-event history for tests: each stream delivers scripted batches on
// its own thread, and a flush delivers the scripted live events. It records
// what the streams were opened with.
#pragma once

#include <map>
#include <mutex>

#include "Platform/FileEventHistory.hpp"

namespace velmora {

class ScriptedFileEventHistory : public FileEventHistory {
public:
    struct Opened {
        std::vector<std::string> paths;
        std::uint64_t since = 0;
        std::uint32_t flags = 0;
    };

    std::vector<std::vector<FileEventRecord>> batches;
    std::vector<FileEventRecord> flushEvents;
    bool failsToOpen = false;
    std::uint64_t current = 0;
    std::map<std::string, std::string> historyIds;

    std::uint64_t currentEventId() override { return current; }
    std::optional<std::string> historyId(const std::string& path) override;
    std::unique_ptr<FileEventStream> openStream(const std::vector<std::string>& paths, std::uint64_t since,
                                                std::uint32_t streamFlags, Handler handler) override;

    std::vector<Opened> opened() const;

private:
    mutable std::mutex mutex_;
    std::vector<Opened> opened_;
};

}  // namespace velmora
