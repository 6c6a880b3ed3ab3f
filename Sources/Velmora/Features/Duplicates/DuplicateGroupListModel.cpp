/*
 * Presents the duplicate groups of a DuplicatesModel as a flat list for QML and hands row actions
 * back to that model. Only the row count is kept here; the values are worked out from the model
 * whenever a role is read. The model's signals become either a full reset, for a new result, or a
 * dataChanged limited to the roles that can differ. An action therefore updates no row itself: it
 * calls the model, and the rows refresh when the model signals.
 */
#include "Features/Duplicates/DuplicateGroupListModel.hpp"

#include <QDir>

#include "Design/Formatting/QtText.hpp"
#include "Features/Duplicates/DuplicateCopyLines.hpp"
#include "Features/Duplicates/DuplicateGroupFigures.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

DuplicateGroupListModel::DuplicateGroupListModel(QObject* parent)
    : QAbstractListModel(parent),
      home_(QDir::homePath().toStdString()),
      now_([] { return std::chrono::system_clock::now(); }) {
    // Starts on the shared model, so the list works before QML assigns one.
    setModel(&DuplicatesModel::shared());
}

void DuplicateGroupListModel::setModelObject(QObject* model) {
    // An object of another type casts to null, which setModel takes as the shared model.
    setModel(qobject_cast<DuplicatesModel*>(model));
}

// Switches the source. Null means the shared model, and setting the current one again does
// nothing, so no connection is made twice.
void DuplicateGroupListModel::setModel(DuplicatesModel* model) {
    if (model == nullptr) model = &DuplicatesModel::shared();
    if (model_ == model) return;
    // The old model's connections go first, or its signals would still reset this list. The
    // handles are kept because a lambda cannot be named in a later disconnect.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    connections_.push_back(connect(model, &DuplicatesModel::resultChanged, this, &DuplicateGroupListModel::reset));
    // A choice affects the header's figures and the opened lines, but not the selection or the
    // expansion.
    connections_.push_back(connect(model, &DuplicatesModel::choicesChanged, this,
                                   [this] { rowsChanged({GroupRole, CopiesRole}); }));
    connections_.push_back(
        connect(model, &DuplicatesModel::selectionChanged, this, [this] { rowsChanged({SelectedRole}); }));
    // Copies are included because `data` builds them only for an expanded group: opening one turns
    // an empty map into its lines.
    connections_.push_back(
        connect(model, &DuplicatesModel::expandedChanged, this, [this] { rowsChanged({ExpandedRole, CopiesRole}); }));
    reset();
    Q_EMIT modelChanged();
}

// The count changes between the begin and end calls, as Qt requires of a reset. countChanged
// follows once the model is consistent, and only for a different number: five groups replaced by
// five others reset the rows without it.
void DuplicateGroupListModel::reset() {
    beginResetModel();
    const int before = count_;
    count_ = model_ && model_->result() ? static_cast<int>(model_->result()->groups.size()) : 0;
    endResetModel();
    if (count_ != before) Q_EMIT countChanged();
}

void DuplicateGroupListModel::rowsChanged(const QList<int>& roles) {
    // Covers all rows, since the model's signals are not used to tell which group changed. An
    // empty list has no first or last index to name, hence the check.
    if (count_ > 0) Q_EMIT dataChanged(index(0), index(count_ - 1), roles);
}

// The one place where a row becomes a group. It returns null without a result or for a row out of
// range, including the -1 of an invalid index, and callers turn that into an empty value or no
// action. The pointer leads into the model's result, so it must not be kept across a call that may
// replace it.
const DuplicateGroup* DuplicateGroupListModel::group(int row) const {
    if (!model_ || !model_->result() || row < 0 || row >= count_) return nullptr;
    return &model_->result()->groups[static_cast<std::size_t>(row)];
}

int DuplicateGroupListModel::rowCount(const QModelIndex& parent) const {
    // In a flat list only the invisible root has rows; a valid parent is a row itself and has no
    // children.
    return parent.isValid() ? 0 : count_;
}

QHash<int, QByteArray> DuplicateGroupListModel::roleNames() const {
    return {{GroupIdRole, "groupId"},
            {GroupRole, "group"},
            {SelectedRole, "isSelected"},
            {ExpandedRole, "isExpanded"},
            {CopiesRole, "copies"}};
}

QVariant DuplicateGroupListModel::data(const QModelIndex& index, int role) const {
    const auto* shown = group(index.row());
    if (shown == nullptr) return {};
    switch (role) {
        case GroupIdRole: return qtText(shown->id);
        case GroupRole: return groupValues(index.row());
        case SelectedRole: return model_->selection().contains(shown->id);
        case ExpandedRole: return model_->expanded().contains(shown->id);
        // Only an opened group builds its lines.
        case CopiesRole: return model_->expanded().contains(shown->id) ? copyValues(index.row()) : QVariantMap{};
        default: return {};
    }
}

