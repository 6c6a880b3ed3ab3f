// Drains one pipe on a background thread from the moment it is created, so a
// child writing much never blocks on a full pipe. Bytes are kept up to a
// limit (ending within one chunk past it); later chunks are read and dropped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace velmora {

class PipeCollector {
public:
    // The descriptor stays owned by the caller and must stay open until
    // close() returned or the collector is destroyed.
    PipeCollector(int fd, size_t limit);
    ~PipeCollector();
    PipeCollector(const PipeCollector&) = delete;
    PipeCollector& operator=(const PipeCollector&) = delete;

    // Waits until the stream has ended or the deadline passed; then stops
    // reading. A second call does nothing.
    void close(std::chrono::steady_clock::time_point waitingForEndUntil);
    // The bytes collected so far.
    std::string data() const;
    bool ended() const;

private:
    void drain(int fd, size_t limit);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::string data_;
    bool ended_ = false;
    bool closed_ = false;
    bool cancelled_ = false;
    int wakeFd_ = -1;
    std::thread reader_;
};

}  // namespace velmora
