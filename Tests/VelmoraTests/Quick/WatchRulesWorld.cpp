/*
 * Seeds a defaults file with watch rules and builds a model over it whose time stands at the
 * seeds' moment. The world keeps each model it hands out until it is destroyed itself.
 */
#include "WatchRulesWorld.hpp"

#include <filesystem>

#include "QuickOwnership.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "WatchRuleSeeds.hpp"

namespace velmora::test {

WatchRulesWorld::WatchRulesWorld(QObject* parent) : QObject(parent) {}

WatchRulesWorld::~WatchRulesWorld() = default;

QObject* WatchRulesWorld::rules(const QVariantList& rules, const QStringList& scanOnly) {
    // The count of models so far names the file, defaults-0.json and then defaults-1.json, so no
    // two models share their rules.
    const auto file = std::filesystem::path(dir_.path().toStdString()) /
                      ("defaults-" + std::to_string(models_.size()) + ".json");
    const Date now = WatchRuleSeeds::seedNow();
    WatchRuleSeeds::write(UserDefaults(file), rules, scanOnly, now);
    WatchRulesModel::World world{
        UserDefaults(file), [now] { return now; }, {}, nullptr, nullptr, nullptr, {}};
    models_.push_back(std::make_unique<WatchRulesModel>(std::move(world)));
    return keptByCpp(models_.back().get());
}

bool WatchRulesWorld::isScanOnly(QObject* rules, const QString& source) const {
    auto* model = qobject_cast<WatchRulesModel*>(rules);
    // Null and objects of another type both end here.
    if (model == nullptr) return false;
    const auto found = model->state().sources.find(source.toStdString());
    return found != model->state().sources.end() && found->second.scanOnly;
}

}  // namespace velmora::test
