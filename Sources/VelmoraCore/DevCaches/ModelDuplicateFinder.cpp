/*
 * Weight files are narrowed in steps: measure() records size and file identity, files of equal
 * size are grouped, and only groups spanning several detectors are opened and hashed. Matches
 * between detectors then become entries and links per location, from which the note sentence and
 * the duplicates record are built. The sentence is also a format: parseNote takes it apart again
 * by its prefix and punctuation, so a change to its wording must be made on both sides.
 */
#include "DevCaches/ModelDuplicateFinder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Platform/ReadAt.hpp"
#include "Platform/SHA256.hpp"

namespace velmora {

namespace {

constexpr int64_t kBlock = 1'048'576;
// Two blocks: up to this length the head and tail together cover the whole file.
constexpr int64_t kWholeUpTo = 2'097'152;

// An inode number is unique only within its device, so both are needed to tell whether two paths
// reach one file.
struct FileID {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileID&) const = default;
};

struct Weight {
    // Position in the list of locations, which leads from a file back to the location to mark.
    size_t index = 0;
    std::string detector;
    std::string path;
    int64_t length = 0;
    std::optional<FileID> file;
};

// Trailing slashes are dropped first, so "/a/b/" gives "b"; "/" alone gives an empty text.
std::string lastComponent(const std::string& path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

bool singleDetector(const std::vector<const Weight*>& group) {
    return std::all_of(group.begin(), group.end(),
                       [&](const Weight* w) { return w->detector == group.front()->detector; });
}

std::vector<Weight> measure(const std::vector<DevCacheLocation>& locations, std::vector<int64_t>& counts) {
    std::vector<Weight> weights;
    for (size_t i = 0; i < locations.size(); ++i) {
        // The set drops a path listed twice in one location, so it is counted once.
        std::set<std::string> paths(locations[i].weightFiles.begin(), locations[i].weightFiles.end());
        for (const auto& path : paths) {
            struct stat st {};
            // stat follows symbolic links, so a link gets the identity of its target. Missing and
            // empty files are skipped and not counted.
            if (stat(path.c_str(), &st) != 0 || st.st_size < 1) continue;
            weights.push_back({i, locations[i].detectorName, path, static_cast<int64_t>(st.st_size),
                               FileID{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}});
            ++counts[i];
        }
    }
    return weights;
}

}  // namespace

std::optional<std::string> ModelDuplicateFinder::identity(const std::string& path, int64_t length) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> head = readAt(fd, 0, static_cast<size_t>(kBlock));
    std::optional<std::string> tail;
    // For a file of 1,572,864 bytes the tail starts at 2,097,152 - 1,048,576 = 1,048,576, right
    // after the head, so no byte is hashed twice. For 5 MiB it starts at 4 MiB, and the middle is
    // not read.
    if (head && !head->empty() && length > kBlock)
        tail = readAt(fd, std::max(length, kWholeUpTo) - kBlock, static_cast<size_t>(kBlock));
    close(fd);
    if (!head || head->empty()) return std::nullopt;
    // A file that has shrunk since it was measured may have no tail left; a hash of the head alone
    // would not be comparable with the others.
    if (length > kBlock && (!tail || tail->empty())) return std::nullopt;

    try {
        SHA256 hash;
        hash.update(*head);
        if (tail) hash.update(*tail);
        return SHA256::hex(hash.finish());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<DevCacheLocation> ModelDuplicateFinder::annotate(std::vector<DevCacheLocation> locations) {
    std::vector<int64_t> counts(locations.size(), 0);
    const std::vector<Weight> weights = measure(locations, counts);
    if (weights.empty()) return locations;

    std::map<int64_t, std::vector<const Weight*>> bySize;
    // The groups hold pointers into weights, which is const and so can't move its elements.
    for (const auto& w : weights) bySize[w.length].push_back(&w);

    std::map<size_t, std::vector<DevCacheDuplicates::Entry>> entries;
    std::map<size_t, std::vector<size_t>> links;
    std::map<std::string, std::optional<std::string>> identities;  // each file read once per run
    for (const auto& [length, sized] : bySize) {
        // A size found under one detector only can't be a match, so those files are never opened.
        if (singleDetector(sized)) continue;
        std::map<std::string, std::vector<const Weight*>> byContent;
        for (const Weight* w : sized) {
            // A failed read is remembered too, as an empty value, so the file is not tried again
            // and joins no content group.
            auto [it, fresh] = identities.try_emplace(w->path);
            if (fresh) it->second = identity(w->path, w->length);
            if (it->second) byContent[*it->second].push_back(w);
        }
        for (const auto& [id, group] : byContent) {
            if (singleDetector(group)) continue;
            for (const Weight* w : group) {
                // Each pair is visited in both directions, so both locations end up marked.
                for (const Weight* r : group) {
                    if (r->detector == w->detector) continue;
                    // Hard links and symbolic links to one file take no extra space and are not
                    // copies.
                    if (w->file && r->file && *w->file == *r->file) continue;
                    DevCacheDuplicates::Entry entry{w->path, id, w->length, r->detector, locations[r->index].path};
                    auto& list = entries[w->index];
                    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(std::move(entry));
                    links[w->index].push_back(r->index);
                }
            }
        }
    }
    if (links.empty()) return locations;

    for (const auto& [i, linked] : links) {
        // Several shared files can link the same two locations; each other location is named once,
        // in order of first appearance.
        std::vector<size_t> others;
        for (size_t j : linked) {
            if (std::find(others.begin(), others.end(), j) == others.end()) others.push_back(j);
        }
        std::string sentence(notePrefix);
        for (size_t k = 0; k < others.size(); ++k) {
            const auto& other = locations[others[k]];
            if (k > 0) sentence += ", ";
            sentence += DevCacheDetectorCatalog::info(other.detectorName).displayName + " (" +
                        other.label.value_or(lastComponent(other.path)) + ")";
        }
        sentence += ".";
        auto& location = locations[i];
        // An existing note is kept in front, which is why parseNote searches for the prefix
        // instead of expecting it at the start.
        location.note = location.note ? *location.note + " " + sentence : sentence;
        location.duplicates = DevCacheDuplicates{counts[i], entries[i]};
    }
    return locations;
}

// With "A (x), B (y)." after the prefix, the text is cut at the first ")." to "A (x), B (y)",
// split at "), " into "A (x" and "B (y)", and gives the pairs A, x and B, y. A piece without " ("
// is skipped.
std::vector<ModelDuplicateRef> ModelDuplicateFinder::parseNote(const std::optional<std::string>& note) {
    if (!note) return {};
    const auto start = note->find(notePrefix);
    if (start == std::string::npos) return {};
    std::string rest = note->substr(start + notePrefix.size());
    if (const auto end = rest.find(")."); end != std::string::npos) rest = rest.substr(0, end) + ")";
    std::vector<ModelDuplicateRef> refs;
    size_t from = 0;
    while (from <= rest.size()) {
        auto cut = rest.find("), ", from);
        std::string piece = rest.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        if (piece.ends_with(')')) piece.pop_back();
        if (const auto open = piece.find(" ("); open != std::string::npos)
            refs.push_back({piece.substr(0, open), piece.substr(open + 2)});
        if (cut == std::string::npos) break;
        from = cut + 3;
    }
    return refs;
}

}  // namespace velmora
