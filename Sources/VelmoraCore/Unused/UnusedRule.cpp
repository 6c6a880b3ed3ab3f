/*
 * Turns a candidate into an item in two stages: `decide` reads the signals and then the path to
 * get a confidence or a refusal, and `build` fills the item from a candidate that passed. Both
 * `evaluate` overloads end in `build`, which copies from a const candidate and moves out of an
 * expiring one. The path checks share `anyComponent` and `extensionOf`, and match against fixed
 * lower-case tables after lowering ASCII letters. A media library path refuses the candidate,
 * while a media master path merely caps the confidence.
 */
#include "Unused/UnusedRule.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace velmora::UnusedRule {

namespace {

// The text after the last dot of a file name; empty when there is none or the
// name only begins with one.
std::string_view extensionOf(std::string_view name) {
    // "a.tar.gz" gives "gz", ".cr2" gives nothing because its dot is at position 0, and "name."
    // gives an empty text, since a substr that starts at the very end is still valid.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

void lowerInto(std::string& out, std::string_view text) {
    out.assign(text);
    for (auto& c : out) {
        // ASCII letters alone are lowered, whatever the locale; the bytes of multi-byte characters
        // pass through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// Calls `visit` with each non-empty component of the path, stopping when it
// returns true; true when one did.
template <typename F>
bool anyComponent(std::string_view path, F&& visit) {
    std::size_t start = 0;
    while (start < path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // A leading, doubled or trailing slash yields an empty stretch, which is skipped: "/a//b"
        // visits "a" and "b".
        if (end > start && visit(path.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// The shortest and the longest name of a set.
struct Lengths {
    std::size_t shortest = 0;
    std::size_t longest = 0;
};
Lengths lengthsOf(const NameSet& set) {
    // An empty set keeps shortest at SIZE_MAX, so no text would fit its range and nothing would be
    // looked up.
    Lengths lengths{SIZE_MAX, 0};
    for (const auto& name : set) {
        lengths.shortest = std::min(lengths.shortest, name.size());
        lengths.longest = std::max(lengths.longest, name.size());
    }
    return lengths;
}

// The keys run from 0 to 4, and `inKeyOrder` makes one pass for each; a key added here without
// widening that loop would drop its signals.
int sortKey(const UnusedSignal& signal) {
    switch (signal.verdict) {
        case UnusedVerdict::blocker:
            return 0;
        case UnusedVerdict::unused:
            return signal.isStrong ? 1 : 2;
        case UnusedVerdict::active:
            return 3;
        case UnusedVerdict::context:
            break;
    }
    return 4;
}

// The signals in display order, copied or moved from `signals`: the sort
// key reads only the verdict and the strength, which a move leaves.
template <typename Signals>
std::vector<UnusedSignal> inKeyOrder(Signals&& signals) {
    std::vector<UnusedSignal> ordered;
    ordered.reserve(signals.size());
    // Each pass takes the signals of one key in their given order, which keeps equal keys stable.
    // Context, weak, blocker, strong have the keys 4, 2, 0, 1 and come out as blocker, strong,
    // weak, context.
    for (int key = 0; key <= 4; ++key) {
        for (auto& signal : signals) {
            if (sortKey(signal) != key) continue;
            // `Signals` is deduced as a reference for an lvalue, whose signals must stay intact,
            // and as a plain type for an rvalue, whose signals can be moved.
            if constexpr (std::is_reference_v<Signals>) {
                ordered.push_back(signal);
            } else {
                ordered.push_back(std::move(signal));
            }
        }
    }
    return ordered;
}

// The confidence of a candidate that passes, or nothing.
std::optional<UnusedConfidence> decide(const UnusedCandidate& candidate, const PlatformPathRules& rules) {
    UnusedSignalFamilySet evidence;
    UnusedSignalFamilySet strong;
    for (const auto& signal : candidate.signals) {
        // A single sign of use refuses the candidate, however much evidence stands against it.
        if (signal.verdict == UnusedVerdict::active) return std::nullopt;
        // Blockers and context count neither for nor against, so a blocked candidate can still
        // become an item and carries its blocker along in the signals.
        if (signal.verdict != UnusedVerdict::unused) continue;
        const auto bit = bitIndex(signal.family());
        // A family is one bit, so three unused signals of the same family still count as one piece
        // of evidence.
        evidence.set(bit);
        if (signal.isStrong) strong.set(bit);
    }
    // The evidence first: it costs no look at the path.
    if (evidence.count() < static_cast<std::size_t>(minimumIndependentFamilies)) return std::nullopt;
    const auto anchors = anchorFamilies(candidate.kind);
    // An empty anchor set means that the kind asks for no particular family, so the test applies
    // only when there are anchors.
    if (anchors.any() && (anchors & evidence).none()) return std::nullopt;
    if (isInMediaLibrary(candidate.path)) return std::nullopt;
    // Three weak families give high, and so do two strong ones; one strong and one weak family
    // give medium.
    const bool high = evidence.count() >= 3 || strong.count() >= 2;
    // The path is checked for a media master only when the evidence reached high, because medium
    // is the answer otherwise.
    if (!high || isMediaMaster(candidate.path, rules)) return UnusedConfidence::medium;
    return UnusedConfidence::high;
}

template <typename Candidate>
std::optional<UnusedItem> build(Candidate&& candidate, const PlatformPathRules& rules) {
    // Must come before the moves below, since it reads the signals and the path. A refused
    // candidate is returned from here with nothing moved out of it.
    const auto confidence = decide(candidate, rules);
    if (!confidence) return std::nullopt;
    UnusedItem item;
    if constexpr (std::is_reference_v<Candidate>) {
        item.signals = sorted(candidate.signals);
    } else {
        item.signals = inKeyOrder(std::move(candidate.signals));
    }
    // Each forward gives up just the member named after it, so using `candidate` again for the
    // next member is sound.
    item.path = std::forward<Candidate>(candidate).path;
    item.title = std::forward<Candidate>(candidate).title;
    item.allocSize = candidate.allocSize;
    item.kind = candidate.kind;
    item.confidence = *confidence;
    item.suggestedAction = std::forward<Candidate>(candidate).action;
    item.safety = candidate.safety;
    item.worktree = std::forward<Candidate>(candidate).worktree;
    return item;
}

}  // namespace

const NameSet& mediaLibraryExtensions() {
    static const NameSet set{"photoslibrary", "photolibrary", "aplibrary",  "imovielibrary", "fcpbundle",
                             "fcpproject",    "lrcat",        "lrcat-data", "lrdata",        "lrlibrary",
                             "cocatalog",     "cosessiondb",  "tvlibrary",  "musiclibrary"};
    return set;
}

const NameSet& mediaLibraryNames() {
    static const NameSet set{"photo booth library"};
    return set;
}

const NameSet& mediaMasterExtensions() {
    static const NameSet set{"cr2", "cr3", "crw", "nef", "nrw",  "arw", "srf", "sr2", "dng", "raf", "orf",
                             "rw2", "pef", "srw", "3fr", "iiq",  "x3f", "raw", "erf", "mos", "mrw", "kdc",
                             "dcr", "mov", "mp4", "m4v", "braw", "r3d", "mxf", "ari", "crm"};
    return set;
}

std::optional<UnusedItem> evaluate(const UnusedCandidate& candidate, const PlatformPathRules& rules) {
    return build(candidate, rules);
}

std::optional<UnusedItem> evaluate(UnusedCandidate&& candidate, const PlatformPathRules& rules) {
    return build(std::move(candidate), rules);
}

bool isInMediaLibrary(std::string_view path) {
    // The empty test must come first, because front() on an empty view is undefined.
    if (path.empty() || path.front() != '/') return false;
    const auto& names = mediaLibraryNames();
    const auto& extensions = mediaLibraryExtensions();
    // Only a component as long as a library name, or an extension as long
    // as a library extension, is lowered and looked up, in a buffer on the
    // stack: most components are neither.
    static const Lengths nameLengths = lengthsOf(names);
    // With the present tables a name must have exactly 19 characters and an extension 5 to 13 to
    // be looked up. The ranges are computed once, which is enough as the tables never change.
    static const Lengths extensionLengths = lengthsOf(extensions);
    std::array<char, 32> buffer{};
    // Call this only after `fits` has accepted the text: the loop itself does not check the
    // buffer's 32 characters. The view returned points into the buffer and is overwritten by the
    // next call, so it must be used at once.
    const auto lowered = [&](std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return std::string_view(buffer.data(), text.size());
    };
    const auto fits = [&](std::string_view text, const Lengths& lengths) {
        // The cap at the buffer's size guards the writes in `lowered`; a table entry longer than
        // 32 characters would therefore never match.
        return text.size() >= lengths.shortest && text.size() <= std::min(lengths.longest, buffer.size());
    };
    return anyComponent(path, [&](std::string_view component) {
        if (fits(component, nameLengths) && names.find(lowered(component)) != names.end()) return true;
        const auto extension = extensionOf(component);
        return !extension.empty() && fits(extension, extensionLengths) &&
               extensions.find(lowered(extension)) != extensions.end();
    });
}

bool isMediaMaster(std::string_view path, const PlatformPathRules& rules) {
    if (path.empty() || path.front() != '/') return false;
    // Always found, since the path begins with a slash. A path ending in a slash has an empty last
    // name and so no extension.
    const auto slash = path.rfind('/');
    std::string extension;
    lowerInto(extension, extensionOf(path.substr(slash + 1)));
    if (!extension.empty() && mediaMasterExtensions().count(std::string_view(extension)) > 0) return true;

    std::array<std::string_view, 3> first{};
    std::size_t count = 0;
    anyComponent(path, [&](std::string_view component) {
        if (count < first.size()) first[count] = component;
        // Counting goes one past the array, so that three components can be told from more. In
        // "/a/b/c/d" the fourth makes count 4 and ends the walk, with "a" and "c" left in first[0]
        // and first[2].
        return ++count > first.size();  // the fourth component is enough to know
    });
    // Three components would be at most the media folder itself, which does not count.
    if (count < 4) return false;
    for (const auto& folder : rules.mediaFolders) {
        if (first[0] == folder.users && first[2] == folder.name) return true;
    }
    return false;
}

std::vector<UnusedSignal> sorted(const std::vector<UnusedSignal>& signals) {
    return inKeyOrder(signals);
}

}  // namespace velmora::UnusedRule
