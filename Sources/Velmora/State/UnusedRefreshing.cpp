// The application's unused items: read from the index, and evaluated anew by
// the unused engine over the same index.
#include "State/UnusedRefreshing.hpp"

#include "IndexStore/IndexStore.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

namespace {

class EngineUnused final : public UnusedRefreshing {
public:
    explicit EngineUnused(std::shared_ptr<IndexStore> store) : store_(std::move(store)) {}

    Result load(const std::string& scanId) override {
        Result result;
        // Each read falls back on its own: items without a run still show.
        try {
            result.items = UnusedStore::unusedItems(*store_, scanId);
        } catch (const std::exception&) {
            result.items.clear();
        }
        try {
            result.run = UnusedStore::unusedRun(*store_, scanId);
        } catch (const std::exception&) {
            result.run.reset();
        }
        return result;
    }

    void refresh(const std::string& scanId, const OnCollector& onCollector, const OnPartial& onPartial,
                 std::stop_token stop) override {
        const UnusedEngine engine(*store_, UnusedEnvironment::system(UnusedThresholds::standard()),
                                  UnusedEngine::defaultCollectors());
        engine.run(scanId, onCollector, onPartial, stop);
    }

private:
    std::shared_ptr<IndexStore> store_;
};

}  // namespace

std::shared_ptr<UnusedRefreshing> UnusedRefreshing::system(std::shared_ptr<IndexStore> store) {
    return std::make_shared<EngineUnused>(std::move(store));
}

}  // namespace velmora
