// What's New's world for the views.
#include "WhatsNewWorld.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>
#include "../DelayedCallClock.hpp"
#include "Features/WhatsNew/WhatsNewCardState.hpp"
#include "Features/WhatsNew/WhatsNewController.hpp"

#include "Platform/UserDefaults.hpp"

namespace velmora::test {

namespace {

std::filesystem::path defaultsFile(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdString()) / "defaults.json";
}

}  // namespace

// The pager gets its timers from clock_ and its wall time from now_, both of which at() moves.
WhatsNewWorld::WhatsNewWorld(QObject* parent)
    : QObject(parent),
      clock_(std::make_unique<TestClock>()),
      pager_(std::make_unique<WhatsNewCardState>(clock_->schedule(), [this] { return now_; })) {}

// The pager goes before the clock that schedules its calls.
WhatsNewWorld::~WhatsNewWorld() {
    pager_.reset();
    clock_.reset();
}

QObject* WhatsNewWorld::pager() const {
    return pager_.get();
}

QObject* WhatsNewWorld::controllerObject() const {
    return controller_.get();
}

// Read from the file on each call; a missing value or one that is not a string gives an empty
// text.
QString WhatsNewWorld::lastSeen() const {
    const auto value = UserDefaults(defaultsFile(dir_)).object(WhatsNewController::lastSeenKey);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

// Moves the wall time and the zero point but not the timers, so it belongs before the first at().
void WhatsNewWorld::setStart(double seconds) {
    start_ = seconds;
    now_ = seconds;
}

void WhatsNewWorld::at(double seconds) {
    now_ = seconds;
    // Timers count milliseconds from start_: with a start of 100, at(102.5) gives 2500, and timers
    // standing at 1000 advance by 1500. now_ is already set, so calls that run here see the new
    // time.
    const auto target = std::chrono::milliseconds(std::llround((seconds - start_) * 1000));
    clock_->advance(target - clock_->now());
}

void WhatsNewWorld::start(const QString& version, const QString& notes, const QString& lastSeen,
                          bool forced) {
    const UserDefaults defaults(defaultsFile(dir_));
    if (lastSeen.isEmpty()) {
        defaults.remove(WhatsNewController::lastSeenKey);
    } else {
        defaults.set(WhatsNewController::lastSeenKey, lastSeen.toStdString());
    }
    // Answers for the force variable alone, so the real environment has no say.
    const auto environment = [forced](std::string_view name) -> std::optional<std::string> {
        if (forced && name == WhatsNewController::forceVariable) return std::string("1");
        return std::nullopt;
    };
    const std::optional<std::string> text =
        notes.isEmpty() ? std::nullopt : std::optional<std::string>(notes.toStdString());
    auto next = std::make_unique<WhatsNewController>(defaults, version.toStdString(), text, environment);
    // Passed on as controllerChanged, so that bindings also read lastSeen again when the card is
    // shown or closed.
    connect(next.get(), &WhatsNewController::isPresentedChanged, this, &WhatsNewWorld::controllerChanged);
    // Released to deleteLater, since resetting the pointer would delete the old controller at
    // once, perhaps during one of its own signals.
    if (controller_) controller_.release()->deleteLater();
    controller_ = std::move(next);
    Q_EMIT controllerChanged();
}

}  // namespace velmora::test
