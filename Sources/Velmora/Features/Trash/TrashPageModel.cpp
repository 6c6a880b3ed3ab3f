// The Trash page's model.
#include "Features/Trash/TrashPageModel.hpp"

#include <QDesktopServices>
#include <QUrl>

#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Features/Reclaim/FreeSpaceFigureMap.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/VelmoraAppState.hpp"
#include "Trash/TrashLocation.hpp"

namespace velmora {

namespace {

// fromStdString decodes UTF-8 and replaces bytes that are not valid, so this helper is for words
// to show. A path that must still name its file goes through QtPath::text instead.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Paths go as QtPath carries them: a row's key and its reveal name that file,
// bytes that are not UTF-8 included.
QVariantMap itemRowMap(const TrashPageFigures::ItemRow& row) {
    // An item with no velmoraIndex gets -1, since QML sees a plain int. restore() turns down
    // negative numbers, so passing such a row's index on does nothing.
    return {{QStringLiteral("path"), QtPath::text(row.path)},
            {QStringLiteral("name"), text(row.name)},
            {QStringLiteral("isDirectory"), row.isDirectory},
            {QStringLiteral("trashedLine"), text(row.trashedLine)},
            {QStringLiteral("diskPill"), text(row.diskPill)},
            {QStringLiteral("fromVelmora"), row.fromVelmora},
            {QStringLiteral("canPutBack"), row.canPutBack},
            {QStringLiteral("putBackTooltip"), text(row.putBackTooltip)},
            {QStringLiteral("revealTooltip"), text(row.revealTooltip)},
            {QStringLiteral("sizeText"), text(row.sizeText)},
            {QStringLiteral("bytes"), row.bytes},
            {QStringLiteral("velmoraIndex"), row.velmoraIndex ? static_cast<int>(*row.velmoraIndex) : -1}};
}

// The index is the row's position in the figures' list, yet restore() looks it up in the Trash
// model's velmoraItems(). Both lists must keep the same order, or a put-back would act on another
// item.
QVariantMap velmoraRowMap(const TrashPageFigures::VelmoraRow& row, int index) {
    return {{QStringLiteral("path"), QtPath::text(row.path)},
            {QStringLiteral("name"), text(row.name)},
            {QStringLiteral("sourcePill"), text(row.sourcePill)},
            {QStringLiteral("formerPath"), text(row.formerPath)},
            {QStringLiteral("fullPath"), text(row.fullPath)},
            {QStringLiteral("dateText"), text(row.dateText)},
            {QStringLiteral("sizeText"), text(row.sizeText)},
            {QStringLiteral("canRestore"), row.canRestore},
            {QStringLiteral("restoreTooltip"), text(row.restoreTooltip)},
            {QStringLiteral("velmoraIndex"), index}};
}

// One list row: its kind, its key and whether it opens or closes its card.
QVariantMap listRow(const QString& kind, QVariantMap entry, qsizetype index, qsizetype count) {
    // The kind is part of the key because one trashed file can stand in both lists: "item:" and
    // "velmora:" before the same path keep the two rows apart. With a count of 3, index 0 is first
    // and index 2 is last (2 + 1 == 3); a lone entry is both.
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("key"), kind + QLatin1Char(':') + entry.value(QStringLiteral("path")).toString()},
            {QStringLiteral("first"), index == 0},
            {QStringLiteral("last"), index + 1 == count},
            {QStringLiteral("entry"), entry}};
}

// Joins both lists into one flat list. Two items and one Velmora row give four rows: item, item,
// velmoraHead, velmora. First and last are counted within each part, not over the joined list.
QVariantList listRows(const QVariantList& items, const QVariantList& velmora) {
    QVariantList rows;
    for (qsizetype index = 0; index < items.size(); ++index) {
        rows.append(listRow(QStringLiteral("item"), items[index].toMap(), index, items.size()));
    }
    // The head row is added even when both lists are empty, so the result has at least one row.
    // Its key is fixed because it occurs once, and it has no "entry", "first" or "last".
    rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("velmoraHead")},
                            {QStringLiteral("key"), QStringLiteral("velmoraHead")},
                            {QStringLiteral("empty"), velmora.isEmpty()}});
    for (qsizetype index = 0; index < velmora.size(); ++index) {
        rows.append(listRow(QStringLiteral("velmora"), velmora[index].toMap(), index, velmora.size()));
    }
    return rows;
}

}  // namespace

// The row model is a child of this object and stays the same one for its whole life, which the
// CONSTANT rows property relies on. The first update() fills the texts for a page that has no
// Trash model yet.
TrashPageModel::TrashPageModel(QObject* parent) : QObject(parent), rows_(new KeyedRowModel(this)) {
    update();
}

