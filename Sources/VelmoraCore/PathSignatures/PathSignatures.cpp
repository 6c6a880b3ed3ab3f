/*
 * Finds the signature of a path by testing its prefixes from the whole path up to the first
 * component. The table's patterns are compiled into globs for one home and rule set and cached;
 * match picks candidates by component count, tests the pattern, then the markers, and keeps the
 * heaviest glob. Folded components serve for comparing, while those in their kept letter case
 * build the result and the marker paths. The lock covers the cache alone, and each lookup holds
 * its own shared pointer to the table.
 */
#include "PathSignatures/PathSignatures.hpp"

#include <atomic>
#include <memory>
#include <mutex>

#include "PathSignatures/Glob.hpp"
#include "PathSignatures/PathSignatureTable.hpp"
#include "Platform/FileExistence.hpp"
#include "Platform/PathComponents.hpp"

namespace velmora {

namespace {

struct CompiledGlob {
    // Points into the process-wide signature vector, so a compiled table does not own its
    // signatures.
    const PathSignature* signature;
    Glob glob;
    size_t fixedComponents;  // parts other than "**": the fewest components it can match
    bool hasAnyDepth;
};

// The table compiled for one home folder. Globs are kept in table order and
// pattern order; two indexes let a depth look only at globs that can match
// that many components: those without "**" by their exact length, and every
// glob with "**".
struct CompiledTable {
    std::string home;
    PlatformPathRules rules;
    std::vector<CompiledGlob> globs;
    std::vector<std::vector<size_t>> byLength;
    std::vector<size_t> withAnyDepth;
};

// Guards cachedTable. The counter is atomic because compilationCount reads it without this lock.
std::mutex cacheLock;
std::shared_ptr<const CompiledTable> cachedTable;
std::atomic<std::uint64_t> compilations{0};

std::shared_ptr<const CompiledTable> compile(std::string_view home, const PlatformPathRules& rules) {
    auto table = std::make_shared<CompiledTable>();
    table->home = std::string(home);
    table->rules = rules;
    for (const PathSignature& signature : PathSignatures::all()) {
        for (const std::string& pattern : signature.patterns) {
            Glob glob(pattern, home, rules);
            size_t fixed = 0;
            bool anyDepth = false;
            for (const auto& part : glob.parts) {
                if (part.kind == Glob::Part::Kind::anyDepth) {
                    anyDepth = true;
                } else {
                    ++fixed;
                }
            }
            // Indexes are handed out in ascending order, so both index lists come out sorted; the
            // merge in match relies on that.
            const size_t index = table->globs.size();
            table->globs.push_back({&signature, std::move(glob), fixed, anyDepth});
            if (anyDepth) {
                table->withAnyDepth.push_back(index);
            } else {
                // Slot n holds the globs of exactly n components: a first glob of three parts
                // grows the list to four slots and goes into slot 3.
                if (table->byLength.size() <= fixed) table->byLength.resize(fixed + 1);
                table->byLength[fixed].push_back(index);
            }
        }
    }
    compilations.fetch_add(1, std::memory_order_relaxed);
    return table;
}

std::shared_ptr<const CompiledTable> compiledTable(std::string_view home, const PlatformPathRules& rules) {
    // Held through a compile, so callers arriving meanwhile wait and reuse the result. Only one
    // table is kept; replacing it for another home leaves the old one alive for lookups that still
    // hold it.
    std::lock_guard lock(cacheLock);
    if (cachedTable && cachedTable->home == home && cachedTable->rules == rules) return cachedTable;
    cachedTable = compile(home, rules);
    return cachedTable;
}

std::string joinedPrefix(const std::vector<std::string>& components, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += '/';
        out += components[i];
    }
    return out.empty() ? std::string("/") : out;
}

bool anyMarker(const std::string& folder, const std::vector<std::string>& markers,
               const PathSignatures::MarkerProbe& probe) {
    for (const std::string& marker : markers) {
        if (probe(folder + "/" + marker)) return true;
    }
    return false;
}

// Whether a glob that matched the first `depth` components counts, given its
// signature's markers.
bool markersAccept(const CompiledGlob& entry, const std::vector<std::string>& keptCase, size_t depth,
                   const PathSignatures::MarkerProbe& probe) {
    const PathSignature& signature = *entry.signature;
    if (!signature.hasMarkers()) return true;
    // One self marker is enough; the project markers are then not probed.
    if (anyMarker(joinedPrefix(keptCase, depth), signature.selfMarkers, probe)) return true;
    if (signature.projectMarkers.empty()) return false;
    const auto tail = static_cast<size_t>(entry.glob.tailCount);
    if (depth < tail) return false;
    // The project folder of a tail that reaches the root is the root itself,
    // written empty so that the marker path has a single slash.
    const std::string project = depth == tail ? std::string() : joinedPrefix(keptCase, depth - tail);
    return anyMarker(project, signature.projectMarkers, probe);
}

}  // namespace

