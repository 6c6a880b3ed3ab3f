// Where an Ask filter chip came from: the rule-based parser, the on-device
// model, or the size floor added to questions that name no size.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class AskFilterOrigin { parsed, appleIntelligence, implicit };

// "parsed", "appleIntelligence", "implicit".
std::string_view toText(AskFilterOrigin origin);
std::optional<AskFilterOrigin> askFilterOriginFromText(std::string_view text);

}  // namespace velmora
