// The What's New card's pages and their clock: each page runs 4.5 s and then
// turns to the next by itself; the last one fills and waits. Pointing at the
// illustration or opening the full notes pauses the page and the time run
// carries over; a page whose time ran out while paused turns as the pause
// ends (the last one stays full). Under reduce motion or with a pin the clock
// never starts and pages turn only on request, but a page end already due
// still turns the page once. A turn that changes direction sets `direction`
// at once and the page on the next turn of the event loop, so the new page
// slides the new way. Time is read from a wall clock in seconds; a page's end
// is one delayed call, so nothing polls.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "State/DelayedCall.hpp"
#include "State/PageClock.hpp"

namespace velmora {

class WhatsNewCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The number of pages, at least 1.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    // +1 when the latest turn went forward, -1 when it went back.
    Q_PROPERTY(int direction READ direction NOTIFY changed)
    Q_PROPERTY(bool isLast READ isLast NOTIFY changed)
    Q_PROPERTY(bool hoveringStage READ hoveringStage WRITE setHoveringStage NOTIFY changed)
    Q_PROPERTY(bool showNotes READ showNotes WRITE setShowNotes NOTIFY changed)
    // The system's setting or the illustrations' forced one.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    // No pin, motion not reduced and the clock running: the segments follow the clock.
    Q_PROPERTY(bool ticking READ ticking NOTIFY changed)
    Q_PROPERTY(double banked READ banked NOTIFY changed)

public:
    static constexpr double pageLength = 4.5;

    // On the application's timers and wall clock.
    explicit WhatsNewCardState(QObject* parent = nullptr);
    WhatsNewCardState(DelayedCall::Schedule schedule, PageClock::Now now, QObject* parent = nullptr);

    int count() const { return count_; }
    void setCount(int count);
    int page() const { return page_; }
    int direction() const { return direction_; }
    bool isLast() const { return page_ >= count_ - 1; }
    bool hoveringStage() const { return hoveringStage_; }
    void setHoveringStage(bool on);
    bool showNotes() const { return showNotes_; }
    void setShowNotes(bool on);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    bool pinned() const { return pinned_; }
    bool ticking() const { return !pinned_ && !reduceMotion_ && clock_.running(); }
    double banked() const { return clock_.banked(); }
    const PageClock& clock() const { return clock_; }

    // A fixed page and page time in place of the running clock: the progress
    // stands still and the clock never starts.
    Q_INVOKABLE void pin(int page, double elapsed);
    // The card came on screen: the clock starts unless something holds it.
    Q_INVOKABLE void start();
    // Turns to a page (the current one starts again); outside the pages, nothing.
    Q_INVOKABLE void go(int index);
    // Turns by a number of pages when that stays inside them.
    Q_INVOKABLE void step(int delta);
    // The current segment's fill at a moment, 0 to 1.
    Q_INVOKABLE double progress(double at) const;

    // The pages of notes as the controller hands them ("title", "highlights"
    // with "plain" and "art"): one per highlight, or without any, one made of
    // the title (its drawing chosen from its words). Each is "plain" and "art".
    Q_INVOKABLE QVariantList pagesOf(const QVariantMap& notes) const;

Q_SIGNALS:
    void changed();

private:
    bool held() const { return pinned_ || reduceMotion_; }
    bool paused() const { return hoveringStage_ || showNotes_; }
    void pauseChanged();
    void turnTo(int index);
    void restartClock();
    void pageEnded();

    DelayedCall::Schedule schedule_;
    PageClock clock_;
    std::unique_ptr<DelayedCall> deferredTurn_;
    int count_ = 1;
    int page_ = 0;
    int direction_ = 1;
    bool hoveringStage_ = false;
    bool showNotes_ = false;
    bool reduceMotion_ = false;
    bool pinned_ = false;
    double pinElapsed_ = 0;
};

}  // namespace velmora
