// The Unused section's fixed texts for QML.
#include "Features/Unused/UnusedTexts.hpp"

#include <QVariantMap>

#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Features/Unused/UnusedPills.hpp"
#include "Model/L10n.hpp"

namespace velmora {

QString UnusedTexts::backLinkHelp() {
    return QString::fromStdString(PlatformWords::system().adapt(L10n::tr("Back to Unused (\u2318[)")));
}

QVariantList UnusedTexts::ruleRows() {
    QVariantList rows;
    for (const auto& row : UnusedHomeTexts::ruleRows(UnusedThresholds::standard())) {
        rows.push_back(QVariantMap{{QStringLiteral("symbol"), QString::fromStdString(row.symbol)},
                                   {QStringLiteral("title"), QString::fromStdString(row.title)},
                                   {QStringLiteral("line"), QString::fromStdString(row.line)}});
    }
    return rows;
}

QVariantMap UnusedTexts::confidencePill(const QString& confidence) {
    const auto pill = UnusedPills::confidence(confidence == QStringLiteral("high") ? UnusedConfidence::high
                                                                                  : UnusedConfidence::medium);
    return {{QStringLiteral("text"), QString::fromStdString(pill.text)},
            {QStringLiteral("tone"), QString::fromStdString(pill.tone)},
            {QStringLiteral("symbol"), QString::fromStdString(pill.symbol)}};
}

}  // namespace velmora
