// Runs index writes on one thread of their own, in the order they were
// queued, so that walker threads hand a full batch over and keep walking
// instead of waiting for the writer. At most `capacity` writes wait at once:
// a walker that would queue more waits until one has run, which bounds the
// memory held by a walk that outpaces the disk.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora {

class BatchWriteQueue {
public:
    explicit BatchWriteQueue(std::size_t capacity);
    // Runs every write still queued before returning.
    ~BatchWriteQueue();

    BatchWriteQueue(const BatchWriteQueue&) = delete;
    BatchWriteQueue& operator=(const BatchWriteQueue&) = delete;

    // A write must not throw: it reports its own failures.
    void push(std::function<void()> write);
    // Returns once every write queued so far has run.
    void drain();

private:
    void run(std::stop_token stop);

    const std::size_t capacity_;
    std::mutex lock_;
    std::condition_variable_any changed_;
    std::deque<std::function<void()>> queued_;
    bool writing_ = false;
    std::jthread thread_;
};

}  // namespace velmora
