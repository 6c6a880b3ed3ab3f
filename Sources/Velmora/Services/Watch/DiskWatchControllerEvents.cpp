// The disk watch's events: attributing and explaining new growth, posting the
// due notices with the largest folder, the stored forecast, local snapshots
// and pruning old watch history.
#include <algorithm>
#include <exception>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "ChangeJournal/FileEventHistory.hpp"
#include "DiskWatch/BoundedSizer.hpp"
#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/NotificationText.hpp"
#include "DiskWatch/PendingGrowthAttributor.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "Investigation/GrowthIndexExplainer.hpp"
#include "Investigation/GrowthSubject.hpp"
#include "Model/DateText.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/UnusedProcessRunning.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/DiskWatchScans.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// How far back the forecast of a low-space notice looks.
constexpr std::chrono::seconds forecastWindow{1'209'600};
// The attributor reads its clock every this many entries while sizing.
constexpr int sizerCheckInterval = 256;

// Splits at every line break Unicode knows (LF, VT, FF, CR, NEL, LS, PS);
// empty lines are dropped.
std::vector<std::string_view> nonEmptyLines(std::string_view text) {
    // The views point into the caller's text, so that text must outlive the returned list.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    // Closes the line that ends at end and steps over a break of width bytes. In "a\r\nb" the CR
    // at 1 cuts "a" and moves the start to 2; the LF at 2 then has nothing before it and adds no
    // line, so CRLF acts as one break.
    const auto cut = [&](std::size_t end, std::size_t width) {
        if (end > start) lines.push_back(text.substr(start, end - start));
        at = end + width;
        start = at;
    };
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            cut(at, 1);
        } else if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x85) {
            // In UTF-8 NEL takes two bytes, LS and PS three. The whole sequence is skipped, or its
            // tail would begin the next line. The length tests come first so that a sequence cut
            // short by the end of the text is not read past it.
            cut(at, 2);
        } else if (c == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[at + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[at + 2]) == 0xA9)) {
            cut(at, 3);
        } else {
            // Single byte steps cannot cut inside a character: the first byte of a break never
            // occurs as a continuation byte in UTF-8.
            ++at;
        }
    }
    // The last line may have no break after it.
    cut(text.size(), 0);
    return lines;
}

}  // namespace

// Control runs through callbacks: attributions one by one, then the forecast if it is needed, then
// the notices one by one. The deliveries are copied into the first callback because it can run
// after this call has returned and the caller's evaluation is gone.
void DiskWatchController::handle(const WatchEvaluation& evaluation, Done done) {
    std::vector<GrowthEvent> pending;
    for (const auto& event : evaluation.touchedEvents) {
        // Closed events and those whose attribution is no longer pending are left as they are.
        if (event.kind == WatchEventKind::growth && event.isOpen() &&
            event.attributionState == AttributionState::pending) {
            pending.push_back(event);
        }
    }
    // Every attribution lands before the first notice, so a growth notice
    // already names the folder its attribution found.
    attributeEach(
        std::move(pending), 0, [this, deliveries = evaluation.deliveries, done = std::move(done)]() mutable {
            // Tested only after the attributions, so they are made and stored even while notices
            // are turned off.
            if (!settings_.notificationsEnabled()) {
                if (done) done();
                return;
            }
            const bool lowSpace =
                std::any_of(deliveries.begin(), deliveries.end(), [](const WatchDelivery& delivery) {
                    return delivery.notice.kind == WatchEventKind::lowFree;
                });
            // The forecast costs another read of the store, so a batch without a low-space notice
            // skips it. When it is read, it is read once and handed to every notice of the batch.
            if (!lowSpace) {
                postEach(std::move(deliveries), 0, std::nullopt, std::move(done));
                return;
            }
            storedForecast([this, deliveries = std::move(deliveries),
                            done = std::move(done)](std::optional<DiskForecast> forecast) mutable {
                postEach(std::move(deliveries), 0, std::move(forecast), std::move(done));
            });
        });
}

// A loop made of callbacks: the next event starts only when the one before has called back. With
// two events the calls run with next at 0, 1 and 2, and the third finds the end and calls done. An
// empty list calls done at once.
void DiskWatchController::attributeEach(std::vector<GrowthEvent> events, std::size_t next, Done done) {
    if (next >= events.size()) {
        if (done) done();
        return;
    }
    // Copied out, since the list itself moves into the callback made in the next statement.
    const GrowthEvent event = events[next];
    attribute(event, [this, events = std::move(events), next, done = std::move(done)]() mutable {
        attributeEach(std::move(events), next + 1, std::move(done));
    });
}

