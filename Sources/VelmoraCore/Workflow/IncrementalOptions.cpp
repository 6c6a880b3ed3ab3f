/*
 * Reads the switch from the environment on each call; unset, 00 or false leaves rescans on.
 */
#include "Workflow/IncrementalOptions.hpp"

#include <cstdlib>
#include <string_view>

namespace velmora {

bool IncrementalOptions::enabledByDefault() {
    const char* value = std::getenv("VELMORA_INCREMENTAL");
    return value == nullptr || std::string_view(value) != "0";
}

}  // namespace velmora
