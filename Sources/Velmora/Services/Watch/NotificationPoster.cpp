// Posting the disk watch's notices and routing the answers.
#include "Services/Watch/NotificationPoster.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <QPointer>
#include <QUuid>

#include "Services/Watch/WatchToastCenter.hpp"

namespace velmora {

namespace {

using namespace std::chrono_literals;

// Turns each kind of notice into a request with a category, an identifier and user info, and
// passes it through one send step that logs it and then either shows a toast or hands it to the
// notification center. The center's reply supplies a service id, under which the user info is kept
// until the notice closes. An answer from the user comes back with that id, finds the user info
// again and is routed by it to one of the callbacks. Log mode is settled in the constructor and
// does not change afterwards; install connects the answers, so it has to run before they can
// arrive.
constexpr auto toastDuration = 8s;

// These keys go out with the buttons in actionsOf and are compared again in handle, so both must
// keep using the same constants.
const char* const rescan = "velmora.watch.rescan";
const char* const showResults = "velmora.scan.showResults";
const char* const reviewReclaim = "velmora.scan.reviewReclaim";
const char* const reviewRule = "velmora.watch.rule.review";

bool logForced() {
    const char* mode = std::getenv("VELMORA_NOTIFY");
    // Only the exact lowercase value counts: "LOG" or an empty value leaves the service in use.
    return mode != nullptr && std::strcmp(mode, "log") == 0;
}

std::optional<std::string> stringOf(const QVariantMap& info, const char* key) {
    const auto value = info.value(QString::fromUtf8(key));
    // A missing key yields an invalid QVariant, whose type is not QString either, so absent and
    // wrongly typed values both end as none.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

// A 64-bit integer, or any number converted to one; none otherwise.
std::optional<std::int64_t> eventIdOf(const QVariantMap& info) {
    const auto value = info.value(QStringLiteral("eventId"));
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            // The fraction is cut off toward zero: 12.7 becomes 12.
            return static_cast<std::int64_t>(value.toDouble());
        default:
            return std::nullopt;
    }
}

QVariantMap kindInfo(const char* kind) {
    return QVariantMap{{QStringLiteral("kind"), QString::fromUtf8(kind)}};
}

}  // namespace

NotificationPoster::NotificationPoster(std::shared_ptr<NotificationCenter> center, WatchToastCenter& toasts,
                                       std::function<void(const std::string&)> log,
                                       std::function<void(const std::string&)> failureLog, QObject* parent)
    : QObject(parent),
      center_(std::move(center)),
      toasts_(toasts),
      log_(std::move(log)),
      failureLog_(std::move(failureLog)) {
    logForced_ = logForced();
    // The null test must precede reachable(), since the center may be absent. Without a center and
    // without the variable, logMode_ and serverMissing_ are both true; with VELMORA_NOTIFY=log,
    // serverMissing_ stays false, because the log was chosen.
    logMode_ = logForced_ || center_ == nullptr || !center_->reachable();
    serverMissing_ = logMode_ && !logForced_;
    // Calling an empty std::function throws, so empty logs are replaced here and the later calls
    // need no check.
    if (!log_) log_ = [](const std::string&) {};
    if (!failureLog_) failureLog_ = [](const std::string&) {};
}

std::vector<std::pair<std::string, std::string>> NotificationPoster::actionsOf(const std::string& category) {
    if (category == "velmora.watch.event") return {{rescan, "Rescan"}};
    if (category == "velmora.scan.complete")
        return {{showResults, "Show results"}, {reviewReclaim, "Review & reclaim"}};
    if (category == "velmora.scan.complete.plain") return {{showResults, "Show results"}};
    if (category == "velmora.watch.rule" || category == "velmora.watch.weekly")
        return {{reviewRule, "Review & reclaim"}};
    // The ".plain" rule and weekly categories end here: their notices carry no button and can only
    // be clicked.
    return {};
}

void NotificationPoster::setAuthorization(Authorization value) {
    if (value == authorization_) return;
    authorization_ = value;
    Q_EMIT authorizationChanged();
}

QString NotificationPoster::authorizationName() const {
    switch (authorization_) {
        case Authorization::unknown:
            return QStringLiteral("unknown");
        case Authorization::notDetermined:
            return QStringLiteral("notDetermined");
        case Authorization::denied:
            return QStringLiteral("denied");
        case Authorization::authorized:
            return QStringLiteral("authorized");
        case Authorization::logOnly:
            return QStringLiteral("logOnly");
    }
    return {};
}

void NotificationPoster::setServerMissing(bool missing) {
    if (missing == serverMissing_) return;
    serverMissing_ = missing;
    Q_EMIT serverMissingChanged();
}

void NotificationPoster::install() {
    // In log mode the center may be null and must not be touched. The flag keeps a second call
    // from connecting again, which would run every answer twice.
    if (!logMode_ && !installed_) {
        installed_ = true;
        connect(center_.get(), &NotificationCenter::actionInvoked, this, &NotificationPoster::answered);
        connect(center_.get(), &NotificationCenter::closed, this, &NotificationPoster::closedOnServer);
    }
    refreshAuthorization();
}

void NotificationPoster::refreshAuthorization(std::function<void()> then) {
    // No service is asked in log mode, so `then` runs before this call returns; otherwise it waits
    // for the service's reply.
    if (logMode_) {
        setAuthorization(Authorization::logOnly);
        if (then) then();
        return;
    }
    // A service that answers shows our notices; one that does not is unknown.
    center_->askServer(this, [this, then = std::move(then)](bool answered) {
        setAuthorization(answered ? Authorization::authorized : Authorization::unknown);
        setServerMissing(!answered);
        // Runs last, so that it sees both the permission and serverMissing_ already updated.
        if (then) then();
    });
}

void NotificationPoster::post(const NotificationText& text, std::optional<std::int64_t> eventId,
                              bool forceLog, Undelivered undelivered) {
    Request request{"Velmora watch notification: ",
                    "Velmora watch: notification failed: ",
                    "velmora.watch.event",
                    {},
                    {},
                    WatchToast::Route::event(eventId)};
    if (eventId) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        // Event 42 posted at second 1000 becomes "velmora.watch.event.42.1000". The same event
        // posted in a later second gets another identifier and thus a notice of its own instead of
        // replacing the first.
        request.identifier =
            "velmora.watch.event." + std::to_string(*eventId) + "." + std::to_string(seconds.count());
        request.userInfo.insert(QStringLiteral("eventId"), QVariant::fromValue<qlonglong>(*eventId));
    } else {
        // A random identifier matches no earlier one, so a notice without an event never replaces
        // another. Its user info stays empty, and a click reaches onOpenEvent with no id.
        request.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    }
    send(text, request, forceLog, " (event " + (eventId ? std::to_string(*eventId) : std::string("-")) + ")",
         std::move(undelivered));
}

