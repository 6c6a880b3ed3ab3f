// A status or tier pill as the reclaim views take it: {text, tone, symbol, help}.
#pragma once

#include <QVariantMap>

#include "Features/Reclaim/ReclaimOutcomeContent.hpp"

namespace velmora {

QVariantMap pillTextMap(const ReclaimOutcomeContent::PillText& pill);

}  // namespace velmora
