// The process's one toast center.
#include "Services/Watch/WatchToastCenter.hpp"

namespace velmora {

WatchToastCenter& WatchToastCenter::shared() {
    static WatchToastCenter* center = new WatchToastCenter();  // lives as long as the process
    return *center;
}

}  // namespace velmora