void NotificationPoster::postScanComplete(const NotificationText& text, bool canReclaim) {
    // Both categories share one identifier, so a newer scan's notice replaces the older one
    // whether or not something can be reclaimed.
    send(text,
         Request{"Velmora scan notification: ", "Velmora: scan notification failed: ",
                 canReclaim ? "velmora.scan.complete" : "velmora.scan.complete.plain",
                 "velmora.scan.complete", kindInfo("scan"), WatchToast::Route::scanResults()},
         false);
}

void NotificationPoster::postRule(const NotificationText& text, const std::string& source, bool planReady,
                                  Undelivered undelivered) {
    // Without a plan the kind is "weekly" and no source is stored, which makes handle send a click
    // to Dev Caches. The identifier is the same as with a plan, so either form replaces the other
    // for that source.
    if (!planReady) {
        send(text,
             Request{"Velmora watch rule notification: ", "Velmora watch: rule notification failed: ",
                     "velmora.watch.rule.plain", "velmora.watch.rule." + source, kindInfo("weekly"),
                     WatchToast::Route::devCaches()},
             false, {}, std::move(undelivered));
        return;
    }
    auto info = kindInfo("rule");
    info.insert(QStringLiteral("source"), QString::fromStdString(source));
    send(text,
         Request{"Velmora watch rule notification: ", "Velmora watch: rule notification failed: ",
                 "velmora.watch.rule", "velmora.watch.rule." + source, info, WatchToast::Route::rule(source)},
         false, {}, std::move(undelivered));
}

void NotificationPoster::postRuleBatch(const NotificationText& text, Undelivered undelivered) {
    // The kind "weekly" without a source serves here for its routing alone: a click opens Dev
    // Caches.
    send(text,
         Request{"Velmora watch rules notification: ", "Velmora watch: rules notification failed: ",
                 "velmora.watch.weekly.plain", "velmora.watch.rule.batch", kindInfo("weekly"),
                 WatchToast::Route::devCaches()},
         false, {}, std::move(undelivered));
}

void NotificationPoster::postWeekly(const NotificationText& text,
                                    const std::optional<std::string>& overSource) {
    auto info = kindInfo("weekly");
    // The source is what the "Review & reclaim" button needs in handle. A click on the notice
    // itself still opens Dev Caches, as its kind remains "weekly".
    if (overSource) info.insert(QStringLiteral("source"), QString::fromStdString(*overSource));
    send(text,
         Request{"Velmora weekly notification: ", "Velmora watch: weekly notification failed: ",
                 overSource ? "velmora.watch.weekly" : "velmora.watch.weekly.plain", "velmora.watch.weekly",
                 info, overSource ? WatchToast::Route::rule(*overSource) : WatchToast::Route::devCaches()},
         false);
}

void NotificationPoster::showToast(const NotificationText& text, const WatchToast::Route& route) {
    WatchToast shown;
    shown.title = text.title;
    shown.body = text.body;
    shown.route = route;
    toasts_.show(shown, toastDuration);
}

