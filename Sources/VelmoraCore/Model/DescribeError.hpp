// The one sentence a caught error shows: its own message, or a plain
// sentence for an error that carries none.
#pragma once

#include <exception>
#include <string>

namespace velmora {

std::string describeError(const std::exception_ptr& error);

}  // namespace velmora
