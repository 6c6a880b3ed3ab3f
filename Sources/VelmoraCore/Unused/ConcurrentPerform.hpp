// Runs one piece of work per index on as many threads as the machine has
// cores (or fewer when `width` asks for fewer), the calling thread among
// them, and returns once every call has ended. The body must be safe to run at once for
// different indexes; each index is run exactly once.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace velmora {

void concurrentPerform(std::size_t count, const std::function<void(std::size_t)>& body,
                       std::optional<std::size_t> width = std::nullopt);

}  // namespace velmora