void NotificationPoster::send(const NotificationText& text, const Request& request, bool toast,
                              const std::string& logSuffix, Undelivered undelivered) {
    // Written before the paths part, so the line appears for toasts, for delivered notices and for
    // those the service refuses later.
    log_(request.logPrefix + text.title + " / " + text.body + logSuffix);
    // Returns before center_ is used, which may be null in log mode. `undelivered` is not called
    // here: a toast shown by choice does not count as a failed delivery.
    if (logMode_ || toast) {
        showToast(text, request.route);
        return;
    }
    NotificationCenter::Notice notice{text.title, text.body, actionsOf(request.category), 0};
    // The first post of an identifier keeps replacesId at 0, which replaces nothing. If the
    // service gave id 7 to "velmora.scan.complete", the next scan's notice is sent with replacesId
    // 7.
    if (const auto earlier = latest_.find(request.identifier); earlier != latest_.end())
        notice.replacesId = earlier->second;
    // Text and request are captured by copy, because the reply can arrive after the caller's
    // references are gone.
    center_->notify(notice, this,
                    [this, text, request, undelivered = std::move(undelivered)](
                        std::optional<std::uint32_t> id, const std::string& error) {
                        if (!id) return notShown(text, request, error, undelivered);
                        setServerMissing(false);
                        // Answers are recognised only from this point on. A replacement that keeps
                        // its id overwrites the old user info, so the answer follows the newer
                        // notice.
                        shown_[*id] = {request.identifier, request.userInfo};
                        latest_[request.identifier] = *id;
                    });
}

void NotificationPoster::notShown(const NotificationText& text, const Request& request,
                                  const std::string& error, const Undelivered& undelivered) {
    // A service the bus cannot start, or one that has quit: the notice shows
    // in the window instead, its caller counts it as not given, and the
    // permission is read again for the settings.
    failureLog_(request.failurePrefix + error);
    // Set at once, without waiting for the refresh below, whose reply may clear it again if the
    // service answers after all.
    setServerMissing(true);
    showToast(text, request.route);
    if (undelivered) undelivered();
    refreshAuthorization();
}

void NotificationPoster::answered(std::uint32_t id, const QString& key) {
    // The bus tells every listener about every application's notices.
    const auto found = shown_.find(id);
    if (found == shown_.end()) return;
    // The entry stays after an answer; only the closed signal removes it.
    respond(key.toStdString(), found->second.second);
}

void NotificationPoster::closedOnServer(std::uint32_t id) {
    const auto found = shown_.find(id);
    if (found == shown_.end()) return;
    const auto latest = latest_.find(found->second.first);
    // The identifier may already belong to a newer notice: if 7 was followed by 9, closing 7 must
    // leave 9 in place, or the next post would not replace it.
    if (latest != latest_.end() && latest->second == id) latest_.erase(latest);
    shown_.erase(found);
}

std::vector<std::uint32_t> NotificationPoster::shownIds() const {
    std::vector<std::uint32_t> ids;
    // The map is sorted by key, so the ids come out ascending.
    for (const auto& entry : shown_) ids.push_back(entry.first);
    return ids;
}

void NotificationPoster::respond(const std::string& action, const QVariantMap& userInfo) const {
    const auto kind = stringOf(userInfo, "kind");
    // An absent kind compares unequal to "scan", so user info without one is treated as an
    // event's.
    handle(action, eventIdOf(userInfo), kind == "scan", kind, stringOf(userInfo, "source"));
}

void NotificationPoster::handle(const std::string& action, std::optional<std::int64_t> eventId, bool isScan,
                                const std::optional<std::string>& kind,
                                const std::optional<std::string>& source) const {
    // A click on the notice itself arrives as the default action, a button as its own key; each
    // branch below tells the two apart.
    const bool clicked = action == NotificationCenter::defaultAction;
    // Settled before the scan and event branches, and it returns even when nothing matched, so a
    // rule's or weekly notice never reaches onOpenEvent.
    if (kind == "rule" || kind == "weekly") {
        // The button needs a source to open. Pressed without one, it matches none of the three
        // branches and does nothing.
        if (action == reviewRule && source) {
            if (onReviewRule) onReviewRule(*source);
        } else if (clicked && kind == "rule" && source) {
            if (onReviewRule) onReviewRule(*source);
        } else if (clicked) {
            if (onOpenDevCaches) onOpenDevCaches();
        }
        return;
    }
    // Every kind other than "rule", "weekly" and "scan" lands here, including none at all, which
    // is how event notices arrive.
    if (!isScan) {
        if (action == rescan) {
            // The id may be none, and the callback has to accept that. Like the others, a callback
            // that was not set drops the answer silently.
            if (onRescan) onRescan(eventId);
        } else if (clicked) {
            if (onOpenEvent) onOpenEvent(eventId);
        }
        return;
    }
    if (action == reviewReclaim) {
        // Takes no source, unlike onReviewRule: a finished scan's review concerns the whole state,
        // not one rule.
        if (onReviewReclaim) onReviewReclaim();
    } else if (action == showResults || clicked) {
        if (onShowScanResults) onShowScanResults();
    }
}

}  // namespace velmora
