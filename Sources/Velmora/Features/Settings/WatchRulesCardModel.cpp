// The watch rules card's side in C++.
#include "Features/Settings/WatchRulesCardModel.hpp"

#include <algorithm>
#include <cmath>

#include "Design/Formatting/NamesTheMac.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

WatchRulesCardModel::WatchRulesCardModel(QObject* parent)
    : QObject(parent), now_([] { return std::chrono::time_point_cast<Date::duration>(Date::clock::now()); }) {
    rebuild();
}

std::string WatchRulesCardModel::sizeText(const WatchRuleStatus& status) {
    if (!status.currentBytes) return L10n::tr("Not measured");
    return ByteUnits::format(*status.currentBytes, " ");
}

std::string WatchRulesCardModel::measuredHelp(const WatchRuleStatus& status, Date now) {
    if (!status.measuredAt) return L10n::tr("Measured after the next scan");
    // A measurement without an origin is worded as one from the scan.
    const bool live = status.origin && *status.origin == WatchRuleState::Origin::live;
    return (live ? L10n::tr("Re-read") : L10n::tr("From the scan")) + " " +
           MenuBarCopy::ago(*status.measuredAt, now);
}

std::vector<std::string> WatchRulesCardModel::addableSources(const WatchRuleSettings& settings,
                                                             const PlatformWords& words) {
    const bool mac = namesTheMac(words);
    // A source qualifies while the settings hold no limit for it, so removing a rule makes its
    // tool addable again.
    std::vector<std::string> out;
    for (auto& source : WatchRuleSettings::availableSources())
        if (!settings.limit(source) && (mac || source != "Xcode")) out.push_back(std::move(source));
    return out;
}

std::int64_t WatchRulesCardModel::limitBytes(std::int64_t gigabytes) {
    // Clamping comes before the multiplication, which keeps the product small: 0 becomes 1 GB and
    // 5000 becomes 2000 GB.
    return std::clamp<std::int64_t>(gigabytes, 1, 2000) * DiskWatchSettings::gigabyte;
}

std::string WatchRulesCardModel::infoText(const PlatformWords& words) {
    // Each paragraph is looked up on its own and the blank lines are added outside the lookup, so
    // the translation keys hold no separators. In the second one the wording is chosen and adapted
    // first, which makes the adapted sentence the key.
    return L10n::tr(
               "Alerts when a tool's leftovers pass a size, with the plan ready in Review & reclaim. Velmora "
               "never cleans on its own.") +
           "\n\n" +
           L10n::tr(words.adapt(
               namesTheMac(words)
                   ? "Checked after every scan. Agent folders, models and Homebrew are also re-read "
                     "every 15 minutes while the Mac is on power; Docker, Xcode, Node and other "
                     "big caches wait for the next scan."
                   : "Checked after every scan. Agent folders, models and Homebrew are also re-read "
                     "every 15 minutes while the Mac is on power; Docker, Node and other big "
                     "caches wait for the next scan.")) +
           "\n\n" +
           L10n::tr(
               "The alert opens a plan of the safe items only; items that need your confirmation stay in Dev "
               "Caches.") +
           "\n\n" +
           L10n::tr(
               "One alert per tool a day, again at each further 10 GB, and again after it drops back under.");
}

WatchRulesModel* WatchRulesCardModel::rules() const {
    return rules_.data();
}

void WatchRulesCardModel::setRules(WatchRulesModel* model) {
    if (model == rules_) return;
    // The handles are kept so that exactly these connections can be undone; a former model would
    // otherwise go on triggering rebuilds.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    rules_ = model;
    if (model) {
        const auto later = [this] { rebuild(); };
        connections_.push_back(connect(model, &WatchRulesModel::settingsChanged, this, later));
        connections_.push_back(connect(model, &WatchRulesModel::stateChanged, this, later));
    }
    // Runs for a null model too, which empties the card. It also emits changed, the notify signal
    // of the rules property, so no separate signal is needed.
    rebuild();
}

