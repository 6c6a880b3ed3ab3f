/*
 * Passes a reclaim plan to the running application and returns its answer as JSON. The selectors
 * are parsed first; without a hand-off function the call ends there with a refusal, otherwise the
 * scan is resolved, the selectors are checked against it and the request is sent. Both ways end in
 * the same encoder with the caller's selectors, so a refusal made here is encoded like an answer
 * from the application. Nothing in this code removes anything itself.
 */
#include "Tools/OpenReclaimInAppTool.hpp"

#include "Tools/HandOffAnswerJSON.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/PreviewReclaimTool.hpp"
#include "Tools/Schema.hpp"

namespace velmora {

const ToolDefinition& OpenReclaimInAppTool::staticDefinition() {
    // The schema's upper bound and the parser in run use the same maxSelectors, so the published
    // limit and the enforced one change together.
    static const ToolDefinition definition{
        "open_reclaim_in_app",
        "Open plan in Velmora for approval",
        "Open a reclaim plan in the Velmora app's Review & reclaim sheet so the user can approve it. Pass the same "
        "selectors you gave preview_reclaim. The app rebuilds the plan from its own index, applies the user's "
        "protected list and drops items that are gone or never offered (left_out). This NEVER deletes, trashes or "
        "runs anything: only the user can, by pressing the button in the app. Call it only when the user asks to "
        "review the plan in Velmora. Refused while another sheet is open, while a cleanup runs, or for 60 s after "
        "the user closed the last proposed plan. Needs the running app. Never claim space was freed.",
        Schema::object(
            JSONValue{{"selectors",
                       JSONValue{{"type", "array"},
                                 {"minItems", 1},
                                 {"maxItems", maxSelectors},
                                 {"items", JSONValue{{"type", "string"}}},
                                 {"description",
                                  "The preview_reclaim selectors: all-dev-caches, dev-cache:<Detector>, "
                                  "path:<absolute path>, or one app:<bundleId> on its own."}}},
                      {"scan_id", Schema::scanIdProperty()}},
            {"selectors"}),
        false,
        OutputSchema::object(
            JSONValue{{"status", JSONValue{{"type", "string"}, {"enum", {"opened", "refused"}}}},
                      {"opened", OutputSchema::boolean()},
                      {"reason", OutputSchema::string()},
                      {"message", OutputSchema::string()},
                      {"selectors", OutputSchema::stringArray()},
                      {"plan_id", OutputSchema::string()},
                      {"scan_id", OutputSchema::string()},
                      {"item_count", OutputSchema::integer()},
                      {"total_bytes", OutputSchema::integer()},
                      {"total_human", OutputSchema::string()},
                      {"tier", OutputSchema::string()},
                      {"protected_count", OutputSchema::integer()},
                      {"already_gone_count", OutputSchema::integer()},
                      {"app", OutputSchema::string()},
                      {"left_out", OutputSchema::array()},
                      {"note", OutputSchema::string()}},
            {"status", "opened", "message", "left_out", "note"}),
        JSONValue{{"anthropic/requiresUserInteraction", true}}};
    return definition;
}

JSONValue OpenReclaimInAppTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const {
    // Parsing comes before the hand-off test because both answers need the parsed specs. It gives
    // two forms of the same input: selectors for the index check and the request, and specs that
    // are also echoed in the answer.
    const auto parsed = PreviewReclaimTool::parseSelectors(arguments, maxSelectors);
    // Held by reference and tested like an empty function: it is callable only when an application
    // is there to receive the plan.
    const auto& handOff = context.handOff();
    // The stand-alone server has no application to ask: neither the scan nor
    // the index is read.
    if (!handOff) {
        return HandOffAnswerJSON::encode(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::appNotRunning()),
                                         parsed.specs);
    }
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    // Runs before the hand-off, against the same scan id that goes into the request, so the check
    // and the plan refer to one scan even when the caller named none.
    PreviewReclaimTool::requireIndexed(parsed.selectors, scan.scanId, context);
    // The stop token goes along so that waiting for the application can end when the call's
    // deadline passes.
    const auto answer = handOff(ReclaimHandOffRequest{parsed.selectors, parsed.specs, scan.scanId}, stop);
    return HandOffAnswerJSON::encode(answer, parsed.specs);
}

}  // namespace velmora
