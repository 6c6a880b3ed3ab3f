/*
 * Turns a tool call's payload into the answer block for its kind by visiting the variant with one
 * handler per alternative.
 */
#include "Features/Ask/AskResult.hpp"

#include "Ask/Overloaded.hpp"

namespace velmora {

std::optional<AnswerBlock> AskResult::block() const {
    // Each handler spells out the same return type, because std::visit needs one common type and
    // the failure case returns nullopt. A new payload alternative needs a handler here, or the
    // visit no longer compiles.
    return std::visit(
        Overloaded{
            [](const FileSearchResult& files) -> std::optional<AnswerBlock> {
                return AnswerBlock::files(files);
            },
            [](const FolderListing& listing) -> std::optional<AnswerBlock> {
                return AnswerBlock::folders(listing);
            },
            [](const std::vector<AppCost>& apps) -> std::optional<AnswerBlock> {
                return AnswerBlock::apps(apps);
            },
            [](const AppAnswer& app) -> std::optional<AnswerBlock> {
                return AnswerBlock::app(app.lookup, app.query);
            },
            [](const DevCacheSummary& caches) -> std::optional<AnswerBlock> {
                return AnswerBlock::devCaches(caches);
            },
            [](const RangeSummary& range) -> std::optional<AnswerBlock> { return AnswerBlock::range(range); },
            [](const AskFailure&) -> std::optional<AnswerBlock> { return std::nullopt; }},
        payload);
}

}  // namespace velmora