// Walks the deliveries in the same way as attributeEach, one lookup at a time, so the notices are
// posted in the order of the list.
void DiskWatchController::postEach(std::vector<WatchDelivery> deliveries, std::size_t next,
                                   std::optional<DiskForecast> forecast, Done done) {
    if (next >= deliveries.size()) {
        if (done) done();
        return;
    }
    const WatchDelivery delivery = deliveries[next];
    // The folder is looked up at posting time by event id, because a delivery was made before the
    // attribution that names the folder. Without a path the notice is still posted.
    topAttributedPath(delivery.eventId, [this, delivery, deliveries = std::move(deliveries), next, forecast,
                                         done = std::move(done)](std::optional<std::string> topPath) mutable {
        // The locale is fixed at first use, as the system's at that time.
        static const std::string locale = DateText::systemLocale();
        const auto text = NotificationText::make(delivery.notice, volumeName_, topPath, forecast, now(),
                                                 services_.home, Calendar::system(), locale);
        // The callback holds its own copy of the delivery, so the poster can call it after the
        // list has moved on. The next delivery does not wait for this callback.
        poster_->post(text, delivery.eventId, false, [this, delivery] { withdrawNotice(delivery); });
        postEach(std::move(deliveries), next + 1, std::move(forecast), std::move(done));
    });
}

void DiskWatchController::withdrawNotice(const WatchDelivery& delivery) {
    // Not awaited; a failure leaves the notice counted as given.
    runDetached(
        services_.pool, this,
        [store = store_, delivery] { DiskWatchStore::withdrawNotice(*store, delivery); },
        [this](DetachedResult<void> withdrawn) {
            if (!withdrawn)
                services_.log("Velmora watch: could not take back a notice: " + withdrawn.error());
        });
}

void DiskWatchController::attribute(const GrowthEvent& event, Done done) {
    // attributing_ holds the ids of events being worked on, so one event is not attributed twice
    // at the same time. A second request calls done at once and does not wait for the first to
    // finish. Calling done here matters: attributeEach would stop at a skipped event otherwise.
    if (event.kind != WatchEventKind::growth || attributing_.contains(event.id)) {
        if (done) done();
        return;
    }
    attributing_.insert(event.id);
    // The current scan compares only when it lies on the home volume and is
    // complete (what an incomplete one did not reach would all read as
    // growth); else (also without a state) the default scan of the index,
    // which is complete, is chosen. Either gives way to an earlier scan of
    // the home when it was taken inside the event's window.
    std::optional<std::string> scanId;
    // Settled before the work is detached, so the worker receives only an id and does not touch
    // the app state.
    if (state_) {
        const ScanSummary* loaded = state_->currentScan();
        if (loaded == nullptr || !DiskWatchScans::onDrive(*state_, *loaded)) scanId = state_->currentScanId();
        // Overrides the line before: an incomplete scan on the home volume gets its id there and
        // loses it here, which leaves the choice to the default scan.
        if (loaded != nullptr && !loaded->isComplete()) scanId.reset();
    }
    PendingGrowthAttributor::Setup setup;
    // A journal or sizer given in the services takes precedence over the system's own.
    setup.journal =
        std::make_shared<FSEventsJournal>(services_.journal ? services_.journal : FileEventHistory::system());
    setup.sizer = services_.sizer ? services_.sizer : std::make_shared<BoundedSizer>(sizerCheckInterval);
    setup.home = services_.home;
    runDetached(
        services_.pool, this,
        [store = store_, scanId, event, setup = std::move(setup)]() -> std::optional<std::string> {
            // The default scan is looked up only when no current scan was taken. comparedWith may
            // still replace either one, so the final id is known only here.
            const auto chosen = DiskWatchScans::comparedWith(
                *store, scanId ? scanId : defaultScanId(*store, setup.home), event, setup.home);
            const std::string home = setup.home;
            // A failed store leaves the event pending; the watch logs it.
            const PendingGrowthAttributor attributor(store, chosen, setup);
            // One count serves both the attribution and the explanation, so the two cannot
            // disagree. An empty value means unknown, not zero.
            const auto snapshots = localSnapshotCount();
            const auto outcome = attributor.attribute(event, snapshots);
            // Without a scan there is nothing to explain the growth against, but the attribution
            // has been made and its store error still has to be reported.
            if (!chosen) return outcome.storeError;
            const auto json = explanationJSON(*store, *chosen, event, outcome.attribution, snapshots, home);
            // Empty when there are no rows or when explaining failed; a stored explanation is then
            // left untouched.
            if (!json) return outcome.storeError;
            try {
                DiskWatchStore::setGrowthExplanation(*store, event.id, json);
            } catch (const std::exception&) {
                // The event keeps no explanation; readers explain afresh.
            }
            return outcome.storeError;
        },
        [this, id = event.id, done = std::move(done)](DetachedResult<std::optional<std::string>> storeError) {
            // Two layers: the outer one tells whether the detached work came through, the inner
            // one holds the store error the attributor returned.
            if (storeError && *storeError)
                services_.log("Velmora watch: could not store attribution: " + **storeError);
            // Erased on success and on failure, so that a later evaluation can try the event
            // again, and before done, which may itself ask for this event.
            attributing_.erase(id);
            if (done) done();
        });
}

