// The update phase's transitions.
#include "Update/AppUpdatePhase.hpp"

namespace velmora {

// Decided by the kind, not by whether `version` is empty: an available update with an empty
// version still gives a value.
std::optional<std::string> AppUpdatePhase::pendingVersion() const {
    if (needsAttention()) return version;
    return std::nullopt;
}

bool AppUpdatePhase::needsAttention() const {
    return kind == Kind::available || kind == Kind::downloading || kind == Kind::ready;
}

// Leaves this phase unchanged and returns the next one, so the caller has to store the result.
AppUpdatePhase AppUpdatePhase::applying(const AppUpdateEvent& event) const {
    using Event = AppUpdateEvent::Kind;
    // Must stay ahead of the guard below: ready 1.5 followed by a ready event for 1.6 gives ready
    // 1.6. The versions are not compared.
    if (event.kind == Event::readyToInstall) return ready(event.version);
    // A ready update installs at the next quit or restart; nothing but a newer
    // ready update may replace it.
    if (kind == Kind::ready) return *this;
    switch (event.kind) {
        case Event::found:
            return event.automatic ? downloading(event.version) : available(event.version);
        case Event::readyToInstall:
            return ready(event.version);
        case Event::finished:
            if (event.error) return failed(*event.error);
            // A cycle that ends without an error and without a ready event drops the download. If
            // the ready event came first, the guard above has already returned.
            if (kind == Kind::downloading) return idle();
            if (kind == Kind::checking) return upToDate();
            return *this;
        case Event::checkStarted:
            if (kind == Kind::available || kind == Kind::downloading) return *this;
            return checking();
        case Event::notFound:
            return upToDate();
    }
    return *this;
}

}  // namespace velmora
