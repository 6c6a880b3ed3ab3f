// The fake machine of the Apps views' removal reviews.
#include "RemovalWorld.hpp"

#include <mutex>

#include <QCoreApplication>

#include "../ReclaimFakes.hpp"
#include "Features/Apps/AppRemovalReview.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/AppRemovalModel.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

namespace {

// Guards the pointer inside `gate_`, which planning reads on a worker while hold() and release()
// replace it. All worlds share this one lock, so it must be held only for the copy or swap.
std::mutex gateLock;

}  // namespace

// `gate_` is a shared cell with a pointer in it. The model's lambda copies the cell, so
// environments made earlier also see a gate set later by hold().
RemovalWorld::RemovalWorld(QObject* parent)
    : ToolbarWorldHolder(parent), gate_(std::make_shared<std::shared_ptr<Gate>>()) {
    model_ = std::make_unique<AppRemovalModel>([gate = gate_](const std::string& home) {
        return AppRemovalEnvironment(
            home, "org.example.velmora",
            [gate] {
                // The gate is copied under the lock and passed outside it. Waiting with the lock
                // held would keep release() from ever reaching the gate.
                std::shared_ptr<Gate> held;
                {
                    std::lock_guard lock(gateLock);
                    held = *gate;
                }
                if (held) held->pass();
                return std::vector<InstalledApp>{};
            },
            [] { return std::vector<RunningProcess>{}; },
            [] { return std::set<std::string>{"com.example.running"}; },
            [](const std::string&) { return std::optional<AppSigningInfo>{}; },
            [](const std::string&) { return std::optional<std::string>{}; },
            [](const std::string&) { return true; }, [](const std::string&) { return std::int64_t{4096}; });
    });
}

// Opens the gate first, since waitForWorkers() would otherwise wait for a plan that is still held.
RemovalWorld::~RemovalWorld() {
    release();
    // Reviews still planning end on the state's pool; their results come back
    // as queued calls into the model, delivered while it is still here.
    if (world_) world_->waitForWorkers();
    QCoreApplication::sendPostedEvents();
}

void RemovalWorld::worldSet() {
    if (!world_) return;
    world_->addScan(QStringLiteral("S"), 0, true, QString::fromStdString(HomeFolder::path()));
    world_->load(QStringLiteral("S"));
}

void RemovalWorld::attach(QObject* review) {
    if (auto* target = qobject_cast<AppRemovalReview*>(review)) target->setRemovals(*model_);
}

void RemovalWorld::hold() {
    std::lock_guard lock(gateLock);
    *gate_ = std::make_shared<Gate>();
}

void RemovalWorld::release() {
    std::shared_ptr<Gate> held;
    {
        std::lock_guard lock(gateLock);
        // The cell is left empty, so planning that starts later passes without waiting; with
        // nothing held this does nothing.
        held = std::exchange(*gate_, nullptr);
    }
    if (held) held->open();
}

bool RemovalWorld::settled() const {
    return model_->building().empty();
}

}  // namespace velmora::test
