// The fact sheet of one path for a language model that explains it: what the
// index knows, which detector holds it and the curated facts, names quoted as
// data.
#pragma once

#include <string>
#include <string_view>

#include "Query/PathContext.hpp"

namespace velmora {

class ExplainFactSheet {
public:
    // Lines joined by "\n", ending with "Explain this path.".
    static std::string prompt(const PathContext& context, std::string_view home);
};

}  // namespace velmora
