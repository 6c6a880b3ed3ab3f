// When a page's task is due: each time the page is shown, and whenever the
// page's key (what the task's answer depends on: the current scan, whether a
// scan runs...) changes while the page is shown. A key that changes while
// the page is away is only recorded; the next show runs the task anyway.
// The page runs the task itself, so it may do more around it. Main thread only.
#pragma once

#include <string>

namespace velmora {

class PageTask {
public:
    bool shown() const { return shown_; }
    // False when the page already was shown (or hidden).
    bool setShown(bool shown);
    // Records the page's key; true when it differs from the one recorded
    // last and the page is shown, so the task is due.
    bool keyChanged(std::string key);

private:
    bool shown_ = false;
    std::string key_;
};

}  // namespace velmora
