/*
 * Keeps a stack of folder paths and the tree of its last entry, and turns the page's actions into
 * edits of the two. A navigation edits the stack, drops the pin, calls changed() and then
 * loadCurrent(), which takes the tree from the store's cache at once or from the pool later.
 * changed() also runs checkKeys(), so a reset or a new preview follows from comparing state and
 * needs no call by the action itself. Answers that come late are checked against a counter, or
 * against the current path and scan, before they touch any field.
 */
#include "Features/StorageMap/StorageMapController.hpp"

#include <utility>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/StandardPath.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/FileExistence.hpp"
#include "Platform/QtPath.hpp"
#include "State/LedgerModel.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// A variant from QML can hold any type, so the exact meta type is checked before the cast. The
// result points into the variant's own storage: it is good only while that variant lives and is
// not reassigned. Null stands for a wrong type as well as for a tile that reports itself not
// valid.
const TreemapTileValue* tileIn(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<TreemapTileValue>()) return nullptr;
    const auto* tile = static_cast<const TreemapTileValue*>(value.constData());
    return tile->valid() ? tile : nullptr;
}

}  // namespace

StorageMapController::StorageMapController(QObject* parent) : QObject(parent) {}

VelmoraAppState* StorageMapController::appState() const {
    return appState_;
}

VelmoraAppState* StorageMapController::state() const {
    return appState_.data();
}

void StorageMapController::setAppState(VelmoraAppState* value) {
    if (value == appState_) return;
    // Without this the old state's signals would go on driving the page after the switch.
    if (appState_) disconnect(appState_, nullptr, this, nullptr);
    appState_ = value;
    if (auto* s = state()) {
        // These signals can alter a part of a key. checkKeys compares first, so a signal that
        // leaves both keys as they were costs only the comparison.
        connect(s, &VelmoraAppState::currentScanIdChanged, this, &StorageMapController::checkKeys);
        connect(s, &VelmoraAppState::workflowChanged, this, &StorageMapController::checkKeys);
        connect(s, &VelmoraAppState::devCachesChanged, this, &StorageMapController::checkKeys);
        connect(&s->protection(), &ProtectionModel::listChanged, this, &StorageMapController::checkKeys);
        // The drive label follows the volume shown.
        connect(s, &VelmoraAppState::volumeChanged, this, &StorageMapController::stateChanged);
        connect(s, &VelmoraAppState::scanningDriveChanged, this, &StorageMapController::stateChanged);
        connect(s, &VelmoraAppState::mountedVolumesChanged, this, &StorageMapController::stateChanged);
        connect(s, &VelmoraAppState::scanSkippedPathsChanged, this, &StorageMapController::stateChanged);
    }
    Q_EMIT appStateChanged();
    // A state may arrive with a finished scan and emit nothing more, so the keys are checked here
    // to load it.
    checkKeys();
}

// True also promises a state and a scan id, which resetToRoot and skippedPaths rely on when they
// dereference both without another check.
bool StorageMapController::mapShown() const {
    const auto* s = state();
    return s && s->currentScanId() && !s->isScanning();
}

QStringList StorageMapController::skippedPaths() const {
    QStringList paths;
    if (!mapShown()) return paths;
    for (const auto& path : state()->scanSkippedPaths()) paths.push_back(qtText(path));
    return paths;
}

// With scan "s1" the key is "s1|false" at rest and "s1|true" while a scan runs, so the page resets
// when a scan starts and again when it ends. No state gives the same key as a state with no scan
// at rest.
std::string StorageMapController::scanKey() const {
    const auto* s = state();
    if (!s) return "|false";
    return s->currentScanId().value_or("") + "|" + (s->isScanning() ? "true" : "false");
}

std::string StorageMapController::inspectedKey() const {
    auto* s = state();
    if (!s) return "";
    std::string path;
    // The pinned tile goes before the folder shown, in the same order as in refreshPreviewPlan.
    // The two must agree, or the preview would be rebuilt for a node other than the one whose
    // change was noticed.
    if (const auto* tile = tileIn(pinned_)) {
        path = tile->node()->path;
    } else if (tree_) {
        path = tree_->path;
    }
    return s->currentScanId().value_or("") + "|" + path + "|" + std::to_string(s->devCaches().size()) + "|" +
           std::to_string(s->protection().revision());
}

void StorageMapController::checkKeys() {
    if (const auto key = scanKey(); key != scanKey_) {
        // The key is stored before the call: resetToRoot can reach changed() and so this method
        // again within the same call, and the nested check must find the keys equal or it would
        // recurse without end.
        scanKey_ = key;
        resetToRoot();
    }
    if (const auto key = inspectedKey(); key != inspectedKey_) {
        inspectedKey_ = key;
        refreshPreviewPlan();
    }
}

