// The in-app stand-in for a notification when no notification service
// answers: the one visible toast, hidden after the time it was shown for,
// and the four routes of a click, set by the watch's start. One object for
// the process (shared()); the main window's overlay reads it as the QML
// singleton WatchToasts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "Services/Watch/WatchToast.hpp"
#include "State/DelayedCall.hpp"

class QJSEngine;
class QQmlEngine;

namespace velmora {

class WatchToastCenter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WatchToasts)
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(QString body READ body NOTIFY currentChanged)
    Q_PROPERTY(QString helpText READ helpText NOTIFY currentChanged)
    // Grows by one with every change of the visible toast (also to an equal text).
    Q_PROPERTY(int generation READ generation NOTIFY currentChanged)

public:
    // The dismissal runs on `schedule` (a timer of this object when empty).
    // No default constructor: QML must take the shared center from create().
    explicit WatchToastCenter(DelayedCall::Schedule schedule, QObject* parent = nullptr);
    static WatchToastCenter& shared();
    // The QML singleton is the shared center.
    static WatchToastCenter* create(QQmlEngine*, QJSEngine*);

    // Shows the toast at once in place of any other; it hides itself after `duration`.
    void show(const WatchToast& toast, std::chrono::milliseconds duration);
    // A sentence of the application's own (no route), shown as long as a notice.
    static constexpr std::chrono::seconds noticeDuration{8};
    void showNotice(const std::string& sentence);
    // Follows the visible toast's route and hides it; nothing without one.
    Q_INVOKABLE void open();
    // The close button: hides the toast at once.
    Q_INVOKABLE void close() { setCurrent(std::nullopt); }

    const std::optional<WatchToast>& current() const { return current_; }
    bool visible() const { return current_.has_value(); }
    QString title() const;
    QString body() const;
    QString helpText() const;
    int generation() const { return generation_; }

    std::function<void(std::optional<std::int64_t>)> onOpen;
    std::function<void(const std::string&)> onReviewRule;
    std::function<void()> onOpenDevCaches;
    std::function<void()> onOpenScanResults;

Q_SIGNALS:
    void currentChanged();

private:
    void setCurrent(std::optional<WatchToast> toast);

    DelayedCall::Schedule schedule_;
    std::optional<WatchToast> current_;
    std::unique_ptr<DelayedCall> dismissal_;
    int generation_ = 0;
};

}  // namespace velmora
