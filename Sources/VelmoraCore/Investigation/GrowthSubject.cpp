// Building growth subjects from stored events, and the kind's stored names.
#include "Investigation/GrowthSubject.hpp"

namespace velmora {

GrowthSubject GrowthSubject::event(const GrowthEvent& event, const std::optional<GrowthAttribution>& attribution) {
    GrowthSubject s;
    s.kind = Kind::growthEvent;
    s.eventId = event.id;
    s.start = event.baseline ? event.baseline->takenAt : event.openedAt;
    if (event.latest) s.end = event.latest->takenAt;
    s.deltaBytes = event.deltaBytes;
    // The attribution only says which scan it compared against; the window
    // and the growth always come from the event and its samples.
    if (attribution) {
        s.indexedAt = attribution->indexedAt;
    } else if (const auto stored = event.attribution()) {
        s.indexedAt = stored->indexedAt;
    }
    return s;
}

std::string_view rawValue(GrowthSubject::Kind kind) {
    return kind == GrowthSubject::Kind::growthEvent ? "growthEvent" : "period";
}

std::optional<GrowthSubject::Kind> growthSubjectKindFromRaw(std::string_view text) {
    if (text == "growthEvent") return GrowthSubject::Kind::growthEvent;
    if (text == "period") return GrowthSubject::Kind::period;
    return std::nullopt;
}

}  // namespace velmora
