// The sentences of MCPConfigError, through the core's translations.
#include "Agents/MCPConfigError.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace {

// The path stands in front of the translated text, which is why each fragment starts with a space.
// The last return serves only a value outside the enumeration; a new kind needs its own case, or
// its message is the bare path.
std::string describe(MCPConfigError::Kind kind, const std::string& path) {
    switch (kind) {
    case MCPConfigError::Kind::unreadableJSON: return path + L10n::tr(" is not plain JSON. Use Manual setup.");
    case MCPConfigError::Kind::unexpectedShape:
        return path + L10n::tr(" has an unexpected layout. Use Manual setup.");
    case MCPConfigError::Kind::unsupportedTOML:
        return path + L10n::tr(" defines velmora in a form Velmora does not edit. Use Manual setup.");
    case MCPConfigError::Kind::changedSinceReview:
        return path + L10n::tr(" changed after you reviewed it. Review again.");
    }
    return path;
}

}  // namespace

// The base class is initialised before the members, so `describe` reads `path` before it is moved
// into `path_`.
MCPConfigError::MCPConfigError(Kind kind, std::string path)
    : std::runtime_error(describe(kind, path)), kind_(kind), path_(std::move(path)) {}

}  // namespace velmora
