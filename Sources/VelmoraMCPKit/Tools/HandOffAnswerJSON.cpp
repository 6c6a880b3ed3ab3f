/*
 * Turns a hand-off answer into the JSON object an agent reads. The selectors and the note go in
 * first whatever the outcome, then one of two branches writes the status members, and the list of
 * left-out paths closes the object in both cases.
 */
#include "Tools/HandOffAnswerJSON.hpp"

#include <nlohmann/json.hpp>

#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "Tools/Format.hpp"

namespace velmora {

nlohmann::json HandOffAnswerJSON::encode(const ReclaimHandOffAnswer& answer,
                                         const std::vector<std::string>& selectors) {
    nlohmann::json out{
        {"selectors", selectors},
        {"note",
         "Nothing ran. Only the user can run this plan, from the sheet in Velmora. Never claim space was "
         "freed."},
    };
    if (answer.opened) {
        const auto& opened = *answer.opened;
        out["status"] = "opened";
        out["opened"] = true;
        // The name as its desktop file gives it, quoted in the visible form.
        out["message"] = opened.appName ? "Velmora opened the removal of " +
                                              VisibleName::of(*opened.appName) + " for the user to review."
                                        : "Velmora opened the plan for the user to review.";
        out["plan_id"] = opened.planId;
        out["scan_id"] = opened.scanId;
        out["item_count"] = opened.itemCount;
        out["total_bytes"] = opened.totalBytes;
        out["total_human"] = Format::bytes(opened.totalBytes);
        out["tier"] = Format::tier(opened.tier);
        out["protected_count"] = opened.protectedCount;
        out["already_gone_count"] = opened.alreadyGoneCount;
        // The name goes in unchanged here, while "message" carries its visible, quoted form.
        if (opened.appName) out["app"] = *opened.appName;
    } else {
        // An answer with neither an opened plan nor a refusal still gets a message and a reason,
        // those of nothingToReview. A refusal is ignored when `opened` is set.
        const auto refusal = answer.refusal.value_or(ReclaimHandOffRefusal::nothingToReview());
        out["status"] = "refused";
        out["opened"] = false;
        out["message"] = refusal.message();
        out["reason"] = refusal.code();
    }
    // Created as an explicit array so that an answer without left-out paths gives [] and not null.
    // With 60 paths, 50 entries are listed and "left_out_count" is 60; with 50 or fewer that
    // member is absent.
    auto leftOut = nlohmann::json::array();
    for (std::size_t i = 0; i < answer.leftOut.size() && i < maxLeftOut; ++i)
        leftOut.push_back(
            {{"path", WirePath::text(answer.leftOut[i].path)}, {"reason", answer.leftOut[i].reason}});
    out["left_out"] = std::move(leftOut);
    if (answer.leftOut.size() > maxLeftOut) out["left_out_count"] = answer.leftOut.size();
    return out;
}

}  // namespace velmora
