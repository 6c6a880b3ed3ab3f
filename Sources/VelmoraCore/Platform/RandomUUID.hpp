// A random UUID (version 4) in the 36-character upper-case text form.
#pragma once

#include <string>

namespace velmora {

std::string randomUUIDText();

}  // namespace velmora
