/*
 * Copies a pill's four strings into a QVariantMap under the keys the reclaim views read; an empty
 * symbol or help stays as an empty string.
 */
#include "Features/Reclaim/PillTextMap.hpp"

#include <QString>

#include "Design/Formatting/QtText.hpp"

namespace velmora {

QVariantMap pillTextMap(const ReclaimOutcomeContent::PillText& pill) {
    return {{QStringLiteral("text"), qtText(pill.text)},
            {QStringLiteral("tone"), qtText(pill.tone)},
            {QStringLiteral("symbol"), qtText(pill.symbol)},
            {QStringLiteral("help"), qtText(pill.help)}};
}

}  // namespace velmora
