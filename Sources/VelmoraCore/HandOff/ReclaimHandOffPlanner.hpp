// Turns an agent's request into a plan for the user's review, an application
// removal, or a refusal. The plan is rebuilt from the application's own index
// and protected list; every path left out is named with its reason. Nothing
// here runs, moves or deletes anything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "HandOff/ReclaimHandOffLeftOut.hpp"
#include "HandOff/ReclaimHandOffRefusal.hpp"
#include "HandOff/ReclaimHandOffRequest.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

class IndexStore;

class ReclaimHandOffPlanner {
public:
    using Exists = std::function<bool(const std::string& path)>;

    struct Route {
        enum class Kind { plan, appRemoval, refused };
        Kind kind = Kind::refused;
        std::optional<ReclaimPlan> plan;               // plan: at least one item
        std::string bundleId;                          // appRemoval
        std::optional<ReclaimHandOffRefusal> refusal;  // refused
        std::vector<ReclaimHandOffLeftOut> leftOut;    // plan and refused

        bool operator==(const Route&) const = default;
    };

    // Without a gate, the program's gate for the store and `home`
    // (NeverReclaimedPaths::forStore).
    ReclaimHandOffPlanner(IndexStore& store, std::string home,
                          std::optional<ProtectionList> protection = std::nullopt, Exists fileExists = {},
                          Exists entryExists = &ReclaimPlan::entryExists,
                          std::optional<NeverReclaimedPaths> gate = std::nullopt);

    // Reads the index and the protected list, writes nothing. Throws what the
    // plan builder throws, and IndexStoreError::readFailed when the scan's
    // developer-cache rows cannot be read.
    Route route(const ReclaimHandOffRequest& request) const;

    // The application bundle a path lies in (the first component of at least
    // five characters ending in ".app", any case); nothing outside one.
    static std::optional<std::string> appBundle(std::string_view path);
    // "An app bundle. Use app:<bundle id> so the app removal checks apply."
    static std::string appBundleReason(const std::string& bundlePath);
    // The items without a second item of the same location and without file
    // items that lie inside another file item; order kept.
    static std::vector<ReclaimPlanItem> withoutOverlaps(const std::vector<ReclaimPlanItem>& items);

private:
    IndexStore& store_;
    std::string home_;
    std::optional<ProtectionList> protection_;
    Exists fileExists_;
    Exists entryExists_;
    NeverReclaimedPaths gate_;
};

}  // namespace velmora
