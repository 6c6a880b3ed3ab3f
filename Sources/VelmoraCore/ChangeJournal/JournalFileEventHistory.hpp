// The file-system event history read from the change journal's file in a
// folder (the system one: ~/.velmora/run). Each stream reads the file on a
// thread of its own, through its own connection.
//
// Before it marks the end of the history a stream reports, as lost events:
// a `since` older than the file's history (trimmed, or before the file was
// made), each of its paths that no watched root covers, each folder below
// its paths that has no watch, and, when no journal is recording now, the
// whole disk. The journal's own folder, when it lies below a path, is always
// reported as changed: the journal does not watch its own writes.
#pragma once

#include <chrono>
#include <filesystem>

#include "ChangeJournal/FileEventHistory.hpp"

namespace velmora {

class JournalFileEventHistory : public FileEventHistory {
public:
    explicit JournalFileEventHistory(
        std::filesystem::path folder,
        std::chrono::milliseconds livePollInterval = std::chrono::milliseconds(100));

    std::uint64_t currentEventId() override;
    std::optional<std::string> historyId(const std::string& path) override;
    std::unique_ptr<FileEventStream> openStream(const std::vector<std::string>& paths, std::uint64_t since,
                                                std::uint32_t streamFlags, Handler handler) override;

private:
    std::filesystem::path folder_;
    std::chrono::milliseconds livePollInterval_;
};

}  // namespace velmora
