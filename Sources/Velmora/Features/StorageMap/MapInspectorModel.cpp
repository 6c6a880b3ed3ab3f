/*
 * Keeps the inputs set by the page and a snapshot of facts derived from them. Each setter ignores
 * an unchanged value, stores a new one and ends in refresh(), which rebuilds the snapshot and
 * emits factsChanged; a change of the protected list leads to the same place. Most text getters
 * read the snapshot, while colour, path and size read the current node directly. The request
 * methods test the matching flag again before they emit a signal to the page.
 */
#include "Features/StorageMap/MapInspectorModel.hpp"

#include <utility>

#include "Design/Formatting/QtText.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

MapInspectorModel::MapInspectorModel(QObject* parent) : QObject(parent), home_(HomeFolder::path()) {}

QVariant MapInspectorModel::layout() const {
    return QVariant::fromValue(TreemapLayoutValue(layout_));
}

void MapInspectorModel::setLayout(const QVariant& value) {
    auto layout = TreemapLayoutValue::from(value);
    // A value that holds no layout falls back to the shared empty result, which is also the
    // initial one, so node() and refresh() can dereference layout_ without a null check.
    if (!layout) layout = TreemapLayoutResult::empty();
    if (layout == layout_) return;
    layout_ = std::move(layout);
    Q_EMIT inputsChanged();
    refresh();
}

void MapInspectorModel::setTile(const QVariant& value) {
    // A variant of another type, null included, is treated as no tile and clears the pin. The
    // pointer comparison below then decides whether anything changed.
    const bool isTile = value.metaType() == QMetaType::fromType<TreemapTileValue>();
    const TreemapTileValue tile = isTile ? value.value<TreemapTileValue>() : TreemapTileValue();
    if (tile.tile() == pinned_) return;
    tile_ = tile.valid() ? value : QVariant();
    pinned_ = tile.tile();
    Q_EMIT inputsChanged();
    refresh();
}

void MapInspectorModel::setPlanBytes(double bytes) {
    if (bytes == planBytes_) return;
    planBytes_ = bytes;
    Q_EMIT inputsChanged();
    // The plan is not part of the snapshot, but showsReview and reviewSizeText notify through
    // factsChanged, which refresh() emits. The item count needs the same call.
    refresh();
}

void MapInspectorModel::setPlanItems(int items) {
    if (items == planItems_) return;
    planItems_ = items;
    Q_EMIT inputsChanged();
    refresh();
}

VelmoraAppState* MapInspectorModel::appState() const {
    return appState_;
}

void MapInspectorModel::setAppState(VelmoraAppState* state) {
    if (state == appState_) return;
    appState_ = state;
    auto* app = state;
    // appState_ is already set at this point, because setProtection() refreshes at once and
    // neverReclaimedHelp reads the state when bindings react.
    setProtection(app ? &app->protection() : nullptr, app ? app->home() : std::string());
    Q_EMIT inputsChanged();
}

void MapInspectorModel::setProtection(ProtectionModel* protection, std::string home) {
    // Dropping the old connections first keeps a replaced list from triggering refreshes, and
    // keeps the same list from being connected twice when it is set again.
    if (protection_) disconnect(protection_, nullptr, this, nullptr);
    protection_ = protection;
    // Without a home folder every path would read as inside it.
    home_ = home.empty() ? HomeFolder::path() : std::move(home);
    if (protection_) connect(protection_, &ProtectionModel::listChanged, this, &MapInspectorModel::refresh);
    refresh();
}

// The pinned tile wins over the shown folder. The result is null when nothing is pinned and the
// layout has no tree.
const DirectoryNode* MapInspectorModel::node() const {
    if (pinned_ != nullptr) return pinned_->node;
    return layout_->tree.get();
}

void MapInspectorModel::refresh() {
    const DirectoryNode* shown = node();
    if (shown == nullptr) {
        facts_.reset();
    } else {
        // Stands in when no protection model is set or it has been destroyed. It is a named local
        // because the reference below may bind to it and must stay valid through the call to of().
        const ProtectionList empty;
        const ProtectionList& list = protection_ ? protection_->list() : empty;
        // Only a pinned tile has a parent to be measured against; unpinned, the shown node is the
        // tree's root itself.
        const DirectoryNode* parent = pinned_ != nullptr ? layout_->tree.get() : nullptr;
        facts_ = MapInspectorFacts::of(*shown, parent, pinned_ != nullptr, list, home_);
    }
    // Emitted even if the snapshot comes out equal, since some properties with this signal are
    // computed outside it.
    Q_EMIT factsChanged();
}

bool MapInspectorModel::isPinned() const {
    return facts_ && facts_->isPinned;
}

