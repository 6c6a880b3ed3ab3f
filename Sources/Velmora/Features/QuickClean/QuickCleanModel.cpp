// The Quick Clean page's model.
#include "Features/QuickClean/QuickCleanModel.hpp"

#include <algorithm>

#include "Design/Components/CacheRowFacts.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Platform/QtPath.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// A row is titled with its detector's name as users read it ("IDE caches").
std::string title(const DevCacheRecord& row) {
    return DevCacheDetectorCatalog::displayName(row.detectorName);
}

// Stable, so rows of equal size keep the order they came in and don't swap places between redraws.
// The comparison must stay strict, because std::stable_sort requires that equal rows compare false
// both ways.
void largestFirst(std::vector<DevCacheRecord>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const DevCacheRecord& a, const DevCacheRecord& b) {
        return a.sizeBytes > b.sizeBytes;
    });
}

}  // namespace

QuickCleanModel::QuickCleanModel(QObject* parent) : QObject(parent) {}

// Works on its own copy, so the caller's rows are untouched. The tier is checked again here even
// though the rows arrive as auto-tier ones. Rows of zero or negative size are dropped, and since
// others() skips the auto tier, such a row shows up in neither list.
std::vector<DevCacheRecord> QuickCleanModel::sortedSafe(std::vector<DevCacheRecord> autoTier) {
    std::erase_if(autoTier,
                  [](const DevCacheRecord& row) { return row.safety != "auto" || row.sizeBytes <= 0; });
    largestFirst(autoTier);
    return autoTier;
}

std::vector<DevCacheRecord> QuickCleanModel::others(const std::vector<DevCacheRecord>& rows) {
    std::vector<DevCacheRecord> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [](const DevCacheRecord& row) { return row.safety != "auto"; });
    largestFirst(out);
    return out;
}

// Keeps the order of the rows passed in. Being ticked is the default: a row drops out only when
// its path is in the excluded set or the protected list locks it, so a newly found cache starts
// selected.
std::vector<DevCacheRecord> QuickCleanModel::selection(const std::vector<DevCacheRecord>& sorted,
                                                       const std::set<std::string>& excluded,
                                                       const ProtectionList& list) {
    std::vector<DevCacheRecord> out;
    std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(out), [&](const DevCacheRecord& row) {
        return !excluded.contains(row.path) && !list.rowState(row).isLocked();
    });
    return out;
}

VelmoraAppState* QuickCleanModel::appState() const {
    return state_;
}

// Moves the model to another state, or to none. Old connections go first, then the unticked paths
// and the remembered scan are reset, and the signals come last so that bindings read the new
// state.
void QuickCleanModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    // The QPointer reads null once the state has been destroyed, and Qt has then already dropped
    // its connections, so there is nothing to disconnect.
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
        // The protection model is a sender of its own, so disconnecting the state alone would
        // leave its signal attached.
        disconnect(&state_->protection(), nullptr, this, nullptr);
    }
    state_ = state;
    excluded_.clear();
    scanId_ = state_ ? state_->currentScanId().value_or(std::string()) : std::string();
    if (state_) {
        for (auto signal :
             {&VelmoraAppState::devCachesChanged, &VelmoraAppState::workflowChanged,
              &VelmoraAppState::isRefreshingChanged, &VelmoraAppState::refreshingPartsChanged}) {
            connect(state_, signal, this, &QuickCleanModel::changed);
        }
        // The scan id has its own slot because the unticked paths may have to be cleared before
        // the page reads its rows again.
        connect(state_, &VelmoraAppState::currentScanIdChanged, this, &QuickCleanModel::scanMayHaveChanged);
        connect(&state_->protection(), &ProtectionModel::listChanged, this, &QuickCleanModel::changed);
    }
    Q_EMIT appStateChanged();
    Q_EMIT changed();
}

void QuickCleanModel::scanMayHaveChanged() {
    const std::string now = state_ ? state_->currentScanId().value_or(std::string()) : std::string();
    // Compares ids because the signal may arrive without a real change: A followed by A keeps the
    // unticked paths, while A followed by B, or by no scan, clears them.
    if (now != scanId_) {
        scanId_ = now;
        excluded_.clear();
    }
    Q_EMIT changed();
}

bool QuickCleanModel::isScanning() const {
    return state_ && state_->isScanning();
}

bool QuickCleanModel::showsContent() const {
    return state_ && state_->currentScanId() && !isScanning();
}

