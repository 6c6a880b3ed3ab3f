// The process's one toast center, its dismissal and its routes.
#include "Services/Watch/WatchToastCenter.hpp"

#include <QPointer>
#include <QQmlEngine>

namespace velmora {

// Keeps at most one toast and routes a click on it to the handler set for its kind. show(),
// close(), open() and the timed dismissal all change it through setCurrent(), which signals real
// changes only. An empty schedule is replaced by timers owned by this object, so construction
// always leaves a callable one.
WatchToastCenter::WatchToastCenter(DelayedCall::Schedule schedule, QObject* parent)
    : QObject(parent), schedule_(std::move(schedule)) {
    if (!schedule_) {
        schedule_ = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::timer(this, delay, std::move(call));
        };
    }
}

WatchToastCenter& WatchToastCenter::shared() {
    static WatchToastCenter* center = new WatchToastCenter({});  // lives as long as the process
    return *center;
}

WatchToastCenter* WatchToastCenter::create(QQmlEngine*, QJSEngine*) {
    auto* center = &shared();
    // Otherwise the QML engine could take ownership and delete the object that shared() keeps
    // returning.
    QQmlEngine::setObjectOwnership(center, QQmlEngine::CppOwnership);
    return center;
}

void WatchToastCenter::show(const WatchToast& toast, std::chrono::milliseconds duration) {
    setCurrent(toast);
    // A newer toast's timer replaces the older one's, so the older never hides it.
    const QPointer<WatchToastCenter> center(this);
    dismissal_ = schedule_(duration, [center] {
        if (center) center->setCurrent(std::nullopt);
    });
}

void WatchToastCenter::showNotice(const std::string& sentence) {
    WatchToast toast;
    toast.title = sentence;
    toast.route = WatchToast::Route::notice();
    show(toast, noticeDuration);
}

void WatchToastCenter::open() {
    if (!current_) return;
    // The route is copied because clearing the toast destroys the original. Clearing comes before
    // the handler, so a toast that the handler shows stays visible.
    const auto route = current_->route;
    // The pending dismissal runs out on its own.
    setCurrent(std::nullopt);
    switch (route.kind) {
        case WatchToast::Route::Kind::event:
            if (onOpen) onOpen(route.eventId);
            break;
        case WatchToast::Route::Kind::rule:
            if (onReviewRule) onReviewRule(route.source);
            break;
        case WatchToast::Route::Kind::scanResults:
            if (onOpenScanResults) onOpenScanResults();
            break;
        case WatchToast::Route::Kind::devCaches:
            if (onOpenDevCaches) onOpenDevCaches();
            break;
        case WatchToast::Route::Kind::notice:
            break;
    }
}

QString WatchToastCenter::title() const {
    return current_ ? QString::fromStdString(current_->title) : QString();
}

QString WatchToastCenter::body() const {
    return current_ ? QString::fromStdString(current_->body) : QString();
}

QString WatchToastCenter::helpText() const {
    return current_ ? QString::fromStdString(current_->helpText()) : QString();
}

void WatchToastCenter::setCurrent(std::optional<WatchToast> toast) {
    // Ids take part in the comparison, so a new toast with equal texts still signals. A dismissal
    // that fires after the toast was closed finds both sides empty and ends here.
    if (toast == current_) return;
    current_ = std::move(toast);
    ++generation_;
    Q_EMIT currentChanged();
}

}  // namespace velmora
