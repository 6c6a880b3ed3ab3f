/*
 * Plays scripted file events to a handler as a live stream would. Opening a stream logs its
 * arguments and starts a thread that delivers the batches in order; flushing waits for that thread
 * and then delivers the flush events. Scripts are set before opening, since each stream works on
 * its own copy.
 */
#include "ScriptedFileEventHistory.hpp"

#include <thread>
#include <utility>

namespace velmora {

namespace {

class ScriptedStream : public FileEventStream {
public:
    ScriptedStream(std::vector<std::vector<FileEventRecord>> batches,
                   std::vector<FileEventRecord> flushEvents, FileEventHistory::Handler handler)
        : flushEvents_(std::move(flushEvents)), handler_(std::move(handler)) {
        // Started in the constructor body, when handler_ is already initialised, because the
        // thread may call it at once.
        thread_ = std::jthread([this, batches = std::move(batches)](std::stop_token stop) {
            for (const auto& batch : batches) {
                if (stop.stop_requested()) return;
                handler_(batch);
            }
        });
    }

    ~ScriptedStream() override {
        thread_.request_stop();
        if (thread_.joinable()) thread_.join();
    }

    // Joining first puts every batch ahead of the flush events. The exchange empties the list, so
    // a second flush delivers nothing. Must not be called from the handler during a batch, as the
    // thread would join itself.
    void flushSync() override {
        if (thread_.joinable()) thread_.join();
        if (!flushEvents_.empty()) handler_(std::exchange(flushEvents_, {}));
    }

private:
    std::vector<FileEventRecord> flushEvents_;
    FileEventHistory::Handler handler_;
    std::jthread thread_;
};

}  // namespace

std::optional<std::string> ScriptedFileEventHistory::historyId(const std::string& path) {
    auto it = historyIds.find(path);
    if (it == historyIds.end()) return std::nullopt;
    return it->second;
}

std::unique_ptr<FileEventStream> ScriptedFileEventHistory::openStream(const std::vector<std::string>& paths,
                                                                      std::uint64_t since,
                                                                      std::uint32_t streamFlags,
                                                                      Handler handler) {
    {
        // Logged before the scripted failure, so failed attempts appear in opened() too.
        std::lock_guard guard(mutex_);
        opened_.push_back({paths, since, streamFlags});
    }
    if (failsToOpen) throw FileEventHistoryError("scripted failure");
    return std::make_unique<ScriptedStream>(batches, flushEvents, std::move(handler));
}

std::vector<ScriptedFileEventHistory::Opened> ScriptedFileEventHistory::opened() const {
    std::lock_guard guard(mutex_);
    return opened_;
}

}  // namespace velmora