// Call it once an edit is complete, since listeners read the fields during the signal.
void StorageMapController::changed() {
    Q_EMIT stateChanged();
    checkKeys();
}

// Stores a valid tile or an empty variant, nothing else. It announces nothing, so the caller
// follows it with changed().
void StorageMapController::setPinned(QVariant tile) {
    pinned_ = tileIn(tile) ? std::move(tile) : QVariant();
}

void StorageMapController::resetToRoot() {
    // Each reset takes a new number, so an answer to an earlier one can tell that it was
    // overtaken. While the roots are being read, the old stack and tree stay in place.
    const std::uint64_t reset = ++resets_;
    auto* s = state();
    if (!mapShown()) {
        stack_.clear();
        tree_.reset();
        setPinned({});
        changed();
        return;
    }
    const std::string scanId = *s->currentScanId();
    s->storageMap()->rootPaths(
        s->pool(), s->sharedStore(), scanId, this, [this, reset, scanId](std::vector<std::string> roots) {
            auto* now = state();
            // The answer is dropped if a newer reset began, the state went away, a scan started or
            // the scan changed. Without roots the stack stays as it was.
            if (reset != resets_ || !now || !mapShown() || now->currentScanId() != scanId || roots.empty())
                return;
            // A single root is shown itself. Of several, the first two become the stack: "/",
            // "/Users" and "/Users/a" give "/" and "/Users", so the page opens at "/Users" with
            // "/" as the crumb above it.
            stack_.assign(roots.begin(), roots.begin() + (roots.size() == 1 ? 1 : 2));
            setPinned({});
            auto& store = *now->storageMap();
            if (store.pendingInvestigate) {
                // The exchange clears the request, so a later reset does not open it again. openAt
                // looks for the path's place in the stack, which therefore has to be filled first.
                const std::string pending = *std::exchange(store.pendingInvestigate, {});
                openAt(pending);
                investigating_ = pending;
            }
            changed();
            loadCurrent();
        });
}

void StorageMapController::loadCurrent() {
    auto* s = state();
    if (!s || !s->currentScanId() || stack_.empty()) return;
    const std::string path = stack_.back();
    const std::string scanId = *s->currentScanId();
    errorText_.reset();
    // A cached tree is set within this call and never goes to the pool.
    if (auto cached = s->storageMap()->cachedTree(scanId, path)) {
        tree_ = std::move(cached);
        changed();
        return;
    }
    loading_ = true;
    changed();
    s->storageMap()->tree(s->pool(), s->sharedStore(), scanId, path, this,
                          [this, path, scanId](StorageMapStore::TreeAnswer answer) {
                              // The path is compared, not a counter: a user who left the folder
                              // and came back still gets the answer to the first request. An error
                              // counts only for the folder shown now.
                              const bool shown = !stack_.empty() && stack_.back() == path;
                              auto* now = state();
                              if (answer.tree) {
                                  if (shown && now && now->currentScanId() == scanId) tree_ = answer.tree;
                              } else if (shown) {
                                  tree_.reset();
                                  errorText_ = answer.error;
                              }
                              loading_ = false;
                              changed();
                          });
}

// The trailing slash keeps "/a/bc" from passing as a descendant of "/a/b". The root already ends
// in one, and "//" would match no ordinary path.
std::string StorageMapController::prefixOf(const std::string& folder) {
    return folder == "/" ? folder : folder + "/";
}

std::vector<std::string> StorageMapController::chain(const std::string& from, const std::string& to) {
    std::vector<std::string> out;
    std::string at = to;
    // From "/a" to "/a/b/c" this puts "/a/b/c" in the list, then "/a/b" before it, and stops at
    // "/a". Equal paths give an empty list. The length test ends the walk when `to` does not lie
    // below `from`.
    while (at != from && at.size() > from.size()) {
        out.insert(out.begin(), at);
        at = StandardPath::parent(at);
    }
    return out;
}

void StorageMapController::drillTo(const QString& path) {
    drillTo(QtPath::bytes(path));
}

void StorageMapController::drillTo(const std::string& path) {
    if (stack_.empty()) return;
    const std::string& shown = stack_.back();
    // A path outside the folder shown is ignored. The folder itself passes with an empty chain:
    // the stack stays, the pin goes and the folder is loaded again.
    if (path != shown && !path.starts_with(prefixOf(shown))) return;
    drill(chain(shown, path));
}

// Appends the paths unchecked, so they must run downwards from the last entry without a gap for
// the crumbs to be right.
void StorageMapController::drill(const std::vector<std::string>& into) {
    stack_.insert(stack_.end(), into.begin(), into.end());
    setPinned({});
    changed();
    loadCurrent();
}

