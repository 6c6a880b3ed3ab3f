// A FIFO in the place of a file that a reader must never wait on. The reader
// under test runs on the test's thread; should it block in the FIFO's open or
// read, the rescue opens the other end after a bounded wait and closes it, so
// the reader sees the end of the file and the test ends with a failure
// instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace velmora::test {

class FifoRescue {
public:
    explicit FifoRescue(std::filesystem::path fifo, std::chrono::seconds wait = std::chrono::seconds(10))
        : fifo_(std::move(fifo)) {
        std::filesystem::create_directories(fifo_.parent_path());
        made_ = ::mkfifo(fifo_.c_str(), 0600) == 0;
        rescuer_ = std::thread([this, wait] {
            std::unique_lock guard(lock_);
            if (changed_.wait_for(guard, wait, [this] { return done_; })) return;
            rescued_ = true;
            guard.unlock();
            // Each open of the write end releases a reader blocked in open;
            // closing it ends a reader blocked in read.
            while (!finished()) {
                const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                guard.lock();
                changed_.wait_for(guard, std::chrono::milliseconds(50), [this] { return done_; });
                guard.unlock();
            }
        });
    }
    ~FifoRescue() {
        finish();
        rescuer_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    // Whether the FIFO could be made.
    bool made() const { return made_; }
    // The reader returned: no rescue is needed any more.
    void finish() {
        std::lock_guard guard(lock_);
        done_ = true;
        changed_.notify_all();
    }
    // Whether the reader had to be released (it blocked on the FIFO).
    bool rescued() {
        finish();
        std::lock_guard guard(lock_);
        return rescued_;
    }

private:
    bool finished() {
        std::lock_guard guard(lock_);
        return done_;
    }

    std::filesystem::path fifo_;
    bool made_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
    bool done_ = false;
    bool rescued_ = false;
    std::thread rescuer_;
};

}  // namespace velmora::test
