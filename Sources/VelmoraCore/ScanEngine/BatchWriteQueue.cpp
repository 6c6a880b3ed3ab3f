/*
 * Passes writes from any number of pushing threads to one worker through a queue under a single
 * mutex, with one condition variable signalling room, work and idleness alike.
 */
#include "ScanEngine/BatchWriteQueue.hpp"

#include <algorithm>

namespace velmora {

BatchWriteQueue::BatchWriteQueue(std::size_t capacity)
    : capacity_(std::max<std::size_t>(1, capacity)), thread_([this](std::stop_token stop) { run(stop); }) {}

BatchWriteQueue::~BatchWriteQueue() {
    drain();
    thread_.request_stop();
    changed_.notify_all();
}

void BatchWriteQueue::push(std::function<void()> write) {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return queued_.size() < capacity_; });
    queued_.push_back(std::move(write));
    changed_.notify_all();
}

void BatchWriteQueue::drain() {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return queued_.empty() && !writing_; });
}

void BatchWriteQueue::run(std::stop_token stop) {
    std::unique_lock lock(lock_);
    while (true) {
        // A stop ends the loop only when the queue is empty.
        if (!changed_.wait(lock, stop, [&] { return !queued_.empty(); })) return;
        auto write = std::move(queued_.front());
        queued_.pop_front();
        // Set before unlocking, so drain() cannot mistake an empty queue for finished work while
        // the last write runs.
        writing_ = true;
        changed_.notify_all();
        lock.unlock();
        write();
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace velmora
