// The structure the on-device model fills to explain one path: its schema
// (five fields in order, each with the guide text the model reads) and the
// draft made of a partial structure. A choice outside its words fails.
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Features/Explain/ExplainDraft.hpp"

namespace velmora {

namespace PathExplanation {

inline constexpr std::array<std::string_view, 4> regenerableWords{"yes", "partial", "no", "unknown"};
inline constexpr std::array<std::string_view, 3> confidenceWords{"high", "medium", "low"};

nlohmann::ordered_json schema();
// Throws OnDeviceModelError (decoding failure) for a choice outside its words.
ExplainDraft draft(const nlohmann::json& partial);

}  // namespace PathExplanation

}  // namespace velmora
