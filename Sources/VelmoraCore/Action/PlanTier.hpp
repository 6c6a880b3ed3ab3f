// How much confirmation a plan needs before it runs.
#pragma once

namespace velmora {

enum class PlanTier { auto_, requiresConfirmation, requiresConsequenceWarning };

}  // namespace velmora