TrashModel* TrashPageModel::trash() const {
    return trash_.data();
}

void TrashPageModel::setTrash(TrashModel* model) {
    if (model == trash_) return;
    // The old model's connections go first; otherwise it would still trigger update() after the
    // page has moved to another model.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    trash_ = model;
    if (model != nullptr) {
        // Each of these signals leads to the same full update(). The braced list compiles only
        // while all of them have the same signature.
        for (auto signal : {&TrashModel::snapshotChanged, &TrashModel::velmoraItemsChanged,
                            &TrashModel::isLoadingChanged, &TrashModel::loadFractionChanged,
                            &TrashModel::hasLoadedChanged, &TrashModel::noticeChanged,
                            &TrashModel::isEmptyingChanged, &TrashModel::emptyLedgerChanged}) {
            connections_.push_back(connect(model, signal, this, &TrashPageModel::update));
        }
    }
    // The new model gets its index host and the figures are rebuilt before trashChanged goes out,
    // so listeners find the page already on the new model.
    connectIndex();
    update();
    Q_EMIT trashChanged();
}

VelmoraAppState* TrashPageModel::appState() const {
    return state_.data();
}

void TrashPageModel::setAppState(VelmoraAppState* appState) {
    if (appState == state_) return;
    state_ = appState;
    connectIndex();
    Q_EMIT appStateChanged();
}

// A put-back or an emptying patches the scan the pages show, and the pages
// read the index again, as after a reclaim. The host holds the state weakly:
// it outlives this page, which may go while the Trash model still works.
void TrashPageModel::connectIndex() {
    // Both setters call this, as the Trash model and the app state can be set in either order; the
    // host is installed once both are there.
    if (!trash_ || !state_) return;
    QPointer<VelmoraAppState> state = state_;
    // The callbacks capture their own weak pointer and not this object. Once the state is gone,
    // the first answers with no scan id and the second does nothing.
    trash_->setIndexHost({[state]() -> std::optional<std::string> {
                              return state ? state->currentScanId() : std::nullopt;
                          },
                          [state] {
                              if (state) state->reclaimChangedIndex({});
                          }});
}

void TrashPageModel::setWords(const PlatformWords& words) {
    // Only the address is kept, so the words must outlive this model; a temporary must not be
    // passed.
    words_ = &words;
    update();
}

bool TrashPageModel::isLoading() const {
    return trash_ && trash_->isLoading();
}

double TrashPageModel::loadFraction() const {
    // Whether a fraction exists is what counts, not its value: a load that has just begun at 0
    // reports 0, and -1 is left for "no fraction".
    return trash_ && trash_->loadFraction() ? *trash_->loadFraction() : -1.0;
}

bool TrashPageModel::isEmptying() const {
    return trash_ && trash_->isEmptying();
}

bool TrashPageModel::hasLoaded() const {
    return trash_ && trash_->hasLoaded();
}

double TrashPageModel::totalBytes() const {
    // QML numbers are doubles, which hold whole numbers exactly up to 2^53, far more bytes than a
    // Trash is likely to hold.
    return trash_ ? static_cast<double>(trash_->snapshot().totalBytes()) : 0.0;
}

double TrashPageModel::itemCount() const {
    return trash_ ? static_cast<double>(trash_->snapshot().itemCount()) : 0.0;
}

