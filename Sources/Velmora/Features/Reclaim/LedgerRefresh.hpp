// Keeps the shared ledger model fresh for the page that carries it: once the
// page is made, and again whenever the current scan id, the plan ids of the
// listed runs (the state's undo-log history), the index revision or the
// ledger's revision change. Each refresh reads the entries of those runs and
// the regrowth of the current scan (none when no listed scan matches it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class LedgerModel;
class VelmoraAppState;

class LedgerRefresh : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Refreshes started so far.
    Q_PROPERTY(int refreshes READ refreshes NOTIFY refreshesChanged)

public:
    struct Key {
        std::optional<std::string> scanId;
        std::vector<std::string> planIds;
        std::int64_t indexRevision = 0;
        int ledgerRevision = 0;
        bool operator==(const Key&) const = default;
    };

    explicit LedgerRefresh(QObject* parent = nullptr);
    LedgerRefresh(LedgerModel& ledger, QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    int refreshes() const { return refreshes_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void appStateChanged();
    void refreshesChanged();

private:
    void update();

    LedgerModel& ledger_;
    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    std::optional<Key> key_;
    bool complete_ = false;
    int refreshes_ = 0;
};

}  // namespace velmora
