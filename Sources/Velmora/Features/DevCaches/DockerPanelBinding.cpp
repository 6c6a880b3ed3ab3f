// The Docker card's values and actions.
#include "Features/DevCaches/DockerPanelBinding.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Features/DevCaches/DockerPanelFigures.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "Features/DevCaches/EngineStateRow.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/RandomUUID.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Serves a card's values to QML by recomputing them from two sources on each read: a panel model,
// and rows that come either from the application state or from the host. Every source signal is
// funnelled into the one changed signal, on which the views read the properties again. Setting a
// state drops the host's rows and follows that state's model, while fixed rows clear the state
// first. The actions go the other way, to the model's check or to a plan review, and do nothing
// useful without a state.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Byte counts cross to QML as doubles, the number type of JavaScript, which holds whole numbers
// exactly up to 2^53.
QVariantMap entryMap(const DockerUsageEntry& entry) {
    return {{QStringLiteral("totalCount"), static_cast<double>(entry.totalCount)},
            {QStringLiteral("active"), static_cast<double>(entry.active)},
            {QStringLiteral("sizeBytes"), static_cast<double>(entry.sizeBytes)},
            {QStringLiteral("reclaimableBytes"), static_cast<double>(entry.reclaimableBytes)}};
}

}  // namespace

DockerPanelBinding::DockerPanelBinding(QObject* parent) : QObject(parent) {}

VelmoraAppState* DockerPanelBinding::appState() const {
    return appState_.data();
}

VelmoraAppState* DockerPanelBinding::state() const {
    return appState_.data();
}

void DockerPanelBinding::setAppState(VelmoraAppState* object) {
    if (appState_ == object) return;
    // Cuts every connection from the old state to this object; otherwise its later changes would
    // still refresh the card.
    if (appState_) disconnect(appState_, nullptr, this, nullptr);
    appState_ = object;
    // From here on the rows come from the state, since fixedRows_ wins over it wherever it is set.
    fixedRows_.reset();
    auto* state = this->state();
    if (state) {
        connect(state, &VelmoraAppState::currentScanIdChanged, this, &DockerPanelBinding::changed);
        connect(state, &VelmoraAppState::devCachesChanged, this, &DockerPanelBinding::changed);
    }
    // Called for a null state too: follow() lets go of the old model and emits changed, which also
    // announces the new appState.
    follow(state ? state->docker().panel() : nullptr);
}

void DockerPanelBinding::showFixed(DockerPanelModel* model, std::vector<DevCacheRecord> rows, bool hasScan) {
    // Must come before the rows are stored, because setAppState() clears fixedRows_ when it
    // replaces a state.
    setAppState(nullptr);
    fixedRows_ = std::move(rows);
    fixedHasScan_ = hasScan;
    follow(model);
}

void DockerPanelBinding::follow(DockerPanelModel* model) {
    // Without this, following the same model twice would connect it twice and emit changed two
    // times for each of its signals.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model) {
        connect(model, &DockerPanelModel::snapshotChanged, this, &DockerPanelBinding::changed);
        connect(model, &DockerPanelModel::isCheckingChanged, this, &DockerPanelBinding::changed);
        connect(model, &DockerPanelModel::followUpChanged, this, &DockerPanelBinding::changed);
    }
    Q_EMIT changed();
}

std::vector<DevCacheRecord> DockerPanelBinding::storedRows() const {
    if (fixedRows_) return DockerPanelFigures::dockerRows(*fixedRows_);
    const auto* state = this->state();
    return state ? DockerPanelFigures::dockerRows(state->devCaches()) : std::vector<DevCacheRecord>{};
}

std::vector<DevCacheRecord> DockerPanelBinding::rows() const {
    const auto stored = storedRows();
    // A host's rows are shown as they are. With a state, the model may put rows of its last check
    // in place of the stored ones.
    if (fixedRows_ || !model_) return stored;
    return model_->planRows(stored, state()->currentScanId());
}

bool DockerPanelBinding::hasScan() const {
    if (fixedRows_) return fixedHasScan_;
    const auto* state = this->state();
    return state && state->currentScanId().has_value();
}

bool DockerPanelBinding::isChecking() const {
    return model_ && model_->isChecking();
}

