// The toast overlay's world.
#include "ToastWorld.hpp"

#include <chrono>

#include "../DelayedCallClock.hpp"
#include "Services/Watch/WatchToastCenter.hpp"

namespace velmora::test {

namespace {

// The last line catches every name without a branch, "event" and unknown ones alike. The rule and
// the event id here are fixed samples.
WatchToast::Route routeNamed(const QString& name) {
    if (name == QStringLiteral("rule")) return WatchToast::Route::rule("npm");
    if (name == QStringLiteral("scanResults")) return WatchToast::Route::scanResults();
    if (name == QStringLiteral("devCaches")) return WatchToast::Route::devCaches();
    if (name == QStringLiteral("notice")) return WatchToast::Route::notice();
    return WatchToast::Route::event(7);
}

}  // namespace

// Members are built in the order the header declares them, so clock_ exists before center_ takes
// its schedule.
ToastWorld::ToastWorld(QObject* parent)
    : QObject(parent),
      clock_(std::make_unique<TestClock>()),
      center_(new WatchToastCenter(clock_->schedule(), this)) {
    // The handlers drop the event id or rule they are given and record just the route's name. The
    // notice route gets no handler here.
    center_->onOpen = [this](std::optional<std::int64_t>) { record(QStringLiteral("event")); };
    center_->onReviewRule = [this](const std::string&) { record(QStringLiteral("rule")); };
    center_->onOpenScanResults = [this] { record(QStringLiteral("scanResults")); };
    center_->onOpenDevCaches = [this] { record(QStringLiteral("devCaches")); };
}

// Defaulted here because deleting clock_ needs the full TestClock, which the header only declares.
ToastWorld::~ToastWorld() = default;

void ToastWorld::show(const QString& title, const QString& body, const QString& route, int seconds) {
    WatchToast toast;
    toast.title = title.toStdString();
    toast.body = body.toStdString();
    toast.route = routeNamed(route);
    center_->show(toast, std::chrono::seconds{seconds});
}

void ToastWorld::record(const QString& route) {
    opened_.append(route);
    Q_EMIT openedChanged();
}

}  // namespace velmora::test
