// Brings a watch rule's source into view on the page that shows it: when the
// rules model holds a focus source (set by a rule's review), the source is
// cleared at once and, 150 ms later on the state's schedule, `scrollTo` asks
// the page to bring the view with the anchor "watch-rule-<source>" to its
// top. Each request waits on its own, so a second one during a wait scrolls
// once more, separately. The page places one and scrolls its list; it asks
// once when made and again whenever the focus source changes.
//
// Main thread only; the pending waits end with this object.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include "State/DelayedCall.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;
class WatchRulesModel;

class WatchRuleFocus : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)

public:
    static constexpr std::chrono::milliseconds wait{150};
    // "watch-rule-" and the source.
    static QString anchor(const std::string& source);

    explicit WatchRuleFocus(QObject* parent = nullptr);
    ~WatchRuleFocus() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    // With a focus source set: clears it and scrolls to its anchor after the wait.
    void scroll();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void appStateChanged();
    void scrollTo(const QString& anchor);

private:
    WatchRulesModel* rules() const;

    QPointer<VelmoraAppState> state_;
    QMetaObject::Connection connection_;
    // The waits by number; those that have run are dropped at the next request.
    std::map<int, std::unique_ptr<DelayedCall>> waits_;
    std::set<int> ended_;
    int next_ = 0;
    bool complete_ = false;
};

}  // namespace velmora
