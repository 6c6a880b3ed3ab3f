// The bell menu's model over the watch rules.
#include "Features/DevCaches/WatchRuleHeaderMenuModel.hpp"

#include <QVariantMap>

#include "Design/Formatting/Formatting.hpp"
#include "Features/DevCaches/WatchRuleMenu.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

// Presents the watch rule of one source to QML and works out each shown value when it is read, so
// no text is cached. The setters store an input and signal only on a real change; a new state or
// rules model also goes through follow, which moves the settings connection. The texts, colour and
// choices come from WatchRuleMenu, fed by limit and the stored total. The edits write to the rules
// model and emit nothing themselves: bindings refresh when its settingsChanged is passed on as
// changed.
WatchRuleHeaderMenuModel::WatchRuleHeaderMenuModel(QObject* parent) : QObject(parent) {}

VelmoraAppState* WatchRuleHeaderMenuModel::appState() const {
    return appState_.data();
}

void WatchRuleHeaderMenuModel::setAppState(VelmoraAppState* state) {
    if (appState_ == state) return;
    appState_ = state;
    follow();
}

void WatchRuleHeaderMenuModel::setRules(WatchRulesModel* rules) {
    if (rules_ == rules) return;
    rules_ = rules;
    follow();
}

void WatchRuleHeaderMenuModel::setSource(const QString& source) {
    if (source_ == source) return;
    source_ = source;
    Q_EMIT changed();
}

void WatchRuleHeaderMenuModel::setTotalBytes(double bytes) {
    // Converting before the comparison means two doubles that give the same byte count cause no
    // signal.
    const std::int64_t total = byteCount(bytes);
    if (totalBytes_ == total) return;
    totalBytes_ = total;
    Q_EMIT changed();
}

WatchRulesModel* WatchRuleHeaderMenuModel::model() const {
    // An explicitly set model wins over the application state's. The QPointer reads as null once
    // that model is destroyed, and the lookup then falls through to the state.
    if (rules_) return rules_;
    auto* state = appState_.data();
    auto* watch = state ? DiskWatchController::of(*state) : nullptr;
    return watch ? &watch->rules() : nullptr;
}

void WatchRuleHeaderMenuModel::follow() {
    // Without this, setting a new state while rules_ is set would connect the same model a second
    // time, and each settings change would be signalled twice.
    if (followed_) disconnect(followed_, nullptr, this, nullptr);
    followed_ = model();
    if (followed_)
        connect(followed_, &WatchRulesModel::settingsChanged, this, &WatchRuleHeaderMenuModel::changed);
    // rulesChanged notifies both appState and rules; changed must follow too, as the limit and
    // everything derived from it depend on the model.
    Q_EMIT rulesChanged();
    Q_EMIT changed();
}

std::optional<std::int64_t> WatchRuleHeaderMenuModel::limit() const {
    auto* rules = model();
    // No model, no source and no rule all end as an empty limit, so the menu then looks the same
    // as for a tool without a rule.
    if (rules == nullptr || source_.isEmpty()) return std::nullopt;
    return rules->settings().limit(source_.toStdString());
}

bool WatchRuleHeaderMenuModel::over() const {
    return WatchRuleMenu::isOver(limit(), totalBytes_);
}

double WatchRuleHeaderMenuModel::limitBytes() const {
    // 0 stands for no rule here; hasRule tells the two apart.
    return static_cast<double>(limit().value_or(0));
}

QString WatchRuleHeaderMenuModel::symbol() const {
    return qtText(WatchRuleMenu::symbol(limit()));
}

QString WatchRuleHeaderMenuModel::label() const {
    return qtText(WatchRuleMenu::label(limit()));
}

QString WatchRuleHeaderMenuModel::faceColor() const {
    return qtText(WatchRuleMenu::faceColor(limit(), totalBytes_));
}

QString WatchRuleHeaderMenuModel::help() const {
    return qtText(WatchRuleMenu::help(limit()));
}

QString WatchRuleHeaderMenuModel::accessibleName() const {
    return qtText(WatchRuleMenu::accessibleName(limit()));
}

QVariantList WatchRuleHeaderMenuModel::choices() const {
    const auto current = limit();
    QVariantList list;
    for (const std::int64_t bytes : WatchRuleMenu::choices(current, totalBytes_)) {
        // An empty optional equals no number, so without a rule no entry is checked. Bytes go out
        // as double, which is exact up to 2^53.
        list.push_back(QVariantMap{{QStringLiteral("bytes"), static_cast<double>(bytes)},
                                   {QStringLiteral("title"), qtText(WatchRuleMenu::choiceTitle(bytes))},
                                   {QStringLiteral("checked"), current == bytes}});
    }
    return list;
}

void WatchRuleHeaderMenuModel::choose(double bytes) {
    auto* rules = model();
    const std::int64_t limit = byteCount(bytes);
    // A limit of zero or less is dropped here; taking a rule away goes through removeRule.
    if (rules == nullptr || source_.isEmpty() || limit <= 0) return;
    rules->setLimit(limit, source_.toStdString());
}

void WatchRuleHeaderMenuModel::removeRule() {
    auto* rules = model();
    if (rules == nullptr || source_.isEmpty()) return;
    rules->remove(source_.toStdString());
}

}  // namespace velmora
