// The Quick Clean page's rules over the application state: the current
// scan's auto-tier caches largest first (ties keep the state's order), the
// rows of the other tiers (zero-byte ones too), the selection (not unticked,
// not locked by the protected list; partly protected rows count), its bytes
// and count, and the one plan of exactly the ticked rows for the review
// sheet. The unticked paths are the page's own and are forgotten when another
// scan (or none) becomes current. The QML only draws. Main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Model/DevCacheRecord.hpp"
#include "Protection/ProtectionList.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class QuickCleanModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // A current scan and no scan running: the banner and the cards.
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    // CacheRowFacts' maps, with "locked", "lockReason" and "selected".
    Q_PROPERTY(QVariantList autoRows READ autoRows NOTIFY changed)
    Q_PROPERTY(QVariantList otherRows READ otherRows NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool canReview READ canReview NOTIFY changed)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY changed)
    // The developer-cache rows are being read again.
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    // "rows", "skeleton" or "empty".
    Q_PROPERTY(QString autoBody READ autoBody NOTIFY changed)

public:
    explicit QuickCleanModel(QObject* parent = nullptr);

    // The rules, for any rows.
    static std::vector<DevCacheRecord> sortedSafe(std::vector<DevCacheRecord> autoTier);
    static std::vector<DevCacheRecord> others(const std::vector<DevCacheRecord>& rows);
    static std::vector<DevCacheRecord> selection(const std::vector<DevCacheRecord>& sortedSafe,
                                                 const std::set<std::string>& excluded,
                                                 const ProtectionList& list);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    const std::set<std::string>& excluded() const { return excluded_; }

    bool showsContent() const;
    bool isScanning() const;
    QVariantList autoRows() const;
    QVariantList otherRows() const;
    std::int64_t selectedBytes() const;
    int selectedCount() const;
    QString selectedText() const;
    QString countText() const;
    bool canReview() const { return selectedCount() > 0; }
    bool canSelectAll() const { return !excluded_.empty(); }
    bool isReading() const;
    QString autoBody() const;

    // Ticks (true) or unticks one auto-tier row by its stored path.
    Q_INVOKABLE void setSelected(const QString& path, bool selected);
    Q_INVOKABLE void selectAll();
    // Opens the review sheet for the plan of the ticked rows (nothing without one).
    Q_INVOKABLE void review();
    Q_INVOKABLE void openDevCaches();

Q_SIGNALS:
    void appStateChanged();
    void changed();

private:
    std::vector<DevCacheRecord> currentSelection() const;
    void scanMayHaveChanged();

    QPointer<VelmoraAppState> state_;
    std::set<std::string> excluded_;
    std::string scanId_;
};

}  // namespace velmora
