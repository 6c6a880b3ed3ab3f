/*
 * Buffers a pipe's chunks under a lock, since they arrive on the reader's thread while other
 * threads may ask for the data.
 */
#include "Platform/PipeCollector.hpp"

namespace velmora {

PipeCollector::PipeCollector(FileDescriptor pipe, size_t limit) {
    // Created in the body, when the lock and buffer already exist, because the callback may run
    // before this constructor returns.
    reader_ = std::make_unique<PipeReader>(std::move(pipe),
                                           [this, limit](std::string_view chunk) { append(chunk, limit); });
}

void PipeCollector::append(std::string_view chunk, size_t limit) {
    std::lock_guard guard(lock_);
    if (data_.size() < limit) data_.append(chunk);
}

void PipeCollector::close(PipeReader::Clock::time_point waitingForEndUntil) {
    reader_->close(waitingForEndUntil);
}

std::string PipeCollector::data() const {
    std::lock_guard guard(lock_);
    return data_;
}

bool PipeCollector::reachedEnd() const {
    return reader_->reachedEnd();
}

}  // namespace velmora
