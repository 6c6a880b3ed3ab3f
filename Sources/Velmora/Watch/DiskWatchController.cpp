// The disk-watch service's start.
#include "Watch/DiskWatchController.hpp"

namespace velmora {

void DiskWatchController::start(VelmoraAppState& state) {
    if (state_ != nullptr) return;
    state_ = &state;
}

}  // namespace velmora
