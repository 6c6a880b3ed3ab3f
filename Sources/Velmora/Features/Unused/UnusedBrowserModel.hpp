// The browsing state of the Unused section: the page on show (home or one
// kind group), the catalog built from the loaded unused items, the selection
// and its summary, the open rows, a kind page's filter and order, the
// worktrees page's tab, the kept worktrees and the protection list the
// catalog was built with. The Unused page owns one and hands it to its views.
//
// Every property notifies on its own, only when the value written differs
// from the stored one; `catalog` notifies on every assignment. No setter does
// more than store: the summary follows the selection only through toggle and
// rebuild, and views that set the selection directly set the summary after.
//
// Threading: GUI thread only; the shared catalog may be read on any thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "Protection/ProtectionList.hpp"
#include "Unused/UnusedCatalog.hpp"
#include "Unused/UnusedKindGroup.hpp"
#include "Unused/UnusedSelection.hpp"
#include "Unused/WorktreeTab.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class UnusedBrowserModel : public QObject {
    Q_OBJECT

public:
    struct Page {
        enum class Kind { home, kind };
        Kind kind = Kind::home;
        UnusedKindGroup group = UnusedKindGroup::documents;  // read only on a kind page

        static Page home() { return {}; }
        static Page of(UnusedKindGroup group) { return {Kind::kind, group}; }
        bool isHome() const { return kind == Kind::home; }
        // Two home pages are equal whatever their group.
        bool operator==(const Page& other) const {
            return kind == other.kind && (kind == Kind::home || group == other.group);
        }
    };

    explicit UnusedBrowserModel(QObject* parent = nullptr);

    const Page& page() const { return page_; }
    void setPage(Page value);
    const UnusedSelection& selection() const { return selection_; }
    void setSelection(UnusedSelection value);
    const std::set<std::string>& expanded() const { return expanded_; }
    void setExpanded(std::set<std::string> value);
    const std::string& query() const { return query_; }
    void setQuery(std::string value);
    UnusedCatalog::Sort sort() const { return sort_; }
    void setSort(UnusedCatalog::Sort value);
    WorktreeTab worktreeTab() const { return worktreeTab_; }
    void setWorktreeTab(WorktreeTab value);
    const std::set<std::string>& kept() const { return kept_; }
    void setKept(std::set<std::string> value);
    const UnusedCatalog& catalog() const { return *catalog_; }
    // The same catalog for work on the pool: an assignment replaces it and
    // leaves the one a reader holds as it was.
    std::shared_ptr<const UnusedCatalog> sharedCatalog() const { return catalog_; }
    void setCatalog(UnusedCatalog value);
    const UnusedSelection::Summary& summary() const { return summary_; }
    void setSummary(UnusedSelection::Summary value);
    const ProtectionList& protection() const { return protection_; }
    void setProtection(ProtectionList value);
    // The rule the next rebuild marks never-reclaimed entries by (none by default).
    void setNeverReclaimed(UnusedCatalog::NeverReclaimed rule) { neverReclaimed_ = std::move(rule); }

    // Flips the entry in the selection (an unselectable one is never added)
    // and recomputes the summary.
    void toggle(const UnusedEntry& entry);
    // toggle() of the catalog's entry with the id; nothing for an unknown id.
    void toggle(const std::string& id);
    // Selects every selectable one of the entries, or deselects them all when
    // all are selected (other entries keep their state), and recomputes the summary.
    void toggleAll(const std::vector<UnusedEntry>& entries);
    // Opens or closes a row's details.
    void toggleExpanded(const std::string& id);
    // The group's page with an empty filter and the largest-first order; the
    // selection, open rows and tab stay.
    void open(UnusedKindGroup group);
    // A new catalog from the items, the kept worktrees and the protection
    // list (the given one, else the stored one); the selection keeps only
    // what is still there and selectable, a vanished group's page returns
    // home (unless there are no items at all), and the summary follows.
    void rebuild(const std::vector<UnusedItem>& items, const std::optional<ProtectionList>& protection);
    // The same from a shared list, which the catalog's entries point into
    // instead of copying its items (what the page passes: the state's list).
    void rebuild(const std::shared_ptr<const std::vector<UnusedItem>>& items,
                 const std::optional<ProtectionList>& protection);

Q_SIGNALS:
    void pageChanged();
    void selectionChanged();
    void expandedChanged();
    void queryChanged();
    void sortChanged();
    void worktreeTabChanged();
    void keptChanged();
    void catalogChanged();
    void summaryChanged();
    void protectionChanged();

private:
    Page page_;
    UnusedSelection selection_;
    std::set<std::string> expanded_;
    std::string query_;
    UnusedCatalog::Sort sort_ = UnusedCatalog::Sort::largest;
    WorktreeTab worktreeTab_ = WorktreeTab::remove;
    std::set<std::string> kept_;
    std::shared_ptr<const UnusedCatalog> catalog_ = std::make_shared<const UnusedCatalog>(
        std::vector<UnusedItem>{}, std::set<std::string>{}, ProtectionList::empty());
    UnusedSelection::Summary summary_;
    ProtectionList protection_ = ProtectionList::empty();
    UnusedCatalog::NeverReclaimed neverReclaimed_;
};

}  // namespace velmora
