// The one wrapper of the file-system event history: one stream at a time
// over a list of folders from an event id, handing every delivered batch to
// a handler as FSEvent values, one batch at a time on the stream's thread.
//
//   FSEventsListener listener;
//   listener.start({"/home/u"}, since, 0, FileEventStreamFlag::watchRoot, handler);
//   listener.flushSync();   // every event up to now has reached the handler
//   listener.stop();        // no batch runs after this returns
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ChangeJournal/FSEvent.hpp"
#include "ChangeJournal/FileEventHistory.hpp"

namespace velmora {

class FSEventsListener {
public:
    using Handler = std::function<void(const std::vector<FSEvent>&)>;

    // Stream creation flags every stream gets (the history's own numbering):
    // typed paths, no deferral, events per file.
    static constexpr std::uint32_t baseStreamFlags = 0x13;

    explicit FSEventsListener(std::shared_ptr<FileEventHistory> history = FileEventHistory::system());
    ~FSEventsListener();
    FSEventsListener(const FSEventsListener&) = delete;
    FSEventsListener& operator=(const FSEventsListener&) = delete;

    // Starts a stream over the paths from `since`. A second start while a
    // stream runs changes nothing. Throws FSEventsError when the stream
    // cannot be created. The latency is accepted for the platform's sake:
    // the journal delivers as soon as it reads.
    void start(const std::vector<std::string>& watching, std::uint64_t since, double latency,
               std::uint32_t extraFlags, Handler handler);
    // Returns when every event recorded up to now has reached the handler.
    // Not from within the handler.
    void flushSync();
    // Stops the stream and forgets the handler; nothing when idle.
    void stop();
    bool isRunning() const;

private:
    std::shared_ptr<FileEventHistory> history_;
    mutable std::mutex mutex_;
    std::shared_ptr<FileEventStream> stream_;
    std::shared_ptr<Handler> handler_;
};

}  // namespace velmora
