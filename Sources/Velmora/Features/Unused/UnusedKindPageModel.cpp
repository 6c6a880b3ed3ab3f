// The page of one Unused kind group.
#include "Features/Unused/UnusedKindPageModel.hpp"

#include <algorithm>
#include <chrono>

#include <QVariantMap>

#include "Design/Formatting/QtText.hpp"
#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Model/L10n.hpp"
#include "Platform/QtPath.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

namespace {

// Gives the names the QML side uses for the orders. `sort` writes them and `setSort` matches
// against them, while `sortOptions` spells the same words as literals, so a renamed order must be
// changed in both places. The literals have static storage, so the returned pointer stays valid.
const char* sortName(UnusedCatalog::Sort sort) {
    switch (sort) {
        case UnusedCatalog::Sort::largest:
            return "largest";
        case UnusedCatalog::Sort::name:
            return "name";
        case UnusedCatalog::Sort::oldest:
            return "oldest";
    }
    return "largest";
}

}  // namespace

UnusedKindPageModel::UnusedKindPageModel(QObject* parent) : QObject(parent) {}

// An object of another type casts to null and is handled as if the page had been taken away.
// Setting the page that is already set does nothing and emits nothing.
void UnusedKindPageModel::setPageObject(QObject* object) {
    auto* page = qobject_cast<UnusedPageModel*>(object);
    if (page_ == page) return;
    // Drops every connection from the old browser to this object, so that changes in a page no
    // longer shown cannot refresh these rows.
    if (page_) disconnect(&page_->browser(), nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        auto& model = page_->browser();
        // These four change which rows there are or their order, so the list is built again.
        for (auto signal : {&UnusedBrowserModel::catalogChanged, &UnusedBrowserModel::queryChanged,
                            &UnusedBrowserModel::sortChanged, &UnusedBrowserModel::pageChanged}) {
            connect(&model, signal, this, &UnusedKindPageModel::refresh);
        }
        // Selection and expansion only alter how the existing rows are marked, so the list is left
        // alone and just the revision moves.
        for (auto signal : {&UnusedBrowserModel::selectionChanged, &UnusedBrowserModel::expandedChanged}) {
            connect(&model, signal, this, &UnusedKindPageModel::marksChanged);
        }
    }
    // Also runs when the page is null, which empties the list. It comes before `pageChanged`, so
    // whoever handles that signal already finds the new rows.
    refresh();
    Q_EMIT pageChanged();
}

// The tests run in this order on purpose: the browser may be null, and the page's group is looked
// at only once the home page is ruled out.
bool UnusedKindPageModel::shown() const {
    return browser() && !browser()->page().isHome() && browser()->page().group != UnusedKindGroup::worktrees;
}

// Null whenever this page is not the one on show, so each caller tests it. The pointer leads into
// the browser's current catalog and must not be kept without holding that catalog.
const UnusedCatalog::Group* UnusedKindPageModel::group() const {
    return shown() ? browser()->catalog().group(browser()->page().group) : nullptr;
}

// Must use the same filter and order as `shownEntries`. The list draws this one and the select-all
// button works on the other, so a difference would select entries the user does not see.
std::vector<const UnusedEntry*> UnusedKindPageModel::shownOrder() const {
    const auto* found = group();
    if (!found) return {};
    return UnusedCatalog::rowOrder(found->entries, browser()->query(), browser()->sort());
}

std::vector<UnusedEntry> UnusedKindPageModel::shownEntries() const {
    const auto* found = group();
    if (!found) return {};
    return UnusedCatalog::rows(found->entries, browser()->query(), browser()->sort());
}

// Looks at all the group's entries and not just the filtered ones, so typing a filter does not
// make the Oldest option come and go.
bool UnusedKindPageModel::hasDates() const {
    const auto* found = group();
    return found && std::any_of(found->entries.begin(), found->entries.end(),
                                [](const UnusedEntry& entry) { return entry.lastUsed.has_value(); });
}

// One time is taken for the whole list, cut to the precision of `UnusedDate`, so all rows are
// measured against the same moment.
void UnusedKindPageModel::refresh() {
    const auto now = std::chrono::time_point_cast<UnusedDate::duration>(std::chrono::system_clock::now());
    // The rows point into the browser's catalog, which no one changes while it is held.
    rows_.setEntries(shownOrder(), now, browser() ? browser()->sharedCatalog() : nullptr);
    marksChanged();
}

// The number goes up before the signal, so a binding that reads `revision` in answer to it gets a
// new value. `isSelected` and `isExpanded` are plain calls without a notify signal of their own,
// and reading `revision` beside them is what makes a binding run again.
void UnusedKindPageModel::marksChanged() {
    ++revision_;
    Q_EMIT changed();
}

