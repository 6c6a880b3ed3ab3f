// Gathers what one pipe carries into memory through a PipeReader, from the
// moment it is created, so a child writing much never blocks on a full pipe.
// Bytes are kept while fewer than `limit` are held: the chunk that crosses the
// limit is kept whole (up to one chunk past it) and later chunks are read and
// dropped, so the pipe stays drained to its end.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/FileDescriptor.hpp"
#include "Platform/PipeReader.hpp"

namespace velmora {

class PipeCollector {
public:
    // Takes the descriptor over (see PipeReader).
    PipeCollector(FileDescriptor pipe, size_t limit);
    PipeCollector(const PipeCollector&) = delete;
    PipeCollector& operator=(const PipeCollector&) = delete;

    // Waits until the stream has ended or the deadline passed, then stops
    // reading (PipeReader::close). A second call returns at once.
    void close(PipeReader::Clock::time_point waitingForEndUntil);
    // A copy of the bytes collected so far.
    std::string data() const;
    // The stream ended by itself, so `data` holds all it carried (within the limit).
    bool reachedEnd() const;

private:
    void append(std::string_view chunk, size_t limit);

    mutable std::mutex lock_;
    std::string data_;
    // Last, so it stops reading before the buffer goes.
    std::unique_ptr<PipeReader> reader_;
};

}  // namespace velmora
