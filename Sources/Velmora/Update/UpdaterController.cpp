// The one update controller of the process.
#include "Update/UpdaterController.hpp"

namespace velmora {

UpdaterController& UpdaterController::shared() {
    static UpdaterController controller;
    return controller;
}

}  // namespace velmora
