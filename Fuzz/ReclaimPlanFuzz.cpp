// libFuzzer target: any bytes as a stored reclaim plan or plan item (JSON).
// Reading gives the value or its documented error; a value that reads
// writes back, and that JSON reads again to the same value.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlan.hpp"
#include "FuzzSupport.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/ReclaimPlanItem.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        const auto item = ReclaimPlanItem::fromJSON(json);
        fuzz::require(ReclaimPlanItem::fromJSON(item.toJSON()) == item, "a plan item reads back the same");
    } catch (const std::invalid_argument&) {
    } catch (const CleanCommand::DecodeError&) {
    }
    try {
        const auto plan = ReclaimPlan::fromJSON(json);
        fuzz::require(ReclaimPlan::fromJSON(plan.toJSON()) == plan, "a plan reads back the same");
    } catch (const std::invalid_argument&) {
    } catch (const CleanCommand::DecodeError&) {
    }
    return 0;
}
