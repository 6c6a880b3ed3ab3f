// The Dev Caches page's model over the state.
#include "Features/DevCaches/DevCachesModel.hpp"

#include <chrono>
#include <optional>
#include <string>

#include <QStringList>
#include <QThreadPool>

#include "Design/Components/CacheRowFacts.hpp"
#include "Design/Formatting/QtText.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Features/DevCaches/DevCachesFigures.hpp"
#include "Features/DevCaches/ModelLibraryFigures.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/VisibleName.hpp"
#include "ModelLibrary/ModelLibraryProbe.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/QtPath.hpp"
#include "Services/Watch/WatchRuleFocus.hpp"
#include "State/Detached.hpp"
#include "State/LedgerModel.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QString q(const std::string& value) {
    return QString::fromStdString(value);
}

// Whole milliseconds since the clock's epoch, any fraction cut off. A double because QML's script
// numbers are doubles.
double milliseconds(Date date) {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

// The lock's reason and the info popover of a row, added to its facts; a
// place that is never reclaimed is locked with the rule's sentence. A row is
// offered for review only when it is free and holds bytes: an empty cache
// gives nothing back.
void addRowFacts(QVariantMap& facts, const DevCacheRecord& row, const ProtectionRowState& protection,
                 const std::optional<std::string>& neverReclaimed) {
    const auto verdict = protection.verdict();
    // Two independent sources can lock a row: the protection list and the never-reclaimed rule.
    // `lockedPaths` applies the same pair to models, so the shown lock and the selection rules
    // must change together.
    const bool locked = protection.isLocked() || neverReclaimed.has_value();
    facts[QStringLiteral("locked")] = locked;
    facts[QStringLiteral("reviewable")] = !locked && row.sizeBytes > 0;
    // The never-reclaimed sentence comes before the protection verdict's reason when both apply; a
    // row with neither gets an empty string.
    facts[QStringLiteral("lockReason")] =
        q(neverReclaimed ? *neverReclaimed : verdict ? verdict->reason() : std::string());
    facts[QStringLiteral("infoTitle")] = q(row.displayTitle());
    facts[QStringLiteral("infoParagraphs")] = qtTexts(DevCachesFigures::rowInfoParagraphs(row));
}

}  // namespace

DevCachesModel::DevCachesModel(QObject* parent) : QObject(parent) {
    setLedger(&LedgerModel::shared());
}

VelmoraAppState* DevCachesModel::appState() const {
    return state_.data();
}

// Swaps the observed state. The old connections go first, then everything derived from the old
// rows, and `rowsChanged` comes last so that probing and bindings see the new state. Null is
// accepted and leaves the page empty.
void DevCachesModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    // The QPointer is null if the old state was already destroyed; Qt has then dropped its
    // connections itself.
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
        // The protection model is a sender of its own, so disconnecting from the state does not
        // cover it.
        disconnect(&state_->protection(), nullptr, this, nullptr);
    }
    state_ = state;
    probes_.clear();
    setSelection({});
    // Without this reset, a new state whose models have the same signature would not be probed,
    // although `probes_` has just been cleared.
    probedSignature_.reset();
    if (state_) {
        // These two can change the rows or whether the models section shows, so they go through
        // `rowsChanged` and may start a probe. The refresh and protection signals below only make
        // bindings read again.
        for (auto signal : {&VelmoraAppState::devCachesChanged, &VelmoraAppState::workflowChanged}) {
            connect(state_, signal, this, &DevCachesModel::rowsChanged);
        }
        for (auto signal :
             {&VelmoraAppState::isRefreshingChanged, &VelmoraAppState::refreshingPartsChanged}) {
            connect(state_, signal, this, &DevCachesModel::changed);
        }
        connect(&state_->protection(), &ProtectionModel::listChanged, this, &DevCachesModel::changed);
    }
    rowsChanged();
}

// Setting the same ledger again is harmless: the old connection is removed before the new one is
// made, so one remains. With null, `items` reports no regrowth.
void DevCachesModel::setLedger(LedgerModel* ledger) {
    if (ledger_) disconnect(ledger_, nullptr, this, nullptr);
    ledger_ = ledger;
    if (ledger_) connect(ledger_, &LedgerModel::regrowthChanged, this, &DevCachesModel::changed);
    Q_EMIT changed();
}

