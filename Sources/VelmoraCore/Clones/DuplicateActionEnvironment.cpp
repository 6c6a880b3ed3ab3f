/*
 * Fills the three fields that preflight reads; the hooks keep their empty defaults, so no step is
 * made to fail.
 */
#include "Clones/DuplicateActionEnvironment.hpp"

#include <unistd.h>

namespace velmora {

DuplicateActionEnvironment DuplicateActionEnvironment::system() {
    DuplicateActionEnvironment environment;
    environment.openFiles = std::make_shared<SystemOpenFileReader>();
    environment.ownPid = static_cast<std::int32_t>(::getpid());
    environment.rules = DuplicateActionRules::system();
    return environment;
}

}  // namespace velmora