bool DockerPanelBinding::shown() const {
    // Rows alone are not enough: without a model the card stays hidden.
    return model_ && DockerPanelFigures::showsCard(model_->snapshot(), rows());
}

QVariantMap DockerPanelBinding::statusPill() const {
    if (!model_) return {};
    const auto pill = DockerPanelFigures::statusPill(model_->snapshot());
    // An empty map tells the view that there is no pill, either before the first check or without
    // a disk image.
    if (!pill) return {};
    return {{QStringLiteral("text"), text(pill->text)}, {QStringLiteral("tone"), text(pill->tone)}};
}

bool DockerPanelBinding::hasImage() const {
    return model_ && model_->snapshot() && model_->snapshot()->inspection.image;
}

QVariantMap DockerPanelBinding::image() const {
    if (!hasImage()) return {};
    // Both optionals are dereferenced unchecked here; hasImage() above has tested the model, the
    // snapshot and the image.
    const auto& image = *model_->snapshot()->inspection.image;
    return {{QStringLiteral("path"), text(image.path)},
            {QStringLiteral("apparentBytes"), static_cast<double>(image.apparentBytes)},
            {QStringLiteral("allocatedBytes"), static_cast<double>(image.allocatedBytes)}};
}

double DockerPanelBinding::prunable() const {
    return static_cast<double>(DockerPanelFigures::prunableBytes(rows()));
}

double DockerPanelBinding::headerTotal() const {
    return static_cast<double>(DockerPanelFigures::headerTotal(rows()));
}

QVariant DockerPanelBinding::followUp() const {
    // An invalid QVariant reaches QML as undefined, so a view can tell no follow-up from one whose
    // numbers are 0.
    if (!model_ || !model_->followUp()) return {};
    const auto& followUp = *model_->followUp();
    return QVariantMap{{QStringLiteral("baseline"), static_cast<double>(followUp.baseline)},
                       {QStringLiteral("current"), static_cast<double>(followUp.current)},
                       {QStringLiteral("measuring"), followUp.measuring}};
}

QString DockerPanelBinding::section() const {
    using Kind = DockerPanelFigures::Section::Kind;
    // The section is worked out anew from the current snapshot and rows, as in parts(), engine()
    // and wholeImages(), so the four agree as long as nothing changes between the reads.
    const auto kind = model_
                          ? DockerPanelFigures::engineSection(model_->snapshot(), rows(), isChecking()).kind
                          : Kind::none;
    switch (kind) {
        case Kind::parts:
            return QStringLiteral("parts");
        case Kind::engine:
            return QStringLiteral("engine");
        case Kind::checking:
            return QStringLiteral("checking");
        case Kind::none:
            break;
    }
    return QStringLiteral("none");
}

QVariantList DockerPanelBinding::parts() const {
    QVariantList list;
    if (!model_) return list;
    // The loop binds to a member of the temporary Section, which keeps the whole Section alive
    // until the loop ends.
    for (const auto& part :
         DockerPanelFigures::engineSection(model_->snapshot(), rows(), isChecking()).parts) {
        list.append(QVariantMap{
            {QStringLiteral("kind"), text(part.kind.rawValue())},
            {QStringLiteral("entry"), entryMap(part.entry)},
            {QStringLiteral("record"), part.record ? QVariant(recordMap(*part.record)) : QVariant()},
            {QStringLiteral("hairline"), part.hairline}});
    }
    return list;
}

QVariantMap DockerPanelBinding::engine() const {
    if (!model_) return {};
    const auto section = DockerPanelFigures::engineSection(model_->snapshot(), rows(), isChecking());
    // Only the engine section carries a state; for parts, checking and none the map stays empty.
    if (!section.state) return {};
    const auto copy = EngineStateRow::copy(*section.state);
    return {{QStringLiteral("icon"), text(copy.icon)},
            {QStringLiteral("title"), text(copy.title)},
            {QStringLiteral("line"), text(copy.line)},
            {QStringLiteral("hasInfo"), copy.info.has_value()},
            {QStringLiteral("info"), text(copy.info.value_or(""))}};
}

