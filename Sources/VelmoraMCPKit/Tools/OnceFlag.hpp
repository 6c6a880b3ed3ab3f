// A one-shot claim: exactly one caller ever gets true.
#pragma once

#include <mutex>

namespace velmora {

class OnceFlag {
public:
    bool claim() {
        std::lock_guard guard(lock_);
        if (claimed_) return false;
        claimed_ = true;
        return true;
    }

private:
    std::mutex lock_;
    bool claimed_ = false;
};

}  // namespace velmora
