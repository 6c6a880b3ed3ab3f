/*
 * Reads the event kind from whichever change an action holds: an open keeps it in its draft, the
 * other three carry it directly.
 */
#include "DiskWatch/WatchAction.hpp"

namespace velmora {

WatchEventKind WatchAction::kind() const {
    struct Kind {
        WatchEventKind operator()(const Open& open) const { return open.draft.kind; }
        WatchEventKind operator()(const Update& update) const { return update.kind; }
        WatchEventKind operator()(const Notify& notify) const { return notify.kind; }
        WatchEventKind operator()(const Close& close) const { return close.kind; }
    };
    return std::visit(Kind{}, change);
}

}  // namespace velmora