void DevCachesModel::rowsChanged() {
    probeIfShown();
    Q_EMIT changed();
    // The selected bytes follow the rows' sizes.
    Q_EMIT selectionChanged();
}

// Starts a probe when the section shows and the signature differs from the last one probed. It
// runs on every row or workflow change, so the signature is what keeps unchanged models from being
// probed repeatedly.
void DevCachesModel::probeIfShown() {
    if (!showsModels()) {
        // The section left the page: showing it again probes again.
        probedSignature_.reset();
        return;
    }
    // A copy, not a reference: the worker and the result handler both capture it, so neither reads
    // the state's rows from another thread or after they change.
    const auto rows = state_->devCaches();
    auto signature = DevCachesFigures::modelSignature(rows);
    // An empty optional equals no string, so the first call after a reset goes on to probe,
    // whatever the signature.
    if (probedSignature_ == signature) return;
    // Recorded before the run starts, so a further row change with the same models during the run
    // does not start a second one.
    probedSignature_ = std::move(signature);
    QThreadPool* pool = state_->pool() != nullptr ? state_->pool() : QThreadPool::globalInstance();
    runDetached(
        pool, this, [rows] { return ModelLibraryProbe::probe(rows); },
        [this, rows](DetachedResult<std::map<std::string, ModelLibrary::Probe>> result) {
            // A failed run yields an empty map, which replaces the earlier probes instead of
            // keeping them. The signature stays recorded, so the same models are not retried until
            // it changes or is reset.
            probes_ = std::move(result).valueOr({});
            ++probesApplied_;
            Q_EMIT changed();
            setSelection(ModelLibraryFigures::pruned(selection_, rows));
        });
}

QString DevCachesModel::subtitle() const {
    return q(DevCachesFigures::subtitle(state_ ? state_->devCaches() : std::vector<DevCacheRecord>{}));
}

bool DevCachesModel::isReading() const {
    return state_ && state_->refreshingParts().contains(RefreshPart::devCaches);
}

bool DevCachesModel::isScanning() const {
    return state_ && state_->isScanning();
}

// Built afresh on each call from the current rows and the last applied probes. Nothing is cached,
// so no invalidation is needed, but callers that use the library more than once keep it in a
// local.
ModelLibrary DevCachesModel::built() const {
    if (!state_) return {};
    return ModelLibrary::build(state_->devCaches(), probes_);
}

bool DevCachesModel::showsModels() const {
    return state_ && !isScanning() && !built().entries.empty();
}

QString DevCachesModel::content() const {
    using Content = DevCachesFigures::Content;
    if (!state_) return QStringLiteral("empty");
    const auto& rows = state_->devCaches();
    // The whole refresh counts here, not just the dev caches part that `isReading` reports, so the
    // skeleton can show while another part is being read.
    switch (DevCachesFigures::content(rows, isScanning(), state_->isRefreshing(), !built().entries.empty())) {
        case Content::scanning:
            return QStringLiteral("scanning");
        case Content::skeleton:
            return QStringLiteral("skeleton");
        case Content::empty:
            return QStringLiteral("empty");
        case Content::groups:
            return QStringLiteral("groups");
        case Content::none:
            break;
    }
    return QStringLiteral("none");
}

