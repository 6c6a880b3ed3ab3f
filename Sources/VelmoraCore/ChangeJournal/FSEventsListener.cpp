/*
 * Adapts a history stream to batches of FSEvent. start opens the stream and converts its records,
 * flushSync forwards to it, and stop destroys it. The mutex guards the stream and handler members,
 * but is not held while flushing or joining.
 */
#include "ChangeJournal/FSEventsListener.hpp"

#include "ChangeJournal/FSEventsError.hpp"

namespace velmora {

FSEventsListener::FSEventsListener(std::shared_ptr<FileEventHistory> history)
    : history_(std::move(history)) {}

FSEventsListener::~FSEventsListener() {
    stop();
}

void FSEventsListener::start(const std::vector<std::string>& watching, std::uint64_t since,
                             double /*latency*/, std::uint32_t extraFlags, Handler handler) {
    std::lock_guard guard(mutex_);
    // A second start while running is ignored, along with its handler.
    if (stream_) return;
    handler_ = std::make_shared<Handler>(std::move(handler));
    // Holds its own reference to the handler, so a batch still running when stop() resets the
    // member keeps a valid target.
    auto deliver = [target = handler_](const std::vector<FileEventRecord>& records) {
        std::vector<FSEvent> events;
        events.reserve(records.size());
        for (const auto& record : records) {
            events.push_back(FSEvent{record.path, FSEventFlags(record.flags), record.eventId});
        }
        if (*target) (*target)(events);
    };
    if (!history_) throw FSEventsError::cannotCreateStream(watching);
    try {
        stream_ = history_->openStream(watching, since, extraFlags | baseStreamFlags, deliver);
    } catch (const FileEventHistoryError&) {
        throw FSEventsError::cannotCreateStream(watching);
    }
    if (!stream_) throw FSEventsError::cannotStartStream(watching);
}

void FSEventsListener::flushSync() {
    std::shared_ptr<FileEventStream> stream;
    {
        std::lock_guard guard(mutex_);
        // The copy keeps the stream alive during the flush even if stop() clears the member
        // meanwhile.
        stream = stream_;
    }
    if (stream) stream->flushSync();
}

void FSEventsListener::stop() {
    std::shared_ptr<FileEventStream> stream;
    {
        std::lock_guard guard(mutex_);
        stream = std::move(stream_);
        stream_.reset();
        handler_.reset();
    }
    // Destroying the stream joins its thread: no batch runs after this.
    stream.reset();
}

bool FSEventsListener::isRunning() const {
    std::lock_guard guard(mutex_);
    return stream_ != nullptr;
}

}  // namespace velmora