void WatchRulesCardModel::setClock(std::function<Date()> now) {
    now_ = std::move(now);
    rebuild();
}

void WatchRulesCardModel::setNowMs(double ms) {
    if (ms == nowMs_) return;
    nowMs_ = ms;
    // A positive value freezes the clock at that moment, with fractions of a millisecond dropped:
    // 60000 stands for one minute after the epoch. Zero or a negative value brings the system
    // clock back.
    if (ms > 0) {
        now_ = [ms] { return Date{std::chrono::milliseconds(static_cast<std::int64_t>(ms))}; };
    } else {
        now_ = [] { return std::chrono::time_point_cast<Date::duration>(Date::clock::now()); };
    }
    // The "ago" wording is stored in the rows as finished text, so a new clock shows only after
    // they are written again.
    rebuild();
}

bool WatchRulesCardModel::weekly() const {
    return rules_ && rules_->settings().weeklySummary();
}

// Builds both lists from scratch and emits changed once at the end, whether or not something
// differs. Without a rules model both lists stay empty.
void WatchRulesCardModel::rebuild() {
    rows_.clear();
    addable_.clear();
    if (rules_) {
        // One reading serves all rows, so their ages are measured against the same moment.
        const Date now = now_();
        for (const auto& status : rules_->statuses()) {
            const auto entry = DevCacheDetectorCatalog::info(status.source);
            rows_.append(QVariantMap{{QStringLiteral("source"), qtText(status.source)},
                                     {QStringLiteral("name"), qtText(entry.displayName)},
                                     {QStringLiteral("symbol"), qtText(entry.systemImage)},
                                     {QStringLiteral("over"), status.isOver()},
                                     {QStringLiteral("sizeText"), qtText(sizeText(status))},
                                     {QStringLiteral("sizeColor"),
                                      status.isOver() ? QStringLiteral("warnText") : QStringLiteral("fg3")},
                                     {QStringLiteral("sizeHelp"), qtText(measuredHelp(status, now))},
                                     {QStringLiteral("gigabytes"),
                                      static_cast<double>(status.limitBytes / DiskWatchSettings::gigabyte)}});
        }
        for (const auto& source : addableSources(rules_->settings()))
            addable_.append(
                QVariantMap{{QStringLiteral("source"), qtText(source)},
                            {QStringLiteral("name"), qtText(WatchRuleSettings::displayName(source))}});
    }
    Q_EMIT changed();
}

void WatchRulesCardModel::add(const QString& source) {
    // The rows are not touched here; the new rule appears when the rules model signals its change
    // and rebuild runs.
    if (rules_ && !source.isEmpty()) rules_->setLimit(addedLimit, source.toStdString());
}

void WatchRulesCardModel::commitLimit(const QString& source, double gigabytes) {
    // NaN and the infinities are refused, as NaN cannot be ordered by a clamp and has no integer
    // value.
    if (!rules_ || !std::isfinite(gigabytes)) return;
    // Within the bounds before the conversion, so that it cannot overflow.
    const auto whole = static_cast<std::int64_t>(std::clamp(std::trunc(gigabytes), -1e6, 1e6));
    // Typed 2.9 is cut to 2 and gives 2 GB; -5 gives 1 GB; 1e12 is first held to 1e6 and then to
    // 2000 GB.
    const auto bytes = limitBytes(whole);
    // An unchanged limit is not written again. A source without a rule has no limit to equal the
    // new one, so it goes on to setLimit.
    if (rules_->settings().limit(source.toStdString()) == bytes) return;
    rules_->setLimit(bytes, source.toStdString());
}

void WatchRulesCardModel::remove(const QString& source) {
    if (rules_) rules_->remove(source.toStdString());
}

void WatchRulesCardModel::setWeekly(bool on) {
    // The model is tested first because weekly() answers false without one, which alone would let
    // a switch to true through to a null pointer.
    if (rules_ && on != weekly()) rules_->setWeekly(on);
}

}  // namespace velmora