// Flattens the groups: a header map is followed directly by its rows' maps. The "kind" key tells
// the two apart.
QVariantList DevCachesModel::items() const {
    QVariantList out;
    if (!state_) return out;
    const ProtectionList& list = state_->protection().list();
    // A named local, so the reference below has an object to bind to for the whole function when
    // there is no ledger.
    const RegrowthReport noRegrowth = RegrowthReport::empty();
    const RegrowthReport& regrowth = ledger_ ? ledger_->regrowth() : noRegrowth;
    // Declared outside the group loop, so just the first row of the entire list lacks a hairline.
    // Groups of two rows and one row give false, true, true.
    bool first = true;
    for (const auto& group : DevCachesFigures::grouped(DevCachesFigures::listRecords(state_->devCaches()))) {
        const auto info = DevCacheDetectorCatalog::info(group.detectorName);
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("header")},
                               {QStringLiteral("detectorName"), q(group.detectorName)},
                               {QStringLiteral("anchor"), WatchRuleFocus::anchor(group.detectorName)},
                               {QStringLiteral("displayName"), q(info.displayName)},
                               {QStringLiteral("systemImage"), q(info.systemImage)},
                               {QStringLiteral("infoParagraphs"),
                                qtTexts(DevCacheDetectorCatalog::popoverParagraphs(group.detectorName))},
                               {QStringLiteral("infoHelp"), q(L10n::tr("What {} covers", info.displayName))},
                               {QStringLiteral("count"), static_cast<int>(group.records.size())},
                               {QStringLiteral("totalBytes"), static_cast<double>(group.totalBytes)}});
        for (const auto& row : group.records) {
            const auto protection = list.rowState(row);
            QVariantMap facts = CacheRowFacts::of(row, row.displayTitle(), false, protection, state_->home());
            addRowFacts(facts, row, protection, state_->neverReclaimed(row.path));
            const auto back = regrowth.regrowth(row.path);
            // The flag tells "no regrowth known" from real values, since the two fields below fall
            // back to 0 in that case.
            facts[QStringLiteral("hasRegrowth")] = back.has_value();
            facts[QStringLiteral("cameBackBytes")] = back ? static_cast<double>(back->cameBack) : 0.0;
            facts[QStringLiteral("sinceMs")] = back ? milliseconds(back->since) : 0.0;
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("row")},
                                   {QStringLiteral("path"), QtPath::text(row.path)},
                                   {QStringLiteral("facts"), facts},
                                   {QStringLiteral("hairline"), !first}});
            first = false;
        }
    }
    return out;
}

// Dereferences `state_` unchecked; callers must have returned already when there is no state, as
// `toggle`, `keepIn` and `reviewModels` do.
std::set<std::string> DevCachesModel::lockedPaths(const ModelLibrary& library) const {
    const ProtectionList& list = state_->protection().list();
    return ModelLibraryFigures::lockedPaths(
        library, [&](const ModelLibraryEntry& entry) {
            return list.rowState(entry.record).isLocked() || state_->neverReclaimed(entry.record.path);
        });
}

// Turns the built library into maps for the page. The row facts come from the same two helpers as
// in `items`, with the model's own name as title, so both lists describe locks and reviews alike.
QVariantMap DevCachesModel::library() const {
    if (!state_) return {};
    const auto library = built();
    const ProtectionList& list = state_->protection().list();
    // Calendar and locale are read once, before the loop, so all dates in one result are written
    // in the same way.
    const Calendar calendar = Calendar::system();
    const std::string locale = DateText::systemLocale();
    QVariantList entries;
    bool first = true;
    for (const auto& entry : library.entries) {
        const auto protection = list.rowState(entry.record);
        QVariantMap facts = CacheRowFacts::of(entry.record, entry.name, false, protection, state_->home());
        addRowFacts(facts, entry.record, protection, state_->neverReclaimed(entry.record.path));
        facts[QStringLiteral("path")] = QtPath::text(entry.path);
        facts[QStringLiteral("name")] = q(VisibleName::of(entry.name));
        facts[QStringLiteral("toolName")] = q(ModelTools::displayName(entry.tool));
        facts[QStringLiteral("isMLX")] = entry.isMLX;
        facts[QStringLiteral("dateText")] = q(ModelLibraryFigures::dateText(entry.date, calendar, locale));
        facts[QStringLiteral("selectLabel")] = q(L10n::tr("Select {}", VisibleName::of(entry.name)));
        facts[QStringLiteral("hairline")] = !first;
        facts[QStringLiteral("revealTitle")] = q(ModelLibraryFigures::revealTitle(PlatformWords::system()));
        // Only a model that belongs to a group gets a badge and "keep in" choices; for the others
        // those keys are absent, so `hasBadge` must be checked first.
        const auto group = library.group(entry);
        facts[QStringLiteral("hasBadge")] = group.has_value();
        if (group) {
            facts[QStringLiteral("badgeLabel")] = q(ModelLibraryFigures::badgeLabel(entry, *group));
            QVariantList keep;
            for (const auto tool : group->tools()) {
                keep.append(QVariantMap{
                    {QStringLiteral("detectorName"), q(std::string(ModelTools::detectorName(tool)))},
                    {QStringLiteral("title"), q(ModelLibraryFigures::keepTitle(tool))}});
            }
            facts[QStringLiteral("keepOptions")] = keep;
        }
        entries.append(facts);
        first = false;
    }
    return {
        {QStringLiteral("count"), static_cast<int>(library.entries.size())},
        {QStringLiteral("totalText"), q(ByteUnits::format(library.totalBytes(), " "))},
        {QStringLiteral("duplicateText"), q(ModelLibraryFigures::duplicatePill(library.duplicateBytes()))},
        {QStringLiteral("entries"), entries}};
}

