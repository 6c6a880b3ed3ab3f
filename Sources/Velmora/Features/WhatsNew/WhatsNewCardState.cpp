// The What's New card's pages and their clock.
#include "Features/WhatsNew/WhatsNewCardState.hpp"

#include <algorithm>
#include <chrono>

#include "Design/Theme/Motion.hpp"
#include "Update/ReleaseHighlight.hpp"

namespace velmora {

// Passing an empty schedule makes the main constructor below build one from timers parented to
// this object; only the time source is chosen here.
WhatsNewCardState::WhatsNewCardState(QObject* parent)
    : WhatsNewCardState(
          {}, [] { return Motion::wallClock(); }, parent) {}

// The clock is built from the member schedule_, not from the parameter, which may be empty or
// already moved from. This relies on schedule_ being declared before clock_ in the class, because
// members are initialized in declaration order.
WhatsNewCardState::WhatsNewCardState(DelayedCall::Schedule schedule, PageClock::Now now, QObject* parent)
    : QObject(parent),
      schedule_(schedule ? std::move(schedule)
                         : DelayedCall::Schedule(
                               [this](std::chrono::milliseconds delay, std::function<void()> call) {
                                   return DelayedCall::timer(this, delay, std::move(call));
                               })),
      clock_(pageLength, schedule_, std::move(now)) {
    clock_.setOnEnd([this] { pageEnded(); });
}

void WhatsNewCardState::setCount(int count) {
    count = std::max(1, count);
    if (count_ == count) return;
    count_ = count;
    // Shrinking the count pulls the page back inside it: on page 4 of 5, a new count of 3 leaves
    // page 2, the last one.
    page_ = std::min(page_, count_ - 1);
    Q_EMIT changed();
}

void WhatsNewCardState::setHoveringStage(bool on) {
    if (hoveringStage_ == on) return;
    // Pointing and open notes are two reasons for one pause, so the clock hears only of the first
    // to begin and the last to end. Leaving the stage while the notes are open keeps paused() true
    // and does not resume the page.
    const bool was = paused();
    hoveringStage_ = on;
    if (paused() != was) pauseChanged();
    Q_EMIT changed();
}

void WhatsNewCardState::setShowNotes(bool on) {
    if (showNotes_ == on) return;
    const bool was = paused();
    showNotes_ = on;
    if (paused() != was) pauseChanged();
    Q_EMIT changed();
}

void WhatsNewCardState::setReduceMotion(bool on) {
    if (reduceMotion_ == on) return;
    // Only the start, the pauses and the turns look at the setting: a page
    // end already due still turns the page.
    reduceMotion_ = on;
    Q_EMIT changed();
}

void WhatsNewCardState::pin(int page, double elapsed) {
    pinned_ = true;
    pinElapsed_ = elapsed;
    // A turn still waiting for the event loop would otherwise run later and move the card off the
    // pinned page.
    deferredTurn_.reset();
    clock_.reset();
    page_ = std::clamp(page, 0, count_ - 1);
    Q_EMIT changed();
}

void WhatsNewCardState::start() {
    if (held() || paused()) return;
    // Only a page that has not yet run is started, so a repeated call neither restarts a running
    // page nor disturbs banked time.
    if (!clock_.running() && clock_.banked() == 0) {
        clock_.resume();
        Q_EMIT changed();
    }
}

void WhatsNewCardState::pauseChanged() {
    if (held()) return;
    if (paused()) {
        clock_.pause();
        return;
    }
    if (clock_.running()) return;
    // Time left means the same page goes on: with 3.0 s banked, 1.5 s remain. With the full 4.5 s
    // banked the page has already ended, so the card turns now.
    if (clock_.banked() < pageLength) {
        clock_.resume();
    } else if (!isLast()) {
        go(page_ + 1);
    }
}

void WhatsNewCardState::go(int index) {
    if (index < 0 || index >= count_) return;
    if (index == page_) {
        deferredTurn_.reset();
        restartClock();
        Q_EMIT changed();
        return;
    }
    const int newDirection = page_ < index ? 1 : -1;
    if (newDirection == direction_) {
        deferredTurn_.reset();
        turnTo(index);
        return;
    }
    // Going from page 2 to page 1 after a forward turn announces direction -1 while page_ is still
    // 2; turnTo(1) follows from the event loop. A second go(1) before then finds the direction
    // already set, drops the waiting turn and turns at once.
    direction_ = newDirection;
    Q_EMIT changed();
    // The page changes once the new direction is in place.
    deferredTurn_ = schedule_(std::chrono::milliseconds(0), [this, index] { turnTo(index); });
}

void WhatsNewCardState::step(int delta) {
    const int target = page_ + delta;
    if (target >= 0 && target < count_) go(target);
}

void WhatsNewCardState::turnTo(int index) {
    // A deferred turn checked its index when it was requested, and setCount() may have lowered the
    // count since, so the index is clamped again.
    page_ = std::clamp(index, 0, count_ - 1);
    restartClock();
    Q_EMIT changed();
}

void WhatsNewCardState::restartClock() {
    if (held() || paused()) {
        clock_.reset();
    } else {
        clock_.restart();
    }
}

void WhatsNewCardState::pageEnded() {
    if (isLast()) {
        clock_.hold();
        Q_EMIT changed();
    } else {
        go(page_ + 1);
    }
}

// The pin is tested before reduce motion, so a pinned page keeps its own fill even then: 2.25 s
// pinned gives 0.5, and 9 s is cut to 1.
double WhatsNewCardState::progress(double at) const {
    if (pinned_) return std::clamp(pinElapsed_ / pageLength, 0.0, 1.0);
    if (reduceMotion_) return 1;
    return clock_.played(at) / pageLength;
}

QVariantList WhatsNewCardState::pagesOf(const QVariantMap& notes) const {
    QVariantList pages;
    for (const QVariant& item : notes.value(QStringLiteral("highlights")).toList()) {
        const QVariantMap highlight = item.toMap();
        pages.append(
            QVariantMap{{QStringLiteral("plain"), highlight.value(QStringLiteral("plain")).toString()},
                        {QStringLiteral("art"), highlight.value(QStringLiteral("art")).toString()}});
    }
    if (!pages.isEmpty()) return pages;
    // Wrapping the title in a highlight derives its plain text and drawing by the highlight's own
    // rules, and the list is never empty, even for an empty map.
    const ReleaseHighlight title{notes.value(QStringLiteral("title")).toString().toStdString(), std::nullopt};
    const auto art = ReleaseArts::rawValue(title.art());
    pages.append(QVariantMap{
        {QStringLiteral("plain"), QString::fromStdString(title.plain())},
        {QStringLiteral("art"), QString::fromUtf8(art.data(), static_cast<qsizetype>(art.size()))}});
    return pages;
}

}  // namespace velmora