const std::vector<PathSignature>& PathSignatures::all() { return PathSignatureTable::entries(); }

std::string PathSignatures::canonical(std::string_view path, const PlatformPathRules& rules) {
    for (const std::string& prefix : rules.privateFoldedPrefixes) {
        // The prefix must end at a component border: if the rules list "/tmp", then "/tmp/x"
        // becomes "/private/tmp/x", but "/tmpfiles" is left alone.
        if (path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/')) {
            return "/private" + std::string(path);
        }
    }
    return std::string(path);
}

std::optional<PathSignatureMatch> PathSignatures::match(std::string_view path, std::string_view home,
                                                        const MarkerProbe& markerExists,
                                                        const PlatformPathRules& rules) {
    const std::string canonicalPath = canonical(path, rules);
    const std::vector<std::string> folded = Glob::components(canonicalPath);
    const std::vector<std::string> keptCase = pathComponents(canonicalPath);
    const size_t n = folded.size();
    // Both lists are indexed by the same depth below, so their counts must agree. The root and an
    // empty path have no components and get no match.
    if (n == 0 || keptCase.size() != n) return std::nullopt;

    const MarkerProbe diskProbe = [](const std::string& p) { return FileExistence::system().exists(p); };
    const MarkerProbe& probe = markerExists ? markerExists : diskProbe;
    const auto table = compiledTable(home, rules);
    static const std::vector<size_t> noGlobs;

    // The deepest prefix with an accepted glob wins, even when an ancestor would match a heavier
    // pattern.
    for (size_t depth = n; depth >= 1; --depth) {
        const std::span<const std::string> prefix(folded.data(), depth);
        const auto& exact = depth < table->byLength.size() ? table->byLength[depth] : noGlobs;
        const auto& deep = table->withAnyDepth;
        const CompiledGlob* best = nullptr;
        // Walk both index lists merged back into table order, so that ties
        // and probes go exactly as a walk over the whole table would.
        size_t i = 0, j = 0;
        while (i < exact.size() || j < deep.size()) {
            // Takes the smaller index next: exact {2, 7} and deep {4} are visited as 2, 4, 7.
            const bool takeExact = j == deep.size() || (i < exact.size() && exact[i] < deep[j]);
            const CompiledGlob& entry = table->globs[takeExact ? exact[i++] : deep[j++]];
            if (entry.fixedComponents > depth) continue;
            const auto& last = entry.glob.parts.back();
            // A cheap test before the full match, which must cover the last component anyway.
            // There is always a last part here, because a glob without parts sits in slot 0 and
            // depth never goes below 1.
            if (last.kind == Glob::Part::Kind::literal && last.text != prefix.back()) continue;
            if (!entry.glob.matches(prefix)) continue;
            // Markers come after the pattern test because each probe may go to the disk.
            if (!markersAccept(entry, keptCase, depth, probe)) continue;
            // Strictly greater, so of two globs with equal weight the earlier one in the table
            // stays.
            if (best == nullptr || entry.glob.weight > best->glob.weight) best = &entry;
        }
        if (best != nullptr) return PathSignatureMatch{*best->signature, joinedPrefix(keptCase, depth), depth == n};
    }
    return std::nullopt;
}

bool PathSignatures::matchesExactly(const PathSignature& signature, std::string_view path, std::string_view home,
                                    const PlatformPathRules& rules) {
    const std::vector<std::string> components = Glob::components(canonical(path, rules));
    for (const std::string& pattern : signature.patterns) {
        if (Glob(pattern, home, rules).matches(components)) return true;
    }
    return false;
}

std::uint64_t PathSignatures::compilationCount() { return compilations.load(std::memory_order_relaxed); }

}  // namespace velmora
