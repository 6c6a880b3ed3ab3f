// The world a fake builds over.
#include "ToolbarWorldHolder.hpp"

#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

ToolbarWorldHolder::ToolbarWorldHolder(QObject* parent) : QObject(parent) {}

QObject* ToolbarWorldHolder::worldObject() const {
    return world_.data();
}

void ToolbarWorldHolder::setWorldObject(QObject* world) {
    // Null or an object of another type becomes null here and clears the world.
    auto* toolbar = qobject_cast<ToolbarWorld*>(world);
    if (toolbar == world_) return;
    world_ = toolbar;
    // Runs after world_ changes, so an override's appState() already gives the new world's state.
    worldSet();
    Q_EMIT worldChanged();
}

VelmoraAppState* ToolbarWorldHolder::appState() const {
    // The QPointer turns null when the world is deleted.
    return world_ ? world_->stateObject() : nullptr;
}

}  // namespace velmora::test
