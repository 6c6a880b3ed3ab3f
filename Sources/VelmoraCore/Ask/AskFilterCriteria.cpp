/*
 * Folds a list of chips into one record of limits by visiting each clause in turn and writing the
 * field it belongs to. Single-valued fields are overwritten, whereas kinds and extensions
 * accumulate. The extension list for the search is then built from those two on request.
 */
#include "Ask/AskFilterCriteria.hpp"

#include <algorithm>

#include "Ask/Overloaded.hpp"

namespace velmora {

AskFilterCriteria::AskFilterCriteria(const std::vector<AskFilterChip>& chips) {
    using Clause = AskFilterClause;
    for (const auto& chip : chips) {
        std::visit(
            Overloaded{
                [&](const Clause::MinSize& size) {
                    minBytes = size.bytes;
                    // Set anew with every minimum size, so it always describes the one in force:
                    // an implicit chip of 100,000,000 bytes fills both fields, and a later parsed
                    // chip of 1,000,000,000 replaces minBytes and clears this one.
                    implicitFloor = chip.origin == AskFilterOrigin::implicit ? minBytes : std::nullopt;
                },
                [&](const Clause::MaxSize& size) { maxBytes = size.bytes; },
                [&](const Clause::DateRange& range) {
                    switch (range.field) {
                        case AskDateField::opened:
                            opened = OpenedRule::bound(range.bound);
                            break;
                        case AskDateField::modified:
                            modified = range.bound;
                            break;
                        case AskDateField::added:
                            added = range.bound;
                            break;
                    }
                },
                [&](const Clause::NeverOpened&) { opened = OpenedRule::never(); },
                [&](const Clause::Kind& kind) {
                    // A linear search keeps the order of first appearance, which a set would lose.
                    if (std::find(kinds.begin(), kinds.end(), kind.kind) == kinds.end())
                        kinds.push_back(kind.kind);
                },
                [&](const Clause::FileExtension& ext) {
                    if (std::find(extensions.begin(), extensions.end(), ext.extension) == extensions.end())
                        extensions.push_back(ext.extension);
                },
                [&](const Clause::Folder& path) { folder = path.path; },
                [&](const Clause::InCategory& in) { category = in.category; },
            },
            chip.clause.value);
    }
}

// Kinds and explicit extensions widen each other rather than narrow: video with an explicit "txt"
// allows all video extensions and "txt".
std::vector<std::string> AskFilterCriteria::allowedExtensions() const {
    std::vector<std::string> all;
    for (const auto kind : kinds) {
        auto list = kind.extensions();
        all.insert(all.end(), list.begin(), list.end());
    }
    all.insert(all.end(), extensions.begin(), extensions.end());
    // Sorting comes first because std::unique removes only neighbouring repeats; with the kinds
    // pdf and document, "pdf" is collected twice and kept once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

}  // namespace velmora
