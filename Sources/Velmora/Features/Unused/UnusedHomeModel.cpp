// The Unused home's figures and actions for QML.
#include "Features/Unused/UnusedHomeModel.hpp"

#include <QVariantMap>

#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Model/L10n.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

// Presents the page's browser model to QML as ready-made texts, flags and row maps. Nothing is
// cached: getters read the current state when asked, and one shared changed signal tells QML to
// ask again. Actions that alter the selection copy it, edit the copy and pass it to select(),
// which stores it and then the matching summary. Without a page, getters fall back to empty or
// zero values and actions do nothing.
UnusedHomeModel::UnusedHomeModel(QObject* parent) : QObject(parent) {}

// An object of another type casts to null and is treated like no page, which detaches the current
// one.
void UnusedHomeModel::setPageObject(QObject* object) {
    auto* page = qobject_cast<UnusedPageModel*>(object);
    if (page_ == page) return;
    if (page_) {
        // The connections come from two senders, the page and its browser, so both are cut;
        // otherwise the old page would go on raising changed here.
        disconnect(page_, nullptr, this, nullptr);
        disconnect(&page_->browser(), nullptr, this, nullptr);
    }
    page_ = page;
    if (page_) {
        auto& model = page_->browser();
        // The three signals share one member pointer type, which lets a single loop connect them.
        // An action that alters both selection and summary therefore raises changed twice.
        for (auto signal : {&UnusedBrowserModel::catalogChanged, &UnusedBrowserModel::selectionChanged,
                            &UnusedBrowserModel::summaryChanged}) {
            connect(&model, signal, this, &UnusedHomeModel::changed);
        }
        connect(page_, &UnusedPageModel::checkingChanged, this, &UnusedHomeModel::changed);
        connect(page_, &UnusedPageModel::notesChanged, this, &UnusedHomeModel::changed);
    }
    Q_EMIT pageChanged();
    Q_EMIT changed();
}

UnusedBrowserModel* UnusedHomeModel::browser() const { return page_ ? &page_->browser() : nullptr; }

// No page counts as empty, so browser() is tested before its catalog is read.
bool UnusedHomeModel::isEmpty() const { return !browser() || browser()->catalog().isEmpty(); }

bool UnusedHomeModel::checking() const { return page_ && page_->checking(); }

QString UnusedHomeModel::heroBytes() const {
    return qtText(UnusedHomeTexts::bytes(browser() ? browser()->catalog().totalBytes() : 0));
}

QString UnusedHomeModel::heroCounts() const {
    // The conditional mixes a reference with a temporary, so it yields a value: the catalog object
    // is copied for this call.
    return qtText(UnusedHomeTexts::heroCounts(browser() ? browser()->catalog() : UnusedCatalog()));
}

bool UnusedHomeModel::highConfidenceEnabled() const {
    return browser() && !UnusedSelection::highConfidenceIDs(browser()->catalog()).empty();
}

QString UnusedHomeModel::selectAllLabel() const {
    // An empty selection bar or a missing page gives "Select all"; the label flips once
    // allSelected holds for the current catalog.
    const bool all = browser() && browser()->selection().allSelected(browser()->catalog());
    return qtText(all ? L10n::tr("Deselect all") : L10n::tr("Select all"));
}

QVariantList UnusedHomeModel::noteRows() const {
    QVariantList rows;
    if (!page_) return rows;
    for (const auto& row : UnusedHomeTexts::noteRows(page_->notes())) {
        rows.push_back(QVariantMap{{QStringLiteral("pill"), qtText(row.pill)},
                                   {QStringLiteral("tone"), qtText(row.tone)},
                                   {QStringLiteral("message"), qtText(row.message)}});
    }
    return rows;
}

