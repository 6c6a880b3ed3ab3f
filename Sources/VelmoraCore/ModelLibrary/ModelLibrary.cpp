/*
 * Turns developer-cache rows into a list of models and groups of models that share weights. build
 * keeps the rows that tool accepts, makes an entry of each, adds links for rows without an
 * annotation, sorts, and only then forms the groups, which need both the links and the order.
 * Paths tie it all together: probes, links, group lookups and removal choices match entries by
 * path. The totals and keepOnePaths then work on the finished lists.
 */
#include "ModelLibrary/ModelLibrary.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <numeric>

#include "DevCaches/ModelDuplicateFinder.hpp"

namespace velmora {

namespace {

// Trailing slashes go first, so "/a/b/" gives "b" and not an empty name. The size check keeps a
// lone "/", whose name is then empty.
std::string fileNameOf(const std::string& path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

// The number categories are listed beside the letters because u_isalpha leaves them out; they
// cover decimal digits, letter-like numbers such as Roman numerals, and others such as fractions.
bool isLetterOrNumber(UChar32 c) {
    if (u_isalpha(c)) return true;
    const auto type = u_charType(c);
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Larger models come first; the path breaks ties, so entries of equal size do not depend on the
// order of the rows.
bool bySizeThenPath(const ModelLibraryEntry& a, const ModelLibraryEntry& b) {
    if (a.sizeBytes != b.sizeBytes) return a.sizeBytes > b.sizeBytes;
    return a.path < b.path;
}

}  // namespace

int64_t ModelLibrary::storedBytes() const {
    int64_t total = 0;
    for (const auto& entry : entries) total += entry.sizeBytes;
    return total;
}

int64_t ModelLibrary::duplicateBytes() const {
    int64_t total = 0;
    for (const auto& group : duplicateGroups) total += group.extraBytes;
    return total;
}

std::optional<ModelTool> ModelLibrary::tool(const DevCacheRecord& record) {
    const auto tool = ModelTools::fromDetectorName(record.detectorName);
    if (!tool) return std::nullopt;
    // Rows that carry member data do not stand for one single model.
    if (record.membersJSON && !record.membersJSON->empty()) return std::nullopt;
    switch (*tool) {
        case ModelTool::ollama:
            if (record.label == "Unreferenced blobs") return std::nullopt;
            break;
        case ModelTool::lmStudio:
            if (record.label == "App cache") return std::nullopt;
            break;
        // The Hugging Face cache names a model's folder "models--" plus its owner and name;
        // folders of datasets begin differently and are left out here.
        case ModelTool::huggingFace:
            if (!fileNameOf(record.path).starts_with("models--")) return std::nullopt;
            break;
        case ModelTool::dockerModels:
            break;
    }
    return tool;
}

// Gathers letters and digits into a token and compares it at each separator, so "Qwen-MLX-4bit"
// matches by its second token, while "mlxtral" is one longer token and does not.
bool ModelLibrary::nameLooksMLX(const std::string& name) {
    std::string token;
    auto isMLX = [&token] {
        std::string lowered = token;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lowered == "mlx";
    };
    int32_t i = 0;
    const auto length = static_cast<int32_t>(name.size());
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        // U8_NEXT moves i past the character and sets c negative for ill-formed bytes, which then
        // act as separators.
        U8_NEXT(name.data(), i, length, c);
        if (c >= 0 && isLetterOrNumber(c)) {
            token.append(name, static_cast<size_t>(start), static_cast<size_t>(i - start));
            continue;
        }
        if (isMLX()) return true;
        token.clear();
    }
    // The last token has no separator after it, so it is compared here.
    return isMLX();
}

ModelLibrary ModelLibrary::build(const std::vector<DevCacheRecord>& records, const std::map<std::string, Probe>& probes) {
    std::vector<ModelLibraryEntry> entries;
    for (const auto& record : records) {
        const auto modelTool = tool(record);
        if (!modelTool) continue;
        const auto probe = probes.find(record.path);
        ModelLibraryEntry entry;
        entry.path = record.path;
        // The label comes before the folder name; withLegacyLinks later compares this name with
        // the label in a note.
        entry.name = record.label && !record.label->empty() ? *record.label : fileNameOf(record.path);
        entry.tool = *modelTool;
        if (const auto duplicates = record.duplicates()) {
            entry.links = duplicates->entries;
            entry.weightCount = duplicates->weightCount;
        }
        // Either sign is enough, so a model without a probe can still be marked by its name.
        entry.isMLX = nameLooksMLX(entry.name) || (probe != probes.end() && probe->second.isMLX);
        if (probe != probes.end()) entry.date = probe->second.date;
        entry.sizeBytes = record.sizeBytes;
        entry.safety = record.safety;
        entry.record = record;
        entries.push_back(std::move(entry));
    }
    // Runs after the loop because a note may refer to any entry, and before groups, which sees
    // only links.
    entries = withLegacyLinks(entries);
    std::stable_sort(entries.begin(), entries.end(), bySizeThenPath);
    auto groups = ModelLibrary::groups(entries);
    return {std::move(entries), std::move(groups)};
}

// An entry whose record has an annotation passes through unchanged. For the others, each reference
// in the note is matched by tool display name and entry name, and the first match at another path
// becomes a link; references without a match are dropped.
std::vector<ModelLibraryEntry> ModelLibrary::withLegacyLinks(const std::vector<ModelLibraryEntry>& entries) {
    std::vector<ModelLibraryEntry> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) {
        if (entry.record.duplicatesJSON) {
            out.push_back(entry);
            continue;
        }
        std::vector<DevCacheDuplicates::Entry> links;
        for (const auto& ref : ModelDuplicateFinder::parseNote(entry.record.note)) {
            for (const auto& other : entries) {
                if (ModelTools::displayName(other.tool) != ref.toolName || other.name != ref.label ||
                    other.path == entry.path)
                    continue;
                // Putting the two paths in order gives both sides of a pair the same weight key,
                // so groups counts that weight once. The smaller of the two sizes stands for the
                // shared bytes, since it cannot exceed what either model takes.
                const auto& [low, high] = std::minmax(entry.path, other.path);
                links.push_back({"", "legacy:" + low + "|" + high, std::min(entry.sizeBytes, other.sizeBytes),
                                 std::string(ModelTools::detectorName(other.tool)), other.path});
                break;
            }
        }
        if (links.empty()) {
            out.push_back(entry);
            continue;
        }
        auto linked = entry;
        linked.links = std::move(links);
        // Without a count keepOnePaths refuses to choose this entry, so a link guessed from a
        // note's names does not lead to a removal.
        linked.weightCount.reset();
        out.push_back(std::move(linked));
    }
    return out;
}

// Treats links as edges without direction and joins entries with a union-find: when A links to B
// and B to C, all three form one group, even if A and C share no link. Expects the order that
// build makes, since positions in the list decide the order within a group.
std::vector<ModelDuplicateGroup> ModelLibrary::groups(const std::vector<ModelLibraryEntry>& sorted) {
    std::map<std::string, size_t> position;
    // try_emplace keeps the first position when a path occurs twice.
    for (size_t i = 0; i < sorted.size(); ++i) position.try_emplace(sorted[i].path, i);

    std::vector<size_t> parent(sorted.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&parent](size_t x) {
        while (parent[x] != x) {
            // Points each visited node at its grandparent, which shortens the chain for later
            // lookups.
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    };
    std::set<size_t> members;
    for (size_t i = 0; i < sorted.size(); ++i) {
        for (const auto& link : sorted[i].links) {
            const auto found = position.find(link.path);
            // A link may name a path that is not listed, or the entry itself; neither joins
            // anything.
            if (found == position.end() || found->second == i) continue;
            const size_t k = found->second;
            const size_t rootI = find(i);
            const size_t rootK = find(k);
            if (rootI != rootK) parent[rootI] = rootK;
            members.insert(i);
            members.insert(k);
        }
    }

    std::map<size_t, std::vector<size_t>> buckets;
    // Only linked entries are members, and the set gives them in rising order, so each bucket
    // keeps the order of the sorted list.
    for (size_t member : members) buckets[find(member)].push_back(member);

    std::vector<ModelDuplicateGroup> groups;
    for (const auto& [root, positions] : buckets) {
        ModelDuplicateGroup group;
        for (size_t p : positions) group.entries.push_back(sorted[p]);
        // Copies held within a single tool do not make a group.
        if (group.tools().size() < 2) continue;

        std::map<std::string, std::pair<int64_t, std::set<ModelTool>>> weights;
        for (const auto& entry : group.entries) {
            for (const auto& link : entry.links) {
                const auto other = ModelTools::fromDetectorName(link.detector);
                if (!other) continue;
                // The first link seen for a weight sets its bytes; later links with the same key
                // only add tools.
                auto [it, fresh] = weights.try_emplace(link.weight, link.bytes, std::set<ModelTool>{});
                it->second.second.insert(entry.tool);
                it->second.second.insert(*other);
            }
        }
        for (const auto& [weight, value] : weights) {
            // Counts one copy per tool and leaves out the first: a weight of 4 GB held by three
            // tools adds 8 GB. The set holds at least the entry's own tool, so the subtraction
            // cannot go below 0.
            group.extraBytes += value.first * static_cast<int64_t>(value.second.size() - 1);
        }
        std::stable_sort(group.entries.begin(), group.entries.end(),
                         [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
        groups.push_back(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        if (a.extraBytes != b.extraBytes) return a.extraBytes > b.extraBytes;
        // front needs a group that is not empty, which the check for two tools ensures.
        return a.entries.front().path < b.entries.front().path;
    });
    return groups;
}

std::optional<ModelDuplicateGroup> ModelLibrary::group(const ModelLibraryEntry& entry) const {
    for (const auto& candidate : duplicateGroups) {
        for (const auto& member : candidate.entries) {
            if (member.path == entry.path) return candidate;
        }
    }
    return std::nullopt;
}

// Tries the copies outside the kept tool from the largest down and takes each one only if all
// those chosen so far can still be spared. Protected paths are not tried. The result is empty when
// the group has no entry of the kept tool.
std::set<std::string> ModelLibrary::keepOnePaths(const ModelDuplicateGroup& group, ModelTool keeping,
                                                 const std::set<std::string>& protectedPaths) const {
    const auto tools = group.tools();
    if (std::find(tools.begin(), tools.end(), keeping) == tools.end()) return {};
    std::set<std::string> libraryPaths;
    // A copy counts as staying only if it is an entry of this library, so a link to an unlisted
    // path saves nothing.
    for (const auto& entry : entries) libraryPaths.insert(entry.path);

    std::vector<const ModelLibraryEntry*> candidates;
    for (const auto& entry : group.entries) {
        if (entry.tool != keeping && !protectedPaths.contains(entry.path)) candidates.push_back(&entry);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto* a, const auto* b) { return bySizeThenPath(*a, *b); });

    const auto redundant = [](const ModelLibraryEntry& entry, const std::set<std::string>& remaining) {
        if (!entry.weightCount || *entry.weightCount < 1) return false;
        std::map<std::string, bool> survives;  // weight path -> some copy stays
        for (const auto& link : entry.links) {
            // One remaining copy is enough for a weight; a weight seen for the first time starts
            // as false.
            survives[link.weightPath] = survives[link.weightPath] || remaining.contains(link.path);
        }
        // The weight files with links must be as many as the finder examined: a model with 3 files
        // and links for only 2 holds one that may exist nowhere else.
        if (static_cast<int64_t>(survives.size()) != *entry.weightCount) return false;
        return std::all_of(survives.begin(), survives.end(), [](const auto& s) { return s.second; });
    };

    std::set<std::string> chosen;
    for (const auto* candidate : candidates) {
        auto trial = chosen;
        trial.insert(candidate->path);
        std::set<std::string> remaining;
        // set_difference needs sorted ranges, which std::set provides.
        std::set_difference(libraryPaths.begin(), libraryPaths.end(), trial.begin(), trial.end(),
                            std::inserter(remaining, remaining.end()));
        // Earlier choices are tested again, because the new candidate may be the copy they relied
        // on. If X and Y hold the only two copies of a weight, X is taken and Y then fails.
        const bool allPass = std::all_of(group.entries.begin(), group.entries.end(), [&](const auto& entry) {
            return !trial.contains(entry.path) || redundant(entry, remaining);
        });
        if (allPass) chosen = std::move(trial);
    }
    return chosen;
}

}  // namespace velmora
