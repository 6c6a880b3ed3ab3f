// Which date of a file an Ask date chip limits: when it was last opened, when
// its content was modified, or when it was added.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class AskDateField { opened, modified, added };

// "opened", "modified", "added".
std::string_view toText(AskDateField field);
std::optional<AskDateField> askDateFieldFromText(std::string_view text);

}  // namespace velmora
