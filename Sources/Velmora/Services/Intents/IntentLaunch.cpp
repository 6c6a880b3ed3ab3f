// Intent launches: none on Linux.
#include "Services/Intents/IntentLaunch.hpp"

namespace velmora {

bool IntentLaunch::detect(bool /*wasActive*/, bool /*watchLaunch*/) {
    launchedInBackground = false;
    return false;
}

}  // namespace velmora
