#include "Server/RequestThreads.hpp"

#include <system_error>
#include <utility>

namespace velmora {

RequestThreads::~RequestThreads() { joinAll(); }

void RequestThreads::start(std::function<void()> work) {
    reapFinished();
    std::unique_lock guard(lock_);
    const std::uint64_t id = nextId_++;
    ++running_;
    // The thread's last step takes the lock, so it cannot finish before its
    // handle is stored below.
    auto body = [this, id, work] {
        work();
        std::lock_guard ended(lock_);
        finished_.push_back(id);
        --running_;
        idle_.notify_all();
    };
    try {
        threads_.emplace(id, std::thread(std::move(body)));
    } catch (const std::system_error&) {
        // No thread to spare: answer here.
        --running_;
        guard.unlock();
        work();
    }
}

bool RequestThreads::waitIdle(std::chrono::nanoseconds timeout) {
    std::unique_lock guard(lock_);
    return idle_.wait_for(guard, timeout, [&] { return running_ == 0; });
}

void RequestThreads::joinAll() {
    std::map<std::uint64_t, std::thread> all;
    {
        std::unique_lock guard(lock_);
        idle_.wait(guard, [&] { return running_ == 0; });
        all.swap(threads_);
        finished_.clear();
    }
    for (auto& [id, thread] : all) thread.join();
}

void RequestThreads::reapFinished() {
    std::vector<std::thread> ended;
    {
        std::lock_guard guard(lock_);
        for (const auto id : finished_) {
            if (auto found = threads_.find(id); found != threads_.end()) {
                ended.push_back(std::move(found->second));
                threads_.erase(found);
            }
        }
        finished_.clear();
    }
    for (auto& thread : ended) thread.join();
}

}  // namespace velmora