QStringList DevCachesModel::selectionList() const {
    QStringList list;
    for (const auto& path : selection_) list.push_back(QtPath::text(path));
    return list;
}

// The count covers every ticked path, locked ones included, while the bytes are worked out from
// the current library. That is why `rowsChanged` signals the selection even when the set itself is
// unchanged.
QVariantMap DevCachesModel::selectionSummary() const {
    const auto library = built();
    return {{QStringLiteral("selectedCount"), static_cast<int>(selection_.size())},
            {QStringLiteral("selectedText"), q(L10n::tr("{} selected", static_cast<int>(selection_.size())))},
            {QStringLiteral("selectedBytesText"),
             q(ByteUnits::format(ModelLibraryFigures::selectedBytes(library, selection_), " "))}};
}

// The single place where the selection changes. An equal set returns early, so toggling a locked
// model or clearing an empty selection sends no signal.
void DevCachesModel::setSelection(std::set<std::string> selection) {
    if (selection == selection_) return;
    selection_ = std::move(selection);
    Q_EMIT selectionChanged();
}

void DevCachesModel::review(const QString& path) {
    if (!state_) return;
    // The path is converted in the capture, so the callback owns its string and does not depend on
    // the caller's argument.
    PlanReviews::of(*state_).review([path = QtPath::bytes(path)](const AppPlanBuilder& plans) {
        return plans.planForDevCachePaths({path});
    });
}

// Locks are worked out again at each click, so a model protected since the page was drawn is
// treated as locked.
void DevCachesModel::toggle(const QString& path) {
    if (!state_) return;
    const auto locked = lockedPaths(built());
    const std::string key = QtPath::bytes(path);
    setSelection(ModelLibraryFigures::toggled(selection_, key, locked.contains(key)));
}

void DevCachesModel::keepIn(const QString& path, const QString& detectorName) {
    if (!state_) return;
    const auto tool = ModelTools::fromDetectorName(detectorName.toStdString());
    // A detector name that belongs to no model tool changes nothing.
    if (!tool) return;
    const auto library = built();
    const std::string picked = QtPath::bytes(path);
    for (const auto& entry : library.entries) {
        if (entry.path != picked) continue;
        // A model without a group has nothing to choose between, so the selection stays as it is.
        // The lookup ends at the first entry with the picked path either way.
        if (const auto group = library.group(entry)) {
            setSelection(
                ModelLibraryFigures::keptIn(selection_, library, *group, *tool, lockedPaths(library)));
        }
        return;
    }
}

void DevCachesModel::clearSelection() {
    setSelection({});
}

void DevCachesModel::reviewModels() {
    if (!state_) return;
    // Locked paths are removed here and not from the selection. Tick A and B, then protect B: the
    // plan covers A alone, while both remain ticked.
    const auto paths = ModelLibraryFigures::reviewPaths(selection_, lockedPaths(built()));
    PlanReviews::of(*state_).review(
        [paths](const AppPlanBuilder& plans) { return plans.planForDevCachePaths(paths); });
}

void DevCachesModel::reveal(const QString& path) {
    FileManagerReveal::shared().reveal(path);
}

// The index counts rows as well as headers, because it is a position in the flat list. If the
// first group has two rows, the second group's header is at 3. The list is rebuilt for the search,
// so the result holds until `items` next changes.
int DevCachesModel::anchorIndex(const QString& anchor) const {
    const auto list = items();
    for (int index = 0; index < list.size(); ++index) {
        const auto item = list[index].toMap();
        if (item.value(QStringLiteral("anchor")).toString() == anchor) return index;
    }
    return -1;
}

}  // namespace velmora
