/*
 * Every kind carries the same sentence, looked up once when the error is constructed.
 */
#include "Agents/AgentPluginStageError.hpp"

#include "Model/L10n.hpp"

namespace velmora {

AgentPluginStageError::AgentPluginStageError(Kind kind)
    : std::runtime_error(L10n::tr("The plugin files are not in this build of Velmora")), kind_(kind) {}

}  // namespace velmora
