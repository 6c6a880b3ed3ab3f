// The application's one reclaim activity.
#include "Reclaim/ReclaimActivity.hpp"

namespace velmora {

ReclaimActivity& ReclaimActivity::shared() {
    static ReclaimActivity activity;
    return activity;
}

}  // namespace velmora