QVariantList UnusedHomeModel::kindRows() const {
    QVariantList rows;
    if (!browser()) return rows;
    const auto& model = *browser();
    // Rows follow the order of the catalog's groups, and their check state comes from the
    // selection as it is now.
    for (const auto& group : model.catalog().groups) {
        const auto row = UnusedHomeTexts::kindRow(model.selection(), group);
        const char* state = row.state == UnusedSelection::CheckState::all    ? "all"
                            : row.state == UnusedSelection::CheckState::some ? "some"
                                                                              : "none";
        // The keys are the names QML reads, so renaming one breaks its reader without a compile
        // error. The "group" value is the raw text that toggleGroup and openGroup turn back into a
        // group. An absent pill becomes an empty string.
        rows.push_back(QVariantMap{
            {QStringLiteral("group"), qtText(std::string(rawValue(group.id)))},
            {QStringLiteral("name"), qtText(row.name)},
            {QStringLiteral("line"), qtText(row.line)},
            {QStringLiteral("state"), QString::fromLatin1(state)},
            {QStringLiteral("boxEnabled"), row.boxEnabled},
            {QStringLiteral("boxOpacity"), row.boxOpacity},
            {QStringLiteral("boxHelp"), qtText(row.boxHelp)},
            {QStringLiteral("boxLabel"), qtText(row.boxLabel)},
            {QStringLiteral("boxValue"), qtText(row.boxValue)},
            {QStringLiteral("openLabel"), qtText(row.openLabel)},
            {QStringLiteral("selectedPill"), qtText(row.selectedPill.value_or(std::string()))},
            {QStringLiteral("count"), qtText(row.count)},
            {QStringLiteral("size"), qtText(row.size)},
            {QStringLiteral("symbol"), qtText(UnusedHomeTexts::kindSymbol(group.id))},
            {QStringLiteral("color"), qtText(UnusedHomeTexts::kindColor(group.id))},
        });
    }
    return rows;
}

int UnusedHomeModel::selectedCount() const {
    return browser() ? static_cast<int>(browser()->summary().count) : 0;
}

QString UnusedHomeModel::selectionBytes() const {
    return qtText(UnusedHomeTexts::bytes(browser() ? browser()->summary().bytes : 0));
}

QString UnusedHomeModel::selectionCounts() const {
    return qtText(UnusedHomeTexts::selectionCounts(browser() ? browser()->summary() : UnusedSelection::Summary{}));
}

bool UnusedHomeModel::includesDestructive() const { return browser() && browser()->summary().includesDestructive; }

// The one place here that writes the selection. The selection is stored first, so the changed it
// raises can still show the old summary, until the second store raises changed again.
void UnusedHomeModel::select(UnusedSelection selection) {
    auto* model = browser();
    if (!model) return;
    model->setSelection(std::move(selection));
    // Reads the stored selection back, since the parameter has been moved from.
    model->setSummary(model->selection().summary(model->catalog()));
}

void UnusedHomeModel::selectHighConfidence() {
    if (!browser()) return;
    auto selection = browser()->selection();
    selection.selectHighConfidence(browser()->catalog());
    select(std::move(selection));
}

void UnusedHomeModel::toggleEverything() {
    if (!browser()) return;
    auto selection = browser()->selection();
    selection.toggleEverything(browser()->catalog());
    select(std::move(selection));
}

// Unknown text, or a group the catalog no longer holds, leaves the selection as it is.
void UnusedHomeModel::toggleGroup(const QString& raw) {
    const auto id = unusedKindGroupFromRaw(raw.toStdString());
    if (!browser() || !id) return;
    const auto* group = browser()->catalog().group(*id);
    if (!group) return;
    auto selection = browser()->selection();
    // The group pointer leads into the current catalog. It is used before select() sends signals,
    // whose handlers could replace that catalog.
    selection.toggleGroup(*group);
    select(std::move(selection));
}

void UnusedHomeModel::openGroup(const QString& raw) {
    const auto id = unusedKindGroupFromRaw(raw.toStdString());
    // Needs a known group name only; unlike toggleGroup, it does not check that the catalog holds
    // the group.
    if (browser() && id) browser()->open(*id);
}

// Going through select() also recomputes the summary, so the figures follow the emptied selection.
void UnusedHomeModel::clearSelection() { select(UnusedSelection()); }

}  // namespace velmora