QVariantMap DuplicateGroupListModel::groupValues(int row) const {
    const auto* shown = group(row);
    if (shown == nullptr) return {};
    // Read once, so the figures, the clone permission and the mode flags below describe the same
    // choice.
    const auto choice = model_->choice(*shown);
    const auto figures =
        DuplicateGroupFigures::of(*shown, choice, DuplicatesModel::cloneAllowed(*shown, choice.keep),
                                  PlatformWords::system(), model_->stays());
    return {{key("name"), qtText(VisibleName::of(shown->name()))},
            {key("facts"), qtText(figures.facts)},
            {key("clonePill"), qtText(figures.clonePill)},
            {key("clonePillHelp"), QString::fromUtf8(DuplicateGroupFigures::clonePillHelp)},
            {key("bytesText"), qtText(figures.bytesText)},
            {key("bytesDim"), figures.bytesDim},
            {key("bytesLine"), qtText(figures.bytesLine)},
            {key("freesHelp"), qtText(figures.freesHelp)},
            {key("modeSymbol"), qtText(figures.modeSymbol)},
            {key("modeWord"), qtText(figures.modeWord)},
            {key("modeHelp"), qtText(figures.modeTooltip)},
            {key("modeAccessibility"), qtText(figures.modeAccessibility)},
            {key("isClone"), choice.mode == DuplicateMode::clone},
            {key("isTrash"), choice.mode == DuplicateMode::trash},
            {key("cloneAllowed"), figures.cloneAllowed}};
}

// Builds the lines anew on each read, with ages measured from the time `now_` gives then. `data`
// calls this only for an expanded group, so closed rows do not pay for it.
QVariantMap DuplicateGroupListModel::copyValues(int row) const {
    const auto* shown = group(row);
    if (shown == nullptr) return {};
    const auto lines = DuplicateCopyLines::of(*shown, model_->choice(*shown), home_, now_());
    QVariantList list;
    for (const auto& line : lines.lines) {
        // Paths as QtPath carries them: each names its file exactly.
        list.push_back(QVariantMap{{key("copyId"), QtPath::text(line.copyId)},
                                   {key("path"), QtPath::text(line.path)},
                                   {key("displayPath"), qtText(line.displayPath)},
                                   {key("allocSize"), QVariant::fromValue<qint64>(line.allocSize)},
                                   {key("first"), line.first},
                                   {key("kept"), line.kept},
                                   {key("keepSymbol"), qtText(line.keepSymbol)},
                                   {key("keepHelp"), qtText(line.keepTooltip)},
                                   {key("linkHelp"), QString::fromUtf8(DuplicateCopyLine::linkTooltip)},
                                   {key("keptPill"), line.keptPill},
                                   {key("age"), qtText(line.age)},
                                   {key("ageHelp"), qtText(line.ageTooltip)},
                                   {key("showsBytes"), line.showsBytes},
                                   {key("bytesText"), qtText(line.bytesText)},
                                   {key("bytesDim"), line.bytesDim},
                                   {key("bytesHelp"), qtText(line.bytesTooltip)},
                                   {key("quickLookLabel"), qtText(line.quickLookLabel)},
                                   {key("revealHelp"), qtText(line.revealTooltip)},
                                   {key("revealLabel"), qtText(line.revealLabel)}});
    }
    // An unset `backups` becomes an empty string, so QML tests for empty text rather than for a
    // missing key.
    return {{key("lines"), list}, {key("backups"), lines.backups ? qtText(*lines.backups) : QString()}, {key("then"), qtText(lines.then)}};
}

void DuplicateGroupListModel::toggle(int row) {
    // A row that no longer exists is ignored, as in the other row actions.
    if (const auto* shown = group(row)) model_->toggle(*shown);
}

void DuplicateGroupListModel::toggleExpanded(int row) {
    if (const auto* shown = group(row)) model_->toggleExpanded(shown->id);
}

void DuplicateGroupListModel::setKeep(int row, const QString& copyId) {
    if (const auto* shown = group(row)) {
        const DuplicateGroup copy = *shown;  // the model may replace the result's groups
        // The id must be the text that `copyValues` gave out: `QtPath::bytes` turns it back into
        // the path's bytes, which are then compared as the copy's id.
        model_->setKeep(QtPath::bytes(copyId), copy);
    }
}

void DuplicateGroupListModel::setMode(int row, const QString& mode) {
    const auto parsed = duplicateModeFromRaw(mode.toStdString());
    // An unknown mode name leaves the choice as it was.
    if (!parsed) return;
    if (const auto* shown = group(row)) {
        // A copy for the same reason as in setKeep: the reference must outlive a change of the
        // result.
        const DuplicateGroup copy = *shown;
        model_->setMode(*parsed, copy);
    }
}

// Searches from the first row and compares in the form GroupIdRole hands out, so an id read from a
// row finds that row again. It gives -1 when no group matches.
int DuplicateGroupListModel::rowOf(const QString& groupId) const {
    for (int row = 0; row < count_; ++row) {
        if (qtText(group(row)->id) == groupId) return row;
    }
    return -1;
}

}  // namespace velmora
