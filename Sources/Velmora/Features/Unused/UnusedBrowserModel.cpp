// The Unused section's browsing state.
#include "Features/Unused/UnusedBrowserModel.hpp"

#include <algorithm>

namespace velmora {

// Holds the section's browsing state and keeps the selection and its summary in step with the
// catalog. The toggles edit a copy of the selection, store it through the setter, then compute the
// summary from the stored selection and the current catalog. A rebuild installs the new catalog
// first, because the pruning, the page check and the summary after it read from it.
UnusedBrowserModel::UnusedBrowserModel(QObject* parent) : QObject(parent) {}

// The member is stored before the signal goes out, so a directly connected handler reads the new
// value. Type needs an operator==, and a comma outside parentheses in it would split the macro's
// arguments.
#define VELMORA_BROWSER_SETTER(Setter, Type, member, signal) \
    void UnusedBrowserModel::Setter(Type value) {            \
        if (value == member) return;                         \
        member = std::move(value);                           \
        Q_EMIT signal();                                     \
    }

VELMORA_BROWSER_SETTER(setPage, Page, page_, pageChanged)
VELMORA_BROWSER_SETTER(setSelection, UnusedSelection, selection_, selectionChanged)
VELMORA_BROWSER_SETTER(setExpanded, std::set<std::string>, expanded_, expandedChanged)
VELMORA_BROWSER_SETTER(setQuery, std::string, query_, queryChanged)
VELMORA_BROWSER_SETTER(setSort, UnusedCatalog::Sort, sort_, sortChanged)
VELMORA_BROWSER_SETTER(setWorktreeTab, WorktreeTab, worktreeTab_, worktreeTabChanged)
VELMORA_BROWSER_SETTER(setKept, std::set<std::string>, kept_, keptChanged)
VELMORA_BROWSER_SETTER(setSummary, UnusedSelection::Summary, summary_, summaryChanged)
VELMORA_BROWSER_SETTER(setProtection, ProtectionList, protection_, protectionChanged)

#undef VELMORA_BROWSER_SETTER

void UnusedBrowserModel::setCatalog(UnusedCatalog value) {
    // A catalog is rebuilt whole: every assignment is news.
    catalog_ = std::make_shared<const UnusedCatalog>(std::move(value));
    // Pointers and references taken from the previous catalog may dangle from here on, unless
    // their holder also keeps its shared pointer.
    Q_EMIT catalogChanged();
}

void UnusedBrowserModel::toggle(const UnusedEntry& entry) {
    // Toggling selection_ in place would leave the setter nothing to compare against: it would
    // find equal values and send no selectionChanged.
    auto selection = selection_;
    selection.toggle(entry);
    setSelection(std::move(selection));
    setSummary(selection_.summary(*catalog_));
}

void UnusedBrowserModel::toggle(const std::string& id) {
    if (const auto* entry = catalog_->entry(id)) toggle(UnusedEntry(*entry));
}

void UnusedBrowserModel::toggleAll(const std::vector<UnusedEntry>& entries) {
    auto selection = selection_;
    selection.toggleAll(entries);
    setSelection(std::move(selection));
    setSummary(selection_.summary(*catalog_));
}

void UnusedBrowserModel::toggleExpanded(const std::string& id) {
    // erase returns 0 when the id was not open, and then it is inserted. The set changes in place,
    // past the setter, so the signal is raised by hand.
    if (!expanded_.erase(id)) expanded_.insert(id);
    Q_EMIT expandedChanged();
}

void UnusedBrowserModel::open(UnusedKindGroup group) {
    // The filter and order are reset before the page changes, so a pageChanged handler already
    // finds them reset.
    setQuery({});
    setSort(UnusedCatalog::Sort::largest);
    setPage(Page::of(group));
}

void UnusedBrowserModel::rebuild(const std::vector<UnusedItem>& items,
                                 const std::optional<ProtectionList>& protection) {
    rebuild(std::make_shared<const std::vector<UnusedItem>>(items), protection);
}

void UnusedBrowserModel::rebuild(const std::shared_ptr<const std::vector<UnusedItem>>& items,
                                 const std::optional<ProtectionList>& protection) {
    if (protection) setProtection(*protection);
    // The kept set is read at this moment: a caller with a new one must call setKept before
    // rebuild.
    setCatalog(UnusedCatalog::sharing(items, kept_, protection_, neverReclaimed_));
    // Most rebuilds keep every selected entry: the selection is copied and
    // pruned only when one of them went or can no longer be selected.
    const auto stays = [this](const std::string& id) {
        const UnusedEntry* entry = catalog_->entry(id);
        return entry != nullptr && entry->isSelectable;
    };
    if (!std::all_of(selection_.ids.begin(), selection_.ids.end(), stays)) {
        auto selection = selection_;
        selection.prune(*catalog_);
        setSelection(std::move(selection));
    }
    if (!page_.isHome() && catalog_->group(page_.group) == nullptr && !items->empty()) setPage(Page::home());
    // Needed even when the selection did not change, as the same ids can have other sizes in the
    // new catalog.
    setSummary(selection_.summary(*catalog_));
}

}  // namespace velmora
