// The headlines of the growth strips on screen, each worked out once per
// explanation key on the worker pool from copied values and the shared
// store, behind the pool's other waiting work. A result for a key the event
// no longer has, or for a strip that went, is dropped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/GrowthEvent.hpp"

class QObject;
class QThreadPool;

namespace velmora {

class IndexStore;

class GrowthStripHeadlines {
public:
    struct Loaded {
        std::optional<std::string> headline;  // none when the explanation failed
        std::string key;
    };

    // `context` guards the continuations; `changed` runs after each stored headline.
    GrowthStripHeadlines(QObject* context, std::function<void()> changed);

    // Keeps the shown events' headlines and starts a load for each event
    // whose current key has none yet (nor a load running).
    void follow(const std::vector<GrowthEvent>& shown, QThreadPool* pool, std::shared_ptr<IndexStore> store,
                const std::optional<std::string>& scanId);
    std::optional<Loaded> loaded(std::int64_t eventId) const;

private:
    QObject* context_;
    std::function<void()> changed_;
    std::map<std::int64_t, std::string> wanted_;  // the key each shown strip waits for
    std::map<std::int64_t, Loaded> loaded_;
};

}  // namespace velmora