void StorageMapController::navigate(int index) {
    // The last entry is refused because it is already shown: of three entries, 0 and 1 work and 2
    // does nothing. Adding one to the index, not subtracting from the size, keeps an empty stack
    // from wrapping around.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= stack_.size()) return;
    stack_.resize(static_cast<std::size_t>(index) + 1);
    setPinned({});
    changed();
    loadCurrent();
}

void StorageMapController::unpinOrGoUp() {
    if (tileIn(pinned_)) {
        clearSelection();
    } else if (stack_.size() >= 2) {
        navigate(static_cast<int>(stack_.size()) - 2);
    }
}

void StorageMapController::openAt(const std::string& path) {
    // The search runs from the deepest entry up. With "/" and "/Users" in the stack, "/opt/x"
    // fails at "/Users", matches "/", cuts the stack there and adds "/opt" and "/opt/x". If no
    // entry holds the path, the stack is unchanged.
    for (std::size_t i = stack_.size(); i-- > 0;) {
        const std::string entry = stack_[i];
        if (path != entry && !path.starts_with(prefixOf(entry))) continue;
        stack_.resize(i + 1);
        for (auto& folder : chain(entry, path)) stack_.push_back(std::move(folder));
        return;
    }
}

// A variant without a valid tile unpins. The changed() that follows sees another inspected path
// and rebuilds the preview.
void StorageMapController::select(const QVariant& tile) {
    setPinned(tile);
    changed();
}

void StorageMapController::open(const QVariant& tile) {
    const auto* t = tileIn(tile);
    if (!t || !t->opens()) return;
    // A tile with a parent path lies deeper than one level, so the parent is pushed first: with
    // "/a" shown, a tile for "/a/b/c" under "/a/b" adds both. The list holds copies, so clearing
    // the pin in drill cannot take the paths away.
    if (t->tile()->parentPath != nullptr) {
        drill({*t->tile()->parentPath, t->node()->path});
    } else {
        drill({t->node()->path});
    }
}

void StorageMapController::clearSelection() {
    if (!tileIn(pinned_)) return;
    setPinned({});
    changed();
}

void StorageMapController::closeInvestigation() {
    if (!investigating_) return;
    investigating_.reset();
    changed();
}

void StorageMapController::drillFromExplain(const QString& path) {
    investigating_.reset();
    drillTo(path);
    // drillTo announces nothing when it refuses the path, and the popover has to close even then.
    changed();
}

void StorageMapController::refreshPreviewPlan() {
    auto* s = state();
    const DirectoryNode* node = nullptr;
    if (const auto* tile = tileIn(pinned_)) {
        node = tile->node();
    } else {
        node = tree_.get();
    }
    // The preview of another node never shows: it goes at once, and a build
    // that a newer one overtook is dropped.
    const std::uint64_t preview = ++previews_;
    previewPlan_.reset();
    Q_EMIT previewChanged();
    // The counter has already moved on, so returning here still drops a build running for the
    // previous node.
    if (!s || !node || node->isAggregateRemainder || s->neverReclaimed(node->path)) return;
    // Whether the node lies in a developer cache is asked on the pool too:
    // finding its row reads every row's members, ten thousand of them in a
    // large cache, and a node in none gets no plan there.
    PlanReviews::build(
        *s,
        [path = node->path, size = node->allocSize](const AppPlanBuilder& plans) {
            // Path and size were copied into the closure because the page may let go of the node's
            // tree while the pool works.
            auto plan = plans.planForNodePath(path, size);
            // A plan without items counts as no plan, so presentPreview has nothing to hand over.
            if (plan && plan->items.empty()) plan.reset();
            return plan;
        },
        this,
        [this, preview](std::optional<ReclaimPlan> plan) {
            if (preview != previews_ || !plan) return;
            previewPlan_ = std::move(plan);
            Q_EMIT previewChanged();
        });
}

void StorageMapController::presentPreview() {
    if (auto* s = state(); s && previewPlan_) s->presentPlan(previewPlan_);
}

QVariant StorageMapController::layoutFor(double width, double height) {
    return QVariant::fromValue(TreemapLayoutValue(layoutCache_.layout(tree_, {width, height})));
}

QStringList StorageMapController::stackList() const {
    QStringList out;
    for (const auto& entry : stack_) out << QtPath::text(entry);
    return out;
}

std::string StorageMapController::crumbName(const std::string& path, const std::string& home) {
    if (path == "/") return path;
    if (path == home) return "~ " + VisibleName::of(StandardPath::lastComponent(path));
    return VisibleName::of(StandardPath::lastComponent(path));
}

