#include "Server/RequestThreads.hpp"

#include <system_error>
#include <utility>

namespace velmora {

RequestThreads::RequestThreads(std::chrono::milliseconds idleLinger) : idleLinger_(idleLinger) {}

RequestThreads::~RequestThreads() { joinAll(); }

void RequestThreads::start(std::function<void()> work) {
    reapFinished();
    std::unique_lock guard(lock_);
    ++running_;
    // Every queued piece has a waiting thread of its own, so none waits for
    // another request's work to end.
    if (closers_ == 0 && waiting_ > queued_.size()) {
        queued_.push_back(std::move(work));
        handed_.notify_one();
        return;
    }
    const std::uint64_t id = nextId_++;
    try {
        // The thread records its end under the lock, so it cannot end before
        // its handle is stored below. It takes its copy of the work along, so
        // nothing of the work stays behind while the thread waits for more.
        threads_.emplace(id, std::thread([this, id, work]() mutable { serve(id, std::move(work)); }));
    } catch (const std::system_error&) {
        // No thread to spare: answer here.
        --running_;
        guard.unlock();
        work();
    }
}

void RequestThreads::serve(std::uint64_t id, std::function<void()> work) {
    for (;;) {
        work();
        // What the work holds goes now, not when the thread next gets work.
        work = nullptr;
        std::unique_lock guard(lock_);
        if (--running_ == 0) idle_.notify_all();
        ++waiting_;
        const bool handed = handed_.wait_for(guard, idleLinger_, [&] { return !queued_.empty() || closers_ > 0; });
        --waiting_;
        if (!handed || queued_.empty()) {
            finished_.push_back(id);
            return;
        }
        work = std::move(queued_.front());
        queued_.pop_front();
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
        // No work runs or is queued: every thread is waiting or ending.
        ++closers_;
        handed_.notify_all();
        all.swap(threads_);
    }
    for (auto& [id, thread] : all) thread.join();
    std::lock_guard guard(lock_);
    std::erase_if(finished_, [&](std::uint64_t id) { return all.count(id) != 0; });
    --closers_;
}

std::uint64_t RequestThreads::threadsStarted() const {
    std::lock_guard guard(lock_);
    return nextId_;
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