QString MapInspectorModel::eyebrow() const {
    return facts_ ? qtText(facts_->eyebrow) : QString();
}

bool MapInspectorModel::isProtected() const {
    return facts_ && facts_->protectedBy.has_value();
}

QString MapInspectorModel::protectedHelp() const {
    return facts_ ? qtText(facts_->protectedHelp) : QString();
}

QColor MapInspectorModel::color() const {
    const DirectoryNode* shown = node();
    return Theme::color(shown ? shown->dominantCategory : std::nullopt);
}

QString MapInspectorModel::name() const {
    return facts_ ? qtText(facts_->name) : QString();
}

QString MapInspectorModel::sizeText() const {
    return facts_ ? qtText(facts_->sizeText) : QString();
}

QString MapInspectorModel::pathLine() const {
    return facts_ ? qtText(facts_->pathLine) : QString();
}

QVariantList MapInspectorModel::rows() const {
    QVariantList out;
    if (!facts_) return out;
    for (const auto& row : facts_->rows) {
        out.append(
            QVariantMap{{QStringLiteral("label"), qtText(row.label)}, {QStringLiteral("value"), qtText(row.value)}});
    }
    return out;
}

QString MapInspectorModel::revealTitle() const {
    return qtText(L10n::tr(words_->adapt("Reveal in Finder")));
}

bool MapInspectorModel::revealEnabled() const {
    return facts_ && facts_->revealEnabled;
}

bool MapInspectorModel::showsExplain() const {
    return facts_ && facts_->showsExplain;
}

QString MapInspectorModel::neverReclaimedHelp() const {
    const auto* state = appState_.data();
    const DirectoryNode* shown = node();
    if (!facts_ || !state || !shown) return {};
    return qtText(state->neverReclaimed(shown->path).value_or(std::string()));
}

bool MapInspectorModel::showsReview() const {
    // The review needs at least one planned item and no rule sentence for the node. Without an
    // application state the sentence is empty and does not hide the review.
    return facts_ && planItems_ > 0 && neverReclaimedHelp().isEmpty();
}

QString MapInspectorModel::reviewSizeText() const {
    return qtText(ByteUnits::format(static_cast<std::int64_t>(planBytes_), " "));
}

bool MapInspectorModel::showsOpen() const {
    return pinned_ != nullptr && pinned_->node->isDirectory && !pinned_->node->isAggregateRemainder;
}

QVariant MapInspectorModel::protectItem() const {
    // A variant holding nullptr reaches QML as null, whereas an invalid QVariant would arrive as
    // undefined.
    if (!facts_ || !facts_->protectItem) return QVariant::fromValue(nullptr);
    const auto& item = *facts_->protectItem;
    return QVariantMap{
        {QStringLiteral("title"), qtText(item.title)},
        {QStringLiteral("symbol"), qtText(item.symbol)},
        {QStringLiteral("enabled"), item.action != MapInspectorFacts::ProtectItem::Action::none}};
}

QString MapInspectorModel::path() const {
    const DirectoryNode* shown = node();
    return shown ? QtPath::text(shown->path) : QString();
}

double MapInspectorModel::allocSize() const {
    const DirectoryNode* shown = node();
    return shown ? static_cast<double>(shown->allocSize) : 0;
}

bool MapInspectorModel::explainDrills() const {
    return facts_ && facts_->explainDrills;
}

void MapInspectorModel::runProtectItem() {
    if (!facts_ || !facts_->protectItem || !protection_) return;
    // The path is copied because editing the list can emit listChanged, which runs refresh() and
    // replaces the facts while this method is still running.
    const std::string shown = node()->path;
    switch (facts_->protectItem->action) {
        case MapInspectorFacts::ProtectItem::Action::protect:
            protection_->add({shown}, ProtectionKind::protected_);
            break;
        case MapInspectorFacts::ProtectItem::Action::unprotect:
            protection_->remove(shown, ProtectionKind::protected_);
            break;
        case MapInspectorFacts::ProtectItem::Action::none:
            break;
    }
}

void MapInspectorModel::requestReveal() {
    if (revealEnabled()) Q_EMIT reveal(path());
}

void MapInspectorModel::requestReview() {
    if (showsReview()) Q_EMIT review();
}

void MapInspectorModel::requestOpen() {
    if (showsOpen()) Q_EMIT openFolder(path());
}

void MapInspectorModel::requestDrill(const QString& folder) {
    // The folder comes from the caller and is passed on unchanged; unlike reveal and open, it need
    // not be the shown node's path.
    if (explainDrills()) Q_EMIT drill(folder);
}

void MapInspectorModel::requestClear() {
    if (isPinned()) Q_EMIT clearSelection();
}

}  // namespace velmora
