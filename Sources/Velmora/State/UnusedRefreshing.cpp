// The application's unused items read from the index.
#include "State/UnusedRefreshing.hpp"

#include "IndexStore/IndexStore.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

class StoredUnused final : public UnusedRefreshing {
public:
    explicit StoredUnused(std::shared_ptr<IndexStore> store) : store_(std::move(store)) {}

    Result load(const std::string& scanId) override {
        try {
            return {UnusedStore::unusedItems(*store_, scanId), UnusedStore::unusedRun(*store_, scanId)};
        } catch (const std::exception&) {
            return {};
        }
    }

    // The collectors join with the Unused page; until then a new evaluation
    // finds what is stored.
    Result refresh(const std::string& scanId, const OnCollector&, std::stop_token) override { return load(scanId); }
    bool runsCollectors() const override { return false; }

private:
    std::shared_ptr<IndexStore> store_;
};

}  // namespace

std::shared_ptr<UnusedRefreshing> UnusedRefreshing::system(std::shared_ptr<IndexStore> store) {
    return std::make_shared<StoredUnused>(std::move(store));
}

}  // namespace velmora
