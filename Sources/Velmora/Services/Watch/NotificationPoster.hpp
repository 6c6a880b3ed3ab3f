// The disk watch's channel to the user outside the window: growth and
// low-space events, finished scans, watch-rule notices, their batch and the
// weekly summary, posted as desktop notifications with their buttons, and
// the user's answer routed to one of six callbacks. Without a notification
// service (or with VELMORA_NOTIFY=log) every notice becomes an 8-second toast
// of the main window instead; so does a notice the service fails to show (a
// service the bus cannot start, one that has quit), whose caller is told so
// that the notice counts as not given. Every notice is also one log line, and
// a post the service refuses one more, on a log of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "DiskWatch/NotificationText.hpp"
#include "Platform/NotificationCenter.hpp"
#include "Services/Watch/WatchToast.hpp"

namespace velmora {

class WatchToastCenter;

class NotificationPoster : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString authorization READ authorizationName NOTIFY authorizationChanged)
    Q_PROPERTY(bool serverMissing READ serverMissing NOTIFY serverMissingChanged)

public:
    enum class Authorization { unknown, notDetermined, denied, authorized, logOnly };
    // Runs when a notice did not reach the notification service and was
    // shown as a toast instead.
    using Undelivered = std::function<void()>;

    // No center, one that cannot be reached, or VELMORA_NOTIFY=log: log mode.
    // `log` takes the line of each notice, `failureLog` the line of a post
    // the service refused; each one line of text.
    NotificationPoster(std::shared_ptr<NotificationCenter> center, WatchToastCenter& toasts,
                       std::function<void(const std::string&)> log,
                       std::function<void(const std::string&)> failureLog, QObject* parent = nullptr);

    bool logMode() const { return logMode_; }
    Authorization authorization() const { return authorization_; }
    void setAuthorization(Authorization value);
    QString authorizationName() const;
    // No notification service answers: none could be reached at the start,
    // the last ask went unanswered or the last notice failed (never with
    // VELMORA_NOTIFY=log).
    bool serverMissing() const { return serverMissing_; }

    // Follows the user's answers and reads the permission; once, at the watch's start.
    void install();
    // Reads the permission again; `then` runs once it is known.
    void refreshAuthorization(std::function<void()> then = {});

    // Where the user's answer to a notice goes (set once by the watch's start).
    std::function<void(std::optional<std::int64_t>)> onOpenEvent;
    std::function<void(std::optional<std::int64_t>)> onRescan;
    std::function<void()> onShowScanResults;
    std::function<void()> onReviewReclaim;
    std::function<void(const std::string&)> onReviewRule;
    std::function<void()> onOpenDevCaches;

    // A growth or low-space event's notice; `forceLog` shows the toast even with a service.
    void post(const NotificationText& text, std::optional<std::int64_t> eventId, bool forceLog,
              Undelivered undelivered = {});
    // A finished scan's notice, with "Review & reclaim" when something can go.
    void postScanComplete(const NotificationText& text, bool canReclaim);
    // One watch rule's notice, with "Review & reclaim" only when the rule has
    // a plan to open (a source whose rows all need confirmation has none: its
    // notice opens Dev Caches).
    void postRule(const NotificationText& text, const std::string& source, bool planReady = true,
                  Undelivered undelivered = {});
    // One notice standing for several rule notices.
    void postRuleBatch(const NotificationText& text, Undelivered undelivered = {});
    // The weekly summary, naming a source over its limit when there is one.
    void postWeekly(const NotificationText& text, const std::optional<std::string>& overSource);

    // The user's answer to a notice carrying `userInfo` ("kind", "eventId", "source").
    void respond(const std::string& action, const QVariantMap& userInfo) const;
    // Where an answer goes: `action` is the button's key or NotificationCenter::defaultAction.
    void handle(const std::string& action, std::optional<std::int64_t> eventId, bool isScan,
                const std::optional<std::string>& kind, const std::optional<std::string>& source) const;

    // The service's ids of our notices still shown, in order.
    std::vector<std::uint32_t> shownIds() const;

    // The notice kinds: their buttons, by category.
    static std::vector<std::pair<std::string, std::string>> actionsOf(const std::string& category);

Q_SIGNALS:
    void authorizationChanged();
    void serverMissingChanged();

private:
    struct Request {
        const char* logPrefix;
        const char* failurePrefix;
        std::string category;
        std::string identifier;
        QVariantMap userInfo;
        WatchToast::Route route;
    };
    void send(const NotificationText& text, const Request& request, bool toast,
              const std::string& logSuffix = {}, Undelivered undelivered = {});
    void showToast(const NotificationText& text, const WatchToast::Route& route);
    void notShown(const NotificationText& text, const Request& request, const std::string& error,
                  const Undelivered& undelivered);
    void setServerMissing(bool missing);
    void answered(std::uint32_t id, const QString& key);
    void closedOnServer(std::uint32_t id);

    std::shared_ptr<NotificationCenter> center_;
    WatchToastCenter& toasts_;
    std::function<void(const std::string&)> log_;
    std::function<void(const std::string&)> failureLog_;
    bool logMode_ = true;
    bool logForced_ = false;
    bool serverMissing_ = false;
    bool installed_ = false;
    Authorization authorization_ = Authorization::unknown;
    // The service's ids of our notices with their user info, and the newest
    // service id of each request identifier (a later post replaces it).
    std::map<std::uint32_t, std::pair<std::string, QVariantMap>> shown_;
    std::map<std::string, std::uint32_t> latest_;
};

}  // namespace velmora
