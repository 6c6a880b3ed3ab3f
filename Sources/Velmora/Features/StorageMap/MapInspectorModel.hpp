// The map inspector's presenter: what the side panel of the storage map shows
// for the pinned tile, or for the folder shown while nothing is pinned, and
// its actions. The page hands in the layout and the pinned tile; the texts
// follow the protected list of the application state as it changes. Reveal,
// explain, review and open are the page's (signals); protect and unprotect
// edit the protected list here. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "Features/StorageMap/MapInspectorFacts.hpp"
#include "Model/PlatformWords.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class ProtectionModel;
class VelmoraAppState;

class MapInspectorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: the shown folder's layout, the pinned tile (null for none), the
    // preview plan's size and item count, and the state whose protected list is read.
    Q_PROPERTY(QVariant layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(QVariant tile READ tile WRITE setTile NOTIFY inputsChanged)
    Q_PROPERTY(double planBytes READ planBytes WRITE setPlanBytes NOTIFY inputsChanged)
    Q_PROPERTY(int planItems READ planItems WRITE setPlanItems NOTIFY inputsChanged)
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY inputsChanged)

    // What the panel shows; `hasNode` is false while there is neither a tile nor a folder.
    Q_PROPERTY(bool hasNode READ hasNode NOTIFY factsChanged)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY factsChanged)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY factsChanged)
    Q_PROPERTY(bool isProtected READ isProtected NOTIFY factsChanged)
    Q_PROPERTY(QString protectedHelp READ protectedHelp NOTIFY factsChanged)
    // The rule's sentence when the node is never reclaimed (no review then), else empty.
    Q_PROPERTY(QString neverReclaimedHelp READ neverReclaimedHelp NOTIFY factsChanged)
    Q_PROPERTY(QColor color READ color NOTIFY factsChanged)
    Q_PROPERTY(QString name READ name NOTIFY factsChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY factsChanged)
    Q_PROPERTY(QString pathLine READ pathLine NOTIFY factsChanged)
    // [{label, value}] of the facts grid.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY factsChanged)
    Q_PROPERTY(QString revealTitle READ revealTitle CONSTANT)
    Q_PROPERTY(bool revealEnabled READ revealEnabled NOTIFY factsChanged)
    Q_PROPERTY(bool showsExplain READ showsExplain NOTIFY factsChanged)
    Q_PROPERTY(bool showsReview READ showsReview NOTIFY factsChanged)
    Q_PROPERTY(QString reviewSizeText READ reviewSizeText NOTIFY factsChanged)
    Q_PROPERTY(bool showsOpen READ showsOpen NOTIFY factsChanged)
    // {title, symbol, enabled} of the protect menu's one item; null for none.
    Q_PROPERTY(QVariant protectItem READ protectItem NOTIFY factsChanged)
    // The node's path and size, for the explain button.
    Q_PROPERTY(QString path READ path NOTIFY factsChanged)
    Q_PROPERTY(double allocSize READ allocSize NOTIFY factsChanged)
    Q_PROPERTY(bool explainDrills READ explainDrills NOTIFY factsChanged)

public:
    explicit MapInspectorModel(QObject* parent = nullptr);

    QVariant layout() const;
    void setLayout(const QVariant& value);
    QVariant tile() const { return tile_; }
    void setTile(const QVariant& value);
    double planBytes() const { return planBytes_; }
    void setPlanBytes(double bytes);
    int planItems() const { return planItems_; }
    void setPlanItems(int items);
    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // For tests: the protected list and home folder (the current user's when
    // empty) without a whole state, and the words.
    void setProtection(ProtectionModel* protection, std::string home);
    void setWords(const PlatformWords& words) { words_ = &words; }

    bool hasNode() const { return facts_.has_value(); }
    bool isPinned() const;
    QString eyebrow() const;
    bool isProtected() const;
    QString protectedHelp() const;
    QString neverReclaimedHelp() const;
    QColor color() const;
    QString name() const;
    QString sizeText() const;
    QString pathLine() const;
    QVariantList rows() const;
    QString revealTitle() const;
    bool revealEnabled() const;
    bool showsExplain() const;
    bool showsReview() const;
    QString reviewSizeText() const;
    bool showsOpen() const;
    QVariant protectItem() const;
    QString path() const;
    double allocSize() const;
    bool explainDrills() const;

    // The protect menu's item: protects or unprotects the node; a disabled item does nothing.
    Q_INVOKABLE void runProtectItem();
    // The buttons: each asks the page (nothing for a button not shown).
    Q_INVOKABLE void requestReveal();
    Q_INVOKABLE void requestReview();
    Q_INVOKABLE void requestOpen();
    Q_INVOKABLE void requestClear();
    // The explain panel's request to open a folder in the map (only for a folder node).
    Q_INVOKABLE void requestDrill(const QString& folder);

Q_SIGNALS:
    void inputsChanged();
    void factsChanged();
    void reveal(const QString& path);
    void review();
    void openFolder(const QString& path);
    void clearSelection();
    void drill(const QString& folder);

private:
    void refresh();
    const DirectoryNode* node() const;

    std::shared_ptr<const TreemapLayoutResult> layout_ = TreemapLayoutResult::empty();
    QVariant tile_;
    const TreemapTile* pinned_ = nullptr;
    double planBytes_ = 0;
    int planItems_ = 0;
    QPointer<VelmoraAppState> appState_;
    QPointer<ProtectionModel> protection_;
    std::string home_;
    const PlatformWords* words_ = &PlatformWords::system();
    std::optional<MapInspectorFacts> facts_;
};

}  // namespace velmora
