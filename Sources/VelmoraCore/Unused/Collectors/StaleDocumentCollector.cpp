/*
 * Turns the index's largest documents and media files into trash candidates, each with dated
 * signals about how long it was left alone. Paths are filtered first, the desktop-search gate then
 * reads the remaining ones in one call, and each file gets up to three signals: last use, last
 * modification and date added. A signal can also speak for keeping the file, as a recent change
 * does; the verdicts are gathered here but not weighed against each other.
 */
#include "Unused/Collectors/StaleDocumentCollector.hpp"

#include "Model/DescribeError.hpp"
#include "Platform/SplitNonEmpty.hpp"
#include "Unused/Collectors/FileCandidates.hpp"
#include "Unused/SpotlightGate.hpp"
#include "Unused/SpotlightSignal.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

// A file below home and outside Downloads whose folders below home are none
// of "Library", hidden, or dotted (the insides of bundles and packages).
bool isCandidatePath(const std::string& path, const std::string& home) {
    // The slash at the end of the prefix keeps "/h/me2/a.pdf" from counting as inside the home
    // "/h/me".
    const std::string prefix = home + "/";
    if (path.starts_with(prefix + "Downloads/") || !path.starts_with(prefix)) return false;
    const auto pieces = splitNonEmpty(std::string_view(path).substr(prefix.size()), '/');
    // The bound leaves out the last piece, the file name, which usually has a dot. "Work/a.pdf"
    // passes and "Work/Demo.app/a.pdf" does not. The same dot test catches hidden folders, and
    // also refuses a plain folder named like "v1.2".
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i] == "Library" || pieces[i].find('.') != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

UnusedCollection StaleDocumentCollector::collect(const UnusedContext& context) const {
    const auto& limits = context.thresholds();
    std::vector<UnusedIndexEntry> files;
    try {
        files = context.index->unusedLargestFiles(context.scanId, {Category::documents, Category::media},
                                                  limits.documentMinBytes, limits.documentCandidateLimit);
    } catch (...) {
        // A failed index query gives no candidates but one failed note, so the caller can tell it
        // from a home without large documents.
        return {{},
                {UnusedSourceNote{
                    name(), UnusedSourceNote::Status::failed,
                    "Could not read documents from the index: " + describeError(std::current_exception())}},
                std::nullopt};
    }
    std::vector<UnusedIndexEntry> kept;
    std::vector<std::string> paths;
    for (auto& file : files) {
        if (!isCandidatePath(file.path, context.home())) continue;
        // The path has to be copied before the next line moves the entry away.
        paths.push_back(file.path);
        kept.push_back(std::move(file));
    }
    auto gate = SpotlightGate::read(paths, context.home(), "documents and media", context);
    UnusedCollection collection;
    if (gate.note) collection.notes.push_back(*gate.note);

    const UnusedDate now = context.now();
    for (const auto& entry : kept) {
        // A stop ends the loop but keeps the candidates built so far.
        if (context.stopRequested()) break;
        // Stays empty when the gate holds nothing for this path; the file is still proposed, with
        // the evidence that remains.
        std::optional<SpotlightInfo> info;
        if (const auto found = gate.info.find(entry.path); found != gate.info.end()) info = found->second;
        std::vector<UnusedSignal> signals;
        if (auto usage = SpotlightSignal::usage(info, limits.documentNotOpenedDays, context)) {
            signals.push_back(std::move(*usage));
        }
        if (const auto& modified = entry.modifiedAt) {
            // One date gives one of two opposite verdicts: past the limit it speaks for removal,
            // within it the file counts as active. An entry without a date gets neither signal.
            if (context.isOlder(*modified, limits.documentNotModifiedDays)) {
                signals.push_back(UnusedSignal{UnusedSignalKind::contentModified, UnusedVerdict::unused,
                                               modified,
                                               "Not modified since " + UnusedFormat::monthYear(*modified),
                                               "File system", false, std::nullopt});
            } else {
                signals.push_back(UnusedSignal{UnusedSignalKind::contentModified, UnusedVerdict::active,
                                               modified, "Modified " + UnusedFormat::ago(*modified, now),
                                               "File system", false, std::nullopt});
            }
        }
        if (const auto added = FileCandidates::addedAt(info, entry)) {
            // The age of the added date is measured against the not-opened limit, not the
            // not-modified one.
            signals.push_back(FileCandidates::added(*added,
                                                    context.isOlder(*added, limits.documentNotOpenedDays),
                                                    "Added " + UnusedFormat::monthYear(*added), false, now));
        }
        collection.candidates.push_back(
            FileCandidates::trashCandidate(entry, UnusedKind::staleDocument, std::move(signals)));
    }
    return collection;
}

}  // namespace velmora
