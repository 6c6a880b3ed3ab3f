// Who wrote a summary that is shown: the built-in facts, the on-device model
// or Claude through the user's API key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class InvestigationSummarySource { builtIn, appleIntelligence, claude };

namespace InvestigationSummarySources {
// The case name.
std::string_view rawValue(InvestigationSummarySource source);
// Exactly a case name; nothing for any other text.
std::optional<InvestigationSummarySource> fromRaw(std::string_view text);
// "Built-in" (fixed), "Apple Intelligence" and "Claude" (looked up on every read).
std::string label(InvestigationSummarySource source);
}  // namespace InvestigationSummarySources

}  // namespace velmora