// A failed read counts as having no default scan, so the attribution goes on instead of ending
// with an exception.
std::optional<std::string> DiskWatchController::defaultScanId(IndexStore& store, const std::string& home) {
    try {
        if (const auto scan = DefaultScan::defaultScan(store, std::nullopt, {}, home)) return scan->scanId;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::string> DiskWatchController::explanationJSON(IndexStore& store, const std::string& scanId,
                                                                const GrowthEvent& event,
                                                                const GrowthAttribution& attribution,
                                                                std::optional<std::int64_t> snapshots,
                                                                const std::string& home) {
    // With no rows there is no folder to explain.
    if (attribution.rows.empty()) return std::nullopt;
    std::vector<GrowthItem> items;
    items.reserve(attribution.rows.size());
    for (const auto& row : attribution.rows) {
        items.push_back(GrowthItem{row.path, row.deltaBytes, std::string(rawValue(row.source))});
    }
    // Covers explaining and encoding alike: a failure in either costs the explanation only, not
    // the attribution already made.
    try {
        const auto explanation = GrowthIndexExplainer::explainGrowth(
            store, scanId, items, GrowthSubject::event(event, attribution), home, snapshots);
        return GrowthExplanationDocument::encode(explanation);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> DiskWatchController::localSnapshotCount(const UnusedProcessRunning& runner) {
    const auto output = runner.run("/usr/bin/tmutil", {"listlocalsnapshots", "/"}, 5.0);
    // A command that did not run or that failed gives no count. Zero is kept for a run that
    // succeeded and listed no snapshot.
    if (!output || output->status != 0) return std::nullopt;
    // Kept in a named variable because the lines below are views into it.
    const std::string text = output->stdoutText();
    std::int64_t count = 0;
    for (const auto line : nonEmptyLines(text)) {
        // Other lines of the output, such as a heading, are not counted.
        if (line.find("com.apple.TimeMachine") != std::string_view::npos) ++count;
    }
    return count;
}

std::optional<std::int64_t> DiskWatchController::localSnapshotCount() {
    // Runs no command and reports the count as unknown, which differs from zero.
    return std::nullopt;
}

// Takes the time once, before detaching, so the window and the forecast are measured from the same
// instant. The callback runs in every case, with no forecast after a failure, because postEach
// waits for it.
void DiskWatchController::storedForecast(std::function<void(std::optional<DiskForecast>)> then) {
    runDetached(
        services_.pool, this,
        [store = store_, at = now()]() -> std::optional<DiskForecast> {
            std::optional<VolumeSample> latest;
            try {
                latest = DiskWatchStore::latestVolumeSample(*store, std::nullopt);
            } catch (const std::exception&) {
            }
            // The latest sample names the volume to read; without one there is no volume to
            // forecast.
            if (!latest) return std::nullopt;
            std::vector<VolumeSample> samples;
            try {
                // Reaches 14 days back from the present, not from the latest sample. If this read
                // fails, the rules are given an empty list.
                samples = DiskWatchStore::volumeSamples(*store, latest->volumeUUID, at - forecastWindow);
            } catch (const std::exception&) {
            }
            return DiskForecastRules::forecast(samples, at, Calendar::system());
        },
        [then = std::move(then)](DetachedResult<std::optional<DiskForecast>> forecast) {
            then(std::move(forecast).valueOr(std::nullopt));
        });
}

void DiskWatchController::topAttributedPath(std::int64_t eventId,
                                            std::function<void(std::optional<std::string>)> then) {
    runDetached(
        services_.pool, this,
        [store = store_, eventId]() -> std::optional<std::string> {
            // An unknown event, one without an attribution and a failed read all end as no path,
            // so the notice goes out without a folder.
            const auto event = DiskWatchStore::growthEvent(*store, eventId);
            if (!event) return std::nullopt;
            const auto attribution = event->attribution();
            if (!attribution) return std::nullopt;
            return NotificationText::majorityPath(*attribution);
        },
        [then = std::move(then)](DetachedResult<std::optional<std::string>> path) {
            then(std::move(path).valueOr(std::nullopt));
        });
}

void DiskWatchController::prune(Done done) {
    runDetached(
        services_.pool, this, [store = store_, at = now()] { DiskWatchStore::pruneWatchHistory(*store, at); },
        [done = std::move(done)](DetachedResult<void>) {
            // Called after a failure too: the result is ignored, and history that was not pruned
            // stays until a later call.
            if (done) done();
        });
}

}  // namespace velmora
