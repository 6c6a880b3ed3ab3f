// Whether a model of a local store can be removed now. A model is removed
// only with its tool's own command (`ollama rm`, `docker model rm`); a store
// whose tool was not found when it was read keeps its models listed, with
// the tool named by its plain name in their command, and such a model is not
// offered for removal until the tool can be found.
#pragma once

#include <optional>
#include <string>

#include "Model/DevCacheRecord.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora::ModelRemoval {

// The sentence why the row's model cannot be removed now: its command names
// its tool by a plain name that the locator finds nowhere. Nothing for every
// other row, a model whose tool was found, and a command that does not decode.
std::optional<std::string> refusal(const DevCacheRecord& row, const ToolLocator& locator);

}  // namespace velmora::ModelRemoval