QVariantList StorageMapController::crumbs() const {
    QVariantList out;
    const auto* s = state();
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        QString size;
        if (s && s->currentScanId()) {
            // The size comes from the cache alone and no read is started for it. A folder whose
            // tree is not cached has an empty size until it is, and the crumbs are read again.
            if (const auto cached = s->storageMap()->cachedTree(*s->currentScanId(), stack_[i]))
                size = qtText(ByteUnits::format(cached->allocSize, " "));
        }
        out.append(
            QVariantMap{{QStringLiteral("title"), qtText(crumbName(stack_[i], s ? s->home() : std::string()))},
                        {QStringLiteral("size"), size},
                        {QStringLiteral("isCurrent"), i + 1 == stack_.size()}});
    }
    return out;
}

QString StorageMapController::treePath() const {
    return tree_ ? QtPath::text(tree_->path) : QString();
}

QString StorageMapController::errorText() const {
    return errorText_ ? qtText(*errorText_) : QString();
}

bool StorageMapController::showsOverlay() const {
    // Loading alone is not enough: when the tree held is already that of the folder shown, the map
    // stays uncovered.
    return loading_ && !stack_.empty() && (!tree_ || tree_->path != stack_.back());
}

double StorageMapController::overlayOpacity() const {
    return tree_ ? 0.7 : 1.0;
}

QString StorageMapController::overlayText() const {
    const auto* s = state();
    const std::string shown = stack_.empty() || !s ? std::string() : abbreviateHome(stack_.back(), s->home());
    return qtText(L10n::tr("Aggregating {}…", shown));
}

QString StorageMapController::emptyDetail() const {
    const auto* s = state();
    const std::string shown = stack_.empty() || !s ? std::string() : abbreviateHome(stack_.back(), s->home());
    // Shown as it stands.
    return qtText("This scan has no files under " + shown + ".");
}

QString StorageMapController::accessibilityLabel() const {
    const auto* s = state();
    return qtText(L10n::tr("Treemap of {}", tree_ && s ? abbreviateHome(tree_->path, s->home()) : std::string()));
}

QString StorageMapController::accessibilitySummary() const {
    if (!tree_) return {};
    std::string out;
    // Takes at most the first five children, in the tree's own order, joined by commas.
    for (std::size_t i = 0; i < tree_->children.size() && i < 5; ++i) {
        if (i > 0) out += ", ";
        out += tree_->children[i].displayName() + " " + ByteUnits::format(tree_->children[i].allocSize, " ");
    }
    return qtText(out);
}

QString StorageMapController::selectedPath() const {
    const auto* tile = tileIn(pinned_);
    return tile ? tile->path() : QString();
}

bool StorageMapController::canEscape() const {
    // The same two conditions as in unpinOrGoUp; they have to change together, or Escape would be
    // offered with nothing to do.
    return tileIn(pinned_) != nullptr || stack_.size() >= 2;
}

QString StorageMapController::investigating() const {
    return investigating_ ? QtPath::text(*investigating_) : QString();
}

QString StorageMapController::uncountedNote() const {
    const auto* s = state();
    if (s == nullptr || !s->currentScanId() || stack_.empty()) return {};
    // Worked out anew at each read of the property, with the file system asked whether a path
    // still exists. A sum of zero or less gives an empty note.
    const std::int64_t bytes =
        ReclaimTrashMoves::between(s->history(), std::nullopt, std::nullopt, LedgerModel::shared().entries(),
                                   *s->currentScanId())
            .uncounted({stack_.back()},
                       [](const std::string& path) { return FileExistence::system().exists(path); });
    return bytes > 0 ? qtText(ReclaimTrashMoves::uncountedNote(bytes)) : QString();
}

QString StorageMapController::driveLabel() const {
    const auto* s = state();
    return s ? qtText(s->shownVolumeName()) : QString();
}

QString StorageMapController::driveSymbol() const {
    const auto* s = state();
    return QString::fromLatin1(s && s->showsDrive() ? "externaldrive" : "internaldrive");
}

QVariantList StorageMapController::legend() {
    QVariantList out;
    for (const Category category : Categories::allCases) {
        out.append(QVariantMap{{QStringLiteral("label"), qtText(Categories::displayName(category))},
                               {QStringLiteral("color"), Theme::color(category)}});
    }
    return out;
}

double StorageMapController::previewBytes() const {
    // A double because QML numbers are doubles; whole bytes stay exact up to 2^53.
    return previewPlan_ ? static_cast<double>(previewPlan_->totalBytes()) : 0;
}

int StorageMapController::previewItems() const {
    return previewPlan_ ? static_cast<int>(previewPlan_->items.size()) : 0;
}

}  // namespace velmora
