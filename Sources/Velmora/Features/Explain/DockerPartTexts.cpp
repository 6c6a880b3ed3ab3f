// The explain panel of a part of Docker's disk image.
#include "Features/Explain/DockerPartTexts.hpp"

#include "Design/Components/SafetyTierPill.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Model/L10n.hpp"
#include "Model/ReclaimSafety.hpp"

namespace velmora {

DockerPartTexts::DockerPartTexts(QObject* parent) : QObject(parent) {}

QVariantMap DockerPartTexts::partExplain(const QString& storedPath) const {
    // fromURL decides whether the stored path names a part at all, and every text below is taken
    // from the kind it yields.
    const auto kind = DockerPruneKind::fromURL(storedPath.toStdString());
    // Any other path gives a map with known alone, so QML must test known before it reads the
    // label, pill or consequence; those keys are absent here, not empty.
    if (!kind) return {{QStringLiteral("known"), false}};
    return {{QStringLiteral("known"), true},
            {QStringLiteral("label"), qtText(kind->label())},
            {QStringLiteral("pill"), SafetyTierPill::of(std::string(rawValue(kind->safety()))).map()},
            {QStringLiteral("place"), qtText(L10n::tr("Inside Docker Desktop's disk image"))},
            {QStringLiteral("consequence"), qtText(kind->consequence())},
            {QStringLiteral("consequenceColor"),
             *kind == DockerPruneKind::volumes ? QStringLiteral("dangerText") : QStringLiteral("fg2")}};
}

}  // namespace velmora
