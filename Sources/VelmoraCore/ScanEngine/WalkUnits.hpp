// The folders a parallel walk has yet to walk, shared by its tasks. A task
// takes one, walks it (or lists it one level and puts its folders back, while
// there are fewer folders waiting than tasks, so that a root of few large
// folders still keeps every task busy) and says when it is done with it. A
// task finding none waiting waits while another task may still put some back.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class WalkUnits {
public:
    struct Unit {
        std::string path;
        // The root of another mount: recorded, never entered.
        bool isMountPoint = false;
        // Its own record was already made (by the listing of its parent).
        bool recorded = false;
    };

    WalkUnits(std::vector<Unit> units, std::size_t tasks);

    // The next folder, or none once none waits and no task may put more back,
    // or once `stop` holds or stopAll was called. A folder taken must be
    // followed by done().
    std::optional<Unit> take(const std::function<bool()>& stop);
    // Whether a folder just taken is better listed one level and its folders
    // put back than walked whole.
    bool wantsMore() const;
    void put(std::vector<Unit> units);
    void done();
    // Every task's next take gives none.
    void stopAll();

private:
    const std::size_t tasks_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Unit> waiting_;
    std::size_t busy_ = 0;
    bool stopped_ = false;
};

}  // namespace velmora
