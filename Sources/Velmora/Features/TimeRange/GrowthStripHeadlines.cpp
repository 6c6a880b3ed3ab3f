/*
 * Loads strip headlines on a thread pool and keeps those of the events passed to the last
 * follow(). wanted_ holds the key each event was last followed with, and loaded_ the finished
 * results. A result is matched against wanted_ when it comes back, so late work cannot overwrite a
 * strip that has changed since.
 */
#include "Features/TimeRange/GrowthStripHeadlines.hpp"

#include "Features/Explain/ExplainGrowthView.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// The headlines wait behind the pool's other work: the user's reads run at
// the default priority, the explanations they open above it.
constexpr int headlinePriority = -1;

}  // namespace

GrowthStripHeadlines::GrowthStripHeadlines(QObject* context, std::function<void()> changed)
    : context_(context), changed_(std::move(changed)) {}

void GrowthStripHeadlines::follow(const std::vector<GrowthEvent>& shown, QThreadPool* pool,
                                  std::shared_ptr<IndexStore> store,
                                  const std::optional<std::string>& scanId) {
    std::map<std::int64_t, std::string> wanted;
    for (const auto& event : shown) {
        const auto subject = GrowthExplainSubject::forEvent(event);
        const std::string key = subject.key();
        wanted[event.id] = key;
        const auto done = loaded_.find(event.id);
        const auto running = wanted_.find(event.id);
        // A stored failure counts as done too, so a failed explanation is not tried again while
        // the event stays shown with the same key.
        if ((done != loaded_.end() && done->second.key == key) ||
            (running != wanted_.end() && running->second == key))
            continue;
        if (!store) continue;
        runDetached(
            pool, context_,
            [subject, store, scanId] { return ExplainGrowthView::explain(subject, *store, scanId).headline; },
            [this, id = event.id, key](DetachedResult<std::string> result) {
                const auto waiting = wanted_.find(id);
                if (waiting == wanted_.end() || waiting->second != key) return;
                loaded_[id] = Loaded{result.ok() ? std::optional<std::string>(*result) : std::nullopt, key};
                if (changed_) changed_();
            },
            headlinePriority);
    }
    // Replaced only after the loop, which compares with the keys of the previous call; the erase
    // below then reads the new ones.
    wanted_ = std::move(wanted);
    std::erase_if(loaded_, [&](const auto& entry) { return !wanted_.contains(entry.first); });
}

std::optional<GrowthStripHeadlines::Loaded> GrowthStripHeadlines::loaded(std::int64_t eventId) const {
    const auto found = loaded_.find(eventId);
    if (found == loaded_.end()) return std::nullopt;
    return found->second;
}

}  // namespace velmora
