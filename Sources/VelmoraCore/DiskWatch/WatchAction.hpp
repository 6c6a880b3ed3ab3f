// One change the growth and low-space rules ask the store to make: open an
// event, move an open one to a newer sample, record a notification on the
// newest open event of a kind, or close an event.
#pragma once

#include <cstdint>
#include <variant>

#include "DiskWatch/WatchEventDraft.hpp"
#include "DiskWatch/WatchEventKind.hpp"
#include "DiskWatch/WatchNotice.hpp"

namespace velmora {

struct WatchAction {
    // Close any open event of the draft's volume and kind, then store the draft.
    struct Open {
        WatchEventDraft draft;
        bool operator==(const Open&) const = default;
    };
    struct Update {
        WatchEventKind kind;
        std::int64_t eventId;
        std::int64_t latestSampleId;
        std::int64_t deltaBytes;
        bool operator==(const Update&) const = default;
    };
    // Names no event: the store resolves it by kind, so that it reaches an
    // event an earlier open of the same list created.
    struct Notify {
        WatchEventKind kind;
        WatchNotice notice;
        std::int64_t notifiedDelta;
        bool operator==(const Notify&) const = default;
    };
    struct Close {
        WatchEventKind kind;
        std::int64_t eventId;
        bool operator==(const Close&) const = default;
    };

    std::variant<Open, Update, Notify, Close> change;

    static WatchAction open(WatchEventDraft draft) { return {Open{draft}}; }
    static WatchAction update(WatchEventKind kind, std::int64_t eventId, std::int64_t latestSampleId,
                              std::int64_t deltaBytes) {
        return {Update{kind, eventId, latestSampleId, deltaBytes}};
    }
    static WatchAction notify(WatchEventKind kind, WatchNotice notice, std::int64_t notifiedDelta) {
        return {Notify{kind, notice, notifiedDelta}};
    }
    static WatchAction close(WatchEventKind kind, std::int64_t eventId) { return {Close{kind, eventId}}; }

    WatchEventKind kind() const;

    bool operator==(const WatchAction&) const = default;
};

}  // namespace velmora
