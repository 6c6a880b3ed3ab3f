// The Storage Map page's state and operations: the drill stack from the
// scan's top folder to the folder shown, the tree of that folder (from the
// state's storage-map store), whether it loads or failed, the pinned tile,
// the folder the explain popover investigates, the breadcrumbs with their
// sizes, and the reclaim preview of the inspected node inside a developer
// cache. The QML page draws it.
//
// Two keys drive it, as values: the scan key (the current scan and whether a
// scan runs) resets the page to the scan's top folder whenever it changes;
// the inspected key (scan, inspected node, developer-cache rows, protection
// revision) rebuilds the preview on the worker pool (none shows meanwhile;
// only the newest build's plan lands). A load applies its answer only while
// its folder (and, on success, its scan) is still current; the store's reads
// run on unstopped and fill its cache. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "Action/ReclaimPlan.hpp"
#include "StorageMap/TreemapLayoutCache.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class StorageMapController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // A current scan and no scan running: only then are crumbs, map and inspector shown.
    Q_PROPERTY(bool mapShown READ mapShown NOTIFY stateChanged)
    // Paths (the stack's, the tree's, the selection's, the folder to
    // investigate) go as QtPath carries them, and come back so to drillTo.
    Q_PROPERTY(QStringList stack READ stackList NOTIFY stateChanged)
    // [{title, size, isCurrent}] of the breadcrumbs.
    Q_PROPERTY(QVariantList crumbs READ crumbs NOTIFY stateChanged)
    Q_PROPERTY(bool hasTree READ hasTree NOTIFY stateChanged)
    Q_PROPERTY(bool treeHasChildren READ treeHasChildren NOTIFY stateChanged)
    Q_PROPERTY(QString treePath READ treePath NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The overlay over the map while another folder loads, and its opacity (0.7 over an older map).
    Q_PROPERTY(bool showsOverlay READ showsOverlay NOTIFY stateChanged)
    Q_PROPERTY(double overlayOpacity READ overlayOpacity NOTIFY stateChanged)
    Q_PROPERTY(QString overlayText READ overlayText NOTIFY stateChanged)
    // "This scan has no files under …." for a folder without children.
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY stateChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY stateChanged)
    Q_PROPERTY(QString accessibilitySummary READ accessibilitySummary NOTIFY stateChanged)
    Q_PROPERTY(QVariant pinned READ pinned NOTIFY stateChanged)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY stateChanged)
    Q_PROPERTY(bool canEscape READ canEscape NOTIFY stateChanged)
    Q_PROPERTY(QString investigating READ investigating NOTIFY stateChanged)
    // The breadcrumbs' drive label and its symbol.
    Q_PROPERTY(QString driveLabel READ driveLabel NOTIFY stateChanged)
    // What the shown folder's total leaves out until the next scan: what a
    // reclaim moved to a Trash inside it ("98 MB moved to the Trash is
    // counted again at the next scan"), or empty.
    Q_PROPERTY(QString uncountedNote READ uncountedNote NOTIFY stateChanged)
    Q_PROPERTY(QString driveSymbol READ driveSymbol NOTIFY stateChanged)
    // [{label, color}] of the categories in their display order, as the map colours them.
    Q_PROPERTY(QVariantList legend READ legend CONSTANT)
    // The folders the current scan skipped, for the header's note (none while the map is not shown).
    Q_PROPERTY(QStringList skippedPaths READ skippedPaths NOTIFY stateChanged)
    Q_PROPERTY(double previewBytes READ previewBytes NOTIFY previewChanged)
    Q_PROPERTY(int previewItems READ previewItems NOTIFY previewChanged)

public:
    explicit StorageMapController(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    bool mapShown() const;
    const std::vector<std::string>& stack() const { return stack_; }
    QStringList stackList() const;
    QVariantList crumbs() const;
    const std::shared_ptr<const DirectoryNode>& tree() const { return tree_; }
    bool hasTree() const { return tree_ != nullptr; }
    bool treeHasChildren() const { return tree_ && !tree_->children.empty(); }
    QString treePath() const;
    bool loading() const { return loading_; }
    QString errorText() const;
    bool showsOverlay() const;
    double overlayOpacity() const;
    QString overlayText() const;
    QString emptyDetail() const;
    QString accessibilityLabel() const;
    QString accessibilitySummary() const;
    QVariant pinned() const { return pinned_; }
    QString selectedPath() const;
    bool canEscape() const;
    QString investigating() const;
    const std::optional<ReclaimPlan>& previewPlan() const { return previewPlan_; }
    QString driveLabel() const;
    QString uncountedNote() const;
    QString driveSymbol() const;
    static QVariantList legend();
    QStringList skippedPaths() const;
    double previewBytes() const;
    int previewItems() const;
    std::string scanKey() const;
    std::string inspectedKey() const;

    // The layout of the folder shown at the map's size (computed again only
    // for another tree or size).
    Q_INVOKABLE QVariant layoutFor(double width, double height);

    // Puts the page at the scan's top folder, applies a pending investigate request and loads.
    Q_INVOKABLE void resetToRoot();
    Q_INVOKABLE void loadCurrent();
    // Opens a descendant of the folder shown through every folder between.
    Q_INVOKABLE void drillTo(const QString& path);
    void drillTo(const std::string& path);
    void drill(const std::vector<std::string>& into);
    Q_INVOKABLE void navigate(int index);
    // Unpins, else goes up one level.
    Q_INVOKABLE void unpinOrGoUp();
    // Rebuilds the stack to end at the path, below its deepest entry holding it; loads nothing.
    void openAt(const std::string& path);
    // The map's callbacks: a clicked tile (null for none) and a double-clicked folder tile.
    Q_INVOKABLE void select(const QVariant& tile);
    Q_INVOKABLE void open(const QVariant& tile);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void closeInvestigation();
    // Explain's request to open a folder: closes the popover, then drills there.
    Q_INVOKABLE void drillFromExplain(const QString& path);
    Q_INVOKABLE void presentPreview();
    void refreshPreviewPlan();

    // The crumb of a path: "/", "~ " and the home folder's name, or the last component.
    static std::string crumbName(const std::string& path, const std::string& home);

Q_SIGNALS:
    void appStateChanged();
    void stateChanged();
    void previewChanged();

private:
    VelmoraAppState* state() const;
    void setPinned(QVariant tile);
    void changed();
    void checkKeys();
    static std::string prefixOf(const std::string& folder);
    // The folders from just below `from` down to `to`.
    static std::vector<std::string> chain(const std::string& from, const std::string& to);

    QPointer<VelmoraAppState> appState_;
    std::vector<std::string> stack_;
    std::shared_ptr<const DirectoryNode> tree_;
    bool loading_ = false;
    std::optional<std::string> errorText_;
    QVariant pinned_;
    std::optional<std::string> investigating_;
    std::optional<ReclaimPlan> previewPlan_;
    TreemapLayoutCache layoutCache_;
    std::optional<std::string> scanKey_;
    std::optional<std::string> inspectedKey_;
    std::uint64_t resets_ = 0;
    std::uint64_t previews_ = 0;
};

}  // namespace velmora
