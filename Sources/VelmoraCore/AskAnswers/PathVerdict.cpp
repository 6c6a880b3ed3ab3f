/*
 * Reduces a PathContext to a level, its source and the facts shown beside them, and converts
 * levels to and from their raw names and captions. The level and the descriptive facts are chosen
 * separately, so they can come from different findings about the same path.
 */
#include "AskAnswers/PathVerdict.hpp"

#include "Model/L10n.hpp"

namespace velmora {

PathVerdict PathVerdict::make(const PathContext& context) {
    PathVerdict verdict;
    verdict.path = context.path;
    verdict.isIndexed = context.isIndexed;
    verdict.bytes = context.bytes;
    verdict.fileCount = context.fileCount;
    verdict.appName = context.appName;
    // The path's own modification date stands in when no newest file is known.
    verdict.newestFileModified = context.newestFileModified ? context.newestFileModified : context.modifiedAt;

    // With a developer cache of tier `confirm` and a signature hinting `keep`, the level is
    // `review` and the source names the detector. With neither, the level stays `unknown` and the
    // source empty.
    if (context.devCache) {
        switch (context.devCache->safety) {
            case ReclaimSafety::auto_: verdict.level = Level::rebuildable; break;
            case ReclaimSafety::confirm: verdict.level = Level::review; break;
            case ReclaimSafety::destructive: verdict.level = Level::losesData; break;
        }
        verdict.source = context.devCache->detector + " detector";
    } else if (context.signature) {
        switch (context.signature->signature.hint) {
            case SignatureHint::lowRisk: verdict.level = Level::lowRisk; break;
            case SignatureHint::review: verdict.level = Level::review; break;
            case SignatureHint::keep: verdict.level = Level::keep; break;
        }
        verdict.source = L10n::tr("Path signature");
    }

    // Runs even when a developer cache set the level, so its verdict still carries the signature's
    // explanation. Without a signature the app's name is the owner.
    if (context.signature) {
        const auto& signature = context.signature->signature;
        verdict.owner = signature.owner;
        verdict.purpose = signature.purpose;
        verdict.whatBreaks = signature.whatBreaks;
        verdict.regenerable = signature.regenerable;
    } else {
        verdict.owner = context.appName;
    }
    return verdict;
}

std::string_view PathVerdict::rawValue(Level level) {
    switch (level) {
        case Level::rebuildable: return "rebuildable";
        case Level::lowRisk: return "lowRisk";
        case Level::review: return "review";
        case Level::losesData: return "losesData";
        case Level::keep: return "keep";
        case Level::unknown: return "unknown";
    }
    return "unknown";
}

std::optional<PathVerdict::Level> PathVerdict::levelFromRaw(std::string_view text) {
    // A new level must be added to this list as well as to rawValue, or its name will not be read
    // back.
    for (auto level : {Level::rebuildable, Level::lowRisk, Level::review, Level::losesData, Level::keep,
                       Level::unknown}) {
        if (rawValue(level) == text) return level;
    }
    return std::nullopt;
}

std::string PathVerdict::label(Level level) {
    switch (level) {
        case Level::rebuildable: return L10n::tr("Rebuildable");
        case Level::lowRisk: return L10n::tr("Low risk");
        case Level::review: return L10n::tr("Review first");
        case Level::losesData: return L10n::tr("Loses data");
        case Level::keep: return L10n::tr("Keep");
        case Level::unknown: return L10n::tr("Unknown");
    }
    return L10n::tr("Unknown");
}

}  // namespace velmora