// Rebuilds all cached values from the Trash model's present state and emits changed() once at the
// end, so a binding that reads several properties finds them in step. Nothing is patched in place;
// a new field of the figures must be added to the map here to reach QML.
void TrashPageModel::update() {
    static const std::vector<VelmoraTrashedItem> none;
    const TrashSnapshot empty = TrashSnapshot::empty();
    // Without a Trash model the same rules run on an empty snapshot that has not loaded, so the
    // maps keep all their keys and QML needs no case of its own.
    content_ = trash_ ? TrashPageFigures::make(trash_->snapshot(), trash_->velmoraItems(), trash_->hasLoaded(),
                                               trash_->isEmptying(), trash_->notice(), trash_->emptyLedger(), *words_)
                      : TrashPageFigures::make(empty, none, false, false, std::nullopt, std::nullopt, *words_);
    const auto& c = content_;
    figures_ = {{QStringLiteral("inTrash"), text(c.inTrash)},
                {QStringLiteral("items"), text(c.items)},
                {QStringLiteral("disksPill"), text(c.disksPill)},
                {QStringLiteral("disksTooltip"), text(c.disksTooltip)},
                {QStringLiteral("fromVelmora"), text(c.fromVelmora)},
                {QStringLiteral("restorablePill"), text(c.restorablePill)},
                {QStringLiteral("restorableOk"), c.restorableOk},
                {QStringLiteral("largestSubtitle"), text(c.largestSubtitle)},
                {QStringLiteral("showsPlaceholders"), c.showsPlaceholders},
                {QStringLiteral("emptyTitle"), text(c.emptyTitle)},
                {QStringLiteral("emptyMessage"), text(c.emptyMessage)},
                {QStringLiteral("peak"), c.peak},
                {QStringLiteral("canEmpty"), c.canEmpty},
                {QStringLiteral("unreadable"), c.unreadable},
                {QStringLiteral("headerInfo"), text(c.headerInfo)},
                {QStringLiteral("unreadableTitle"), text(c.unreadableTitle)},
                {QStringLiteral("unreadableParagraph"), text(c.unreadableParagraph)},
                {QStringLiteral("unreadableHasButton"), c.unreadableHasButton},
                {QStringLiteral("sheetUndoLine"), text(c.sheetUndoLine)},
                {QStringLiteral("sheetConfirmLabel"), text(c.sheetConfirmLabel)},
                {QStringLiteral("sheetInfo"), text(c.sheetInfo)},
                {QStringLiteral("deletedForGood"), text(c.deletedForGood)}};
    itemRows_.clear();
    for (const auto& row : c.itemRows) itemRows_.append(itemRowMap(row));
    velmoraRows_.clear();
    for (std::size_t index = 0; index < c.velmoraRows.size(); ++index) {
        velmoraRows_.append(velmoraRowMap(c.velmoraRows[index], static_cast<int>(index)));
    }
    rows_->setRows(listRows(itemRows_, velmoraRows_));
    banner_ = {{QStringLiteral("shown"), c.banner.shown},
               {QStringLiteral("kind"), text(c.banner.kind)},
               {QStringLiteral("pill"), text(c.banner.pill)},
               {QStringLiteral("tone"), text(c.banner.tone)},
               {QStringLiteral("symbol"), text(c.banner.symbol)},
               {QStringLiteral("text"), text(c.banner.text)},
               {QStringLiteral("showsFigure"), c.banner.showsFigure},
               {QStringLiteral("help"), text(c.banner.help)},
               {QStringLiteral("settingsButton"), text(c.banner.settingsButton)}};
    // Cleared on every update so that an earlier emptying's figure does not stay beside a later
    // notice. The ledger is tested as well as the banner's flag because it is dereferenced below.
    freeSpace_.clear();
    if (trash_ && c.banner.showsFigure && trash_->emptyLedger()) {
        const auto& ledger = *trash_->emptyLedger();
        freeSpace_ = freeSpaceFigureMap(FreeSpaceFigureContent::make(ledger.measurement, ledger.shortfall(), *words_,
                                                                     std::nullopt, ledger.emptiedBytes));
    }
    Q_EMIT changed();
}

void TrashPageModel::refresh() {
    // The index store comes from the app state, so a refresh asked for before both objects are set
    // is dropped, not queued.
    if (trash_ && state_) trash_->refresh(state_->sharedStore());
}

void TrashPageModel::restore(int velmoraIndex) {
    // The index comes from a row that QML may have drawn before the list changed, so it is checked
    // against the present list. With 3 items, 0 to 2 pass; -1 and 3 are ignored.
    if (!trash_ || velmoraIndex < 0 || static_cast<std::size_t>(velmoraIndex) >= trash_->velmoraItems().size()) return;
    trash_->restore(trash_->velmoraItems()[static_cast<std::size_t>(velmoraIndex)]);
}

void TrashPageModel::emptyTrash() {
    if (!trash_) return;
    // The callback may run after this page is gone, so it holds the state weakly and captures no
    // member. Emptying goes ahead without an app state; only the volume refresh is then left out.
    QPointer<VelmoraAppState> state = state_;
    trash_->emptyTrash([state] {
        if (state) state->refreshVolumeAfterFreeing();
    });
}

void TrashPageModel::dismissNotice() {
    // The banner is not touched here; update() rebuilds it when the model reports noticeChanged.
    if (trash_) trash_->setNotice(std::nullopt);
}

void TrashPageModel::openTrash() {
    // fromLocalFile takes the path literally, so a "#" or "%" in a folder name is not read as URL
    // syntax. This needs neither the Trash model nor the app state.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(TrashLocation::homeTrashFiles(HomeFolder::path()))));
}

}  // namespace velmora
