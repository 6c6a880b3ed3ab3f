/*
 * Remembers whether a page is shown and its current key, and tells the caller whether a change
 * counts.
 */
#include "State/PageTask.hpp"

#include <utility>

namespace velmora {

bool PageTask::setShown(bool shown) {
    if (shown_ == shown) return false;
    shown_ = shown;
    return true;
}

bool PageTask::keyChanged(std::string key) {
    if (key == key_) return false;
    key_ = std::move(key);
    // A key changed while hidden is stored but answers false, and passing it again once shown also
    // answers false.
    return shown_;
}

}  // namespace velmora