QVariantList DockerPanelBinding::wholeImages() const {
    QVariantList list;
    if (!model_) return list;
    // Filled only in the engine section. While the engine's parts are listed, this list is empty
    // even if whole-image rows exist.
    for (const auto& row :
         DockerPanelFigures::engineSection(model_->snapshot(), rows(), isChecking()).wholeImages) {
        list.append(recordMap(row));
    }
    return list;
}

QString DockerPanelBinding::pruneRefusal() const {
    if (!model_) return {};
    // An empty string means that a prune is offered; review() relies on this.
    return QString::fromStdString(model_->pruneBlock().value_or(""));
}

QVariantList DockerPanelBinding::others() const {
    QVariantList list;
    if (!model_ || !model_->snapshot()) return list;
    const auto* state = this->state();
    for (const auto& image : model_->snapshot()->others) {
        // The state's own home is used for shortening when there is one, and abbreviateHome's
        // default otherwise.
        const auto shortPath = state ? abbreviateHome(image.path, state->home()) : abbreviateHome(image.path);
        list.append(
            QVariantMap{{QStringLiteral("path"), text(image.path)},
                        {QStringLiteral("shortPath"), text(shortPath)},
                        {QStringLiteral("displayName"), text(image.displayName)},
                        {QStringLiteral("allocatedBytes"), static_cast<double>(image.allocatedBytes)},
                        {QStringLiteral("apparentBytes"), static_cast<double>(image.apparentBytes)},
                        {QStringLiteral("sizeText"), text(ByteUnits::format(image.allocatedBytes, " "))},
                        {QStringLiteral("fileText"),
                         text(L10n::tr("file {}", ByteUnits::format(image.apparentBytes, " ")))}});
    }
    return list;
}

QString DockerPanelBinding::info() const {
    // The text is adapted to the platform first and translated after, so the adapted wording is
    // the translation key.
    return text(L10n::tr(PlatformWords::system().adapt(
        "Docker keeps every image, container and volume in one disk image. It is a sparse file: Finder can "
        "show "
        "its full size while only the used part takes space. Velmora counts space on disk, cleans it with "
        "Docker's own prune commands, and never moves it to the Trash. Docker gives freed space back to the "
        "Mac "
        "within a few minutes.")));
}

QVariantMap DockerPanelBinding::recordMap(const DevCacheRecord& row) {
    return {{QStringLiteral("path"), text(row.path)},
            {QStringLiteral("sizeBytes"), static_cast<double>(row.sizeBytes)},
            {QStringLiteral("safety"), text(row.safety)},
            {QStringLiteral("note"), text(row.note.value_or(""))}};
}

void DockerPanelBinding::check() {
    // The count grows and is announced even when no state or model is there to run the check.
    ++checks_;
    Q_EMIT changed();
    if (auto* state = this->state(); state && model_) model_->check(*state, true);
}

void DockerPanelBinding::appear() {
    // Unforced, so the model may skip it when its last snapshot is recent and of the same scan.
    if (auto* state = this->state(); state && model_) model_->check(*state, false);
}

void DockerPanelBinding::review(const QString& path) {
    auto* state = this->state();
    // Nothing is offered while the engine is not running.
    if (!state || !pruneRefusal().isEmpty()) return;
    // The row is looked up by path among the rows shown now. A path from a view that has since
    // been refreshed finds nothing, and the call ends quietly.
    const auto shown = rows();
    const auto row = std::find_if(shown.begin(), shown.end(), [&](const DevCacheRecord& each) {
        return each.path == path.toStdString();
    });
    if (row == shown.end()) return;
    // A stored row's plan reads the index: the whole review runs on the pool.
    PlanReviews::of(*state).review([row = *row, stored = storedRows()](const AppPlanBuilder& plans) {
        // The row and the stored rows were copied into the closure, so later changes to the card
        // do not reach the review. The plans reference is used only during this call.
        const DockerPanelFigures::ReviewWorld world{
            [&plans](const std::set<std::string>& paths) { return plans.planForDevCachePaths(paths); },
            [] { return randomUUIDText(); }, [] { return std::chrono::system_clock::now(); }};
        return DockerPanelFigures::reviewPlan(row, stored, world);
    });
}

}  // namespace velmora