QString UnusedKindPageModel::title() const {
    return shown() ? qtText(displayName(browser()->page().group)) : QString();
}

QString UnusedKindPageModel::subtitle() const {
    return shown() ? qtText(line(browser()->page().group, UnusedThresholds::standard())) : QString();
}

QString UnusedKindPageModel::symbol() const {
    return shown() ? qtText(UnusedHomeTexts::kindSymbol(browser()->page().group)) : QString();
}

QString UnusedKindPageModel::color() const {
    return shown() ? qtText(UnusedHomeTexts::kindColor(browser()->page().group)) : QString();
}

// Lower-cased as a QString, which handles letters beyond ASCII, and only then turned into UTF-8
// for the translation. A title of "Downloads" gives "Filter downloads".
QString UnusedKindPageModel::placeholder() const {
    return qtText(L10n::tr("Filter {}", title().toLower().toStdString()));
}

QString UnusedKindPageModel::query() const {
    return browser() ? qtText(browser()->query()) : QString();
}

// Emits nothing itself: the browser's `queryChanged` leads back to `refresh`, which rebuilds the
// rows and emits `changed`.
void UnusedKindPageModel::setQuery(const QString& query) {
    if (browser()) browser()->setQuery(query.toStdString());
}

QVariantList UnusedKindPageModel::sortOptions() const {
    QVariantList options{QVariantMap{{QStringLiteral("value"), QStringLiteral("largest")},
                                     {QStringLiteral("label"), qtText(L10n::tr("Largest"))}},
                         QVariantMap{{QStringLiteral("value"), QStringLiteral("name")},
                                     {QStringLiteral("label"), qtText(L10n::tr("Name"))}}};
    if (hasDates()) {
        options.push_back(QVariantMap{{QStringLiteral("value"), QStringLiteral("oldest")},
                                      {QStringLiteral("label"), qtText(L10n::tr("Oldest"))}});
    }
    return options;
}

QString UnusedKindPageModel::sort() const {
    if (!browser()) return QStringLiteral("largest");
    const auto sort = browser()->sort();
    // The browser keeps its order even when this group has no dates. The empty answer matches none
    // of the options offered, and a dated group opened later shows "oldest" again.
    if (sort == UnusedCatalog::Sort::oldest && !hasDates()) return {};
    return QString::fromLatin1(sortName(sort));
}

// A name that matches no order leaves the current one as it is.
void UnusedKindPageModel::setSort(const QString& sort) {
    if (!browser()) return;
    for (const auto value :
         {UnusedCatalog::Sort::largest, UnusedCatalog::Sort::name, UnusedCatalog::Sort::oldest}) {
        if (sort == QLatin1String(sortName(value))) browser()->setSort(value);
    }
}

// Follows the shown entries only, so with a filter typed it can read "Deselect all" while entries
// outside the filter are unselected.
QString UnusedKindPageModel::selectAllTitle() const {
    const bool all = browser() && browser()->selection().allSelected(shownEntries());
    return qtText(all ? L10n::tr("Deselect all") : L10n::tr("Select all"));
}

bool UnusedKindPageModel::selectAllEnabled() const {
    const auto entries = shownEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [](const UnusedEntry& entry) { return entry.isSelectable; });
}

QString UnusedKindPageModel::emptyText() {
    return qtText(L10n::tr("Nothing matches."));
}

// This and the other calls that take an id convert it with `keyBytes`, so one id means the same
// entry in all of them. Without a browser the questions answer false and the toggles do nothing.
bool UnusedKindPageModel::isSelected(const QString& id) const {
    return browser() && browser()->selection().contains(QtPath::keyBytes(id));
}

bool UnusedKindPageModel::isExpanded(const QString& id) const {
    return browser() && browser()->expanded().contains(QtPath::keyBytes(id));
}

bool UnusedKindPageModel::hasDetails(const QString& id) const {
    const auto* entry = browser() ? browser()->catalog().entry(QtPath::keyBytes(id)) : nullptr;
    return entry && entry->item().has_value();
}

void UnusedKindPageModel::toggle(const QString& id) {
    if (browser()) browser()->toggle(QtPath::keyBytes(id));
}

void UnusedKindPageModel::toggleExpanded(const QString& id) {
    if (browser()) browser()->toggleExpanded(QtPath::keyBytes(id));
}

// Passes on only what the filter shows; entries it hides are not part of the call.
void UnusedKindPageModel::toggleAll() {
    if (browser()) browser()->toggleAll(shownEntries());
}

// Only the browser's page is changed. Its `pageChanged` then brings `refresh`, which finds `shown`
// false and empties the rows.
void UnusedKindPageModel::back() {
    if (browser()) browser()->setPage(UnusedBrowserModel::Page::home());
}

}  // namespace velmora
