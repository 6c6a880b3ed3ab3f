#include "WatchRulesWorld.hpp"

#include <filesystem>

#include <QVariantMap>

#include "QuickOwnership.hpp"
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora::test {

WatchRulesWorld::WatchRulesWorld(QObject* parent) : QObject(parent) {}

WatchRulesWorld::~WatchRulesWorld() = default;

QObject* WatchRulesWorld::rules(const QVariantList& rules, const QStringList& scanOnly) {
    const auto file = std::filesystem::path(dir_.path().toStdString()) /
                      ("defaults-" + std::to_string(models_.size()) + ".json");
    const Date now{std::chrono::seconds(1'765'000'000)};
    WatchRuleState state;
    for (const QString& source : scanOnly) {
        auto& measured = state.sources[source.toStdString()];
        measured.measuredAt = now;
        measured.scanOnly = true;
    }
    WatchRuleSettings settings;
    for (const QVariant& rule : rules) {
        const QVariantMap entry = rule.toMap();
        const auto source = entry.value(QStringLiteral("source")).toString().toStdString();
        settings.setLimit(static_cast<std::int64_t>(entry.value(QStringLiteral("bytes")).toDouble()), source);
        // A measurement: {currentBytes, secondsAgo, origin ("scan" or "live")}.
        if (entry.contains(QStringLiteral("currentBytes"))) {
            auto& measured = state.sources[source];
            measured.currentBytes =
                static_cast<std::int64_t>(entry.value(QStringLiteral("currentBytes")).toDouble());
            measured.measuredAt =
                now - std::chrono::seconds(entry.value(QStringLiteral("secondsAgo")).toLongLong());
            measured.origin = entry.value(QStringLiteral("origin")).toString() == QStringLiteral("live")
                                  ? WatchRuleState::Origin::live
                                  : WatchRuleState::Origin::scan;
        }
    }
    settings.save(UserDefaults(file));
    state.save(UserDefaults(file));
    WatchRulesModel::World world{
        UserDefaults(file), [now] { return now; }, {}, nullptr, nullptr, nullptr, {}};
    models_.push_back(std::make_unique<WatchRulesModel>(std::move(world)));
    return keptByCpp(models_.back().get());
}

bool WatchRulesWorld::isScanOnly(QObject* rules, const QString& source) const {
    auto* model = qobject_cast<WatchRulesModel*>(rules);
    if (model == nullptr) return false;
    const auto found = model->state().sources.find(source.toStdString());
    return found != model->state().sources.end() && found->second.scanOnly;
}

}  // namespace velmora::test