// Worked out afresh on each call, with no cached copy. Bytes, count and the reviewed plan all
// start here, so they follow the same rules.
std::vector<DevCacheRecord> QuickCleanModel::currentSelection() const {
    if (!state_) return {};
    return selection(sortedSafe(state_->autoTierCaches()), excluded_, state_->protection().list());
}

QVariantList QuickCleanModel::autoRows() const {
    QVariantList out;
    if (!state_) return out;
    const ProtectionList& list = state_->protection().list();
    for (const auto& row : sortedSafe(state_->autoTierCaches())) {
        const auto protection = list.rowState(row);
        QVariantMap facts = CacheRowFacts::of(row, title(row), false, protection, state_->home());
        const auto verdict = protection.verdict();
        facts[QStringLiteral("locked")] = protection.isLocked();
        facts[QStringLiteral("lockReason")] =
            QString::fromStdString(verdict ? verdict->reason() : std::string());
        // Same rule as selection(), so the ticks drawn agree with the totals and the plan. A
        // locked row shows unticked even when its path was never excluded.
        facts[QStringLiteral("selected")] = !protection.isLocked() && !excluded_.contains(row.path);
        out.push_back(facts);
    }
    return out;
}

QVariantList QuickCleanModel::otherRows() const {
    QVariantList out;
    if (!state_) return out;
    const ProtectionList& list = state_->protection().list();
    for (const auto& row : others(state_->devCaches())) {
        out.push_back(CacheRowFacts::of(row, title(row), false, list.rowState(row), state_->home()));
    }
    return out;
}

std::int64_t QuickCleanModel::selectedBytes() const {
    std::int64_t bytes = 0;
    for (const auto& row : currentSelection()) bytes += row.sizeBytes;
    return bytes;
}

int QuickCleanModel::selectedCount() const {
    return static_cast<int>(currentSelection().size());
}

QString QuickCleanModel::selectedText() const {
    return QString::fromStdString(ByteUnits::format(selectedBytes(), " "));
}

// The word form follows the total, not the number picked: 1 of 5 reads "1 of 5 locations", and 0
// of 1 reads "0 of 1 location". Locked rows count in the total but not among the picked.
QString QuickCleanModel::countText() const {
    const auto total = state_ ? sortedSafe(state_->autoTierCaches()).size() : 0;
    return QString::fromStdString(L10n::plural(static_cast<std::int64_t>(total), "{} of {} location",
                                               "{} of {} locations", selectedCount(), total));
}

// True only while the developer-cache part is being refreshed; a refresh of other parts doesn't
// count.
bool QuickCleanModel::isReading() const {
    return state_ && state_->refreshingParts().contains(RefreshPart::devCaches);
}

// Rows win over the skeleton, so a refresh with rows at hand doesn't blank the card. The skeleton
// appears only when there is nothing to list yet and work is under way; without a state the answer
// is "empty".
QString QuickCleanModel::autoBody() const {
    if (state_ && !sortedSafe(state_->autoTierCaches()).empty()) return QStringLiteral("rows");
    if (state_ && (state_->isRefreshing() || state_->isScanning())) return QStringLiteral("skeleton");
    return QStringLiteral("empty");
}

void QuickCleanModel::setSelected(const QString& path, bool selected) {
    const std::string key = QtPath::bytes(path);
    // The set holds unticked paths, so ticking erases and unticking inserts. Both report whether
    // the set really changed, and repeating the same choice emits nothing.
    const bool changedNow = selected ? excluded_.erase(key) > 0 : excluded_.insert(key).second;
    if (changedNow) Q_EMIT changed();
}

// Forgets every unticked path. Locked rows still stay out of the selection, as the protected list
// is checked separately.
void QuickCleanModel::selectAll() {
    if (excluded_.empty()) return;
    excluded_.clear();
    Q_EMIT changed();
}

void QuickCleanModel::review() {
    if (!state_) return;
    std::set<std::string> paths;
    for (const auto& row : currentSelection()) paths.insert(row.path);
    // The paths are moved into the callback, so the plan is built from the rows ticked at this
    // moment and later ticks don't alter it.
    PlanReviews::of(*state_).review([paths = std::move(paths)](const AppPlanBuilder& plans) {
        return plans.planForDevCachePaths(paths);
    });
}

void QuickCleanModel::openDevCaches() {
    if (state_ && state_->selectedTab() != AppTab::devCaches) state_->setSelectedTab(AppTab::devCaches);
}

}  // namespace velmora
