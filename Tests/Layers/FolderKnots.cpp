/*
 * Turns the includes between files into a graph of folders and reports the rings in it.
 * findFolderKnots does this twice, with listed folders and then with own folders: FolderOf maps a
 * file to its folder, folderEdges keeps one include for each ordered pair of folders, rings finds
 * the connected sets and knotMessage words them. The second pass drops what the first has already
 * covered. checkSourcesBesideHeaders works apart from this and compares layers through LayerRanks.
 */
#include "FolderKnots.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "IncludeGraph.hpp"
#include "LayerRanks.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// The folder a file counts in, at one of two levels: the outermost listed
// folder around it, or its own folder (every subfolder on its own). A file
// the list names outside every listed folder counts on its own at both.
class FolderOf {
public:
    enum class Level { listed, own };

    FolderOf(const std::vector<std::string>& order, const IncludeGraph& graph, Level level) : level_(level) {
        // An entry counts as a file only when the graph holds it; anything else, a misspelt name
        // included, is kept as a folder.
        for (const auto& entry : order) (graph.files().contains(entry) ? files_ : folders_).push_back(entry);
    }

    std::optional<std::string> operator()(const std::string& file) const {
        std::optional<std::string> outermost;
        for (const auto& folder : folders_) {
            // The added "/" keeps "Core/Cache" from claiming "Core/CacheOld/a.hpp". The shortest
            // match is the outermost folder: with "Core/Cache" and "Core/Cache/Wiring" both
            // listed, a file in Wiring gets "Core/Cache".
            if (file.starts_with(folder + "/") && (!outermost || folder.size() < outermost->size())) {
                outermost = folder;
            }
        }
        if (outermost) {
            if (level_ == Level::listed) return outermost;
            return fs::path(file).parent_path().generic_string();
        }
        // Reached only outside the listed folders, so a listed file inside a listed folder still
        // counts with that folder.
        if (std::find(files_.begin(), files_.end(), file) != files_.end()) return file;
        return std::nullopt;
    }

private:
    Level level_;
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

using FolderEdges = std::map<std::string, std::map<std::string, ResolvedInclude>>;

// The strongly connected sets of more than one folder (Tarjan's algorithm).
std::vector<std::vector<std::string>> rings(const FolderEdges& edges) {
    // `index` numbers the folders in the order of their visit; `low` is the smallest number known
    // to be reachable among folders still on the stack.
    std::map<std::string, std::size_t> index;
    std::map<std::string, std::size_t> low;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> found;
    std::size_t visited = 0;
    const std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = visited;
        low[folder] = visited;
        ++visited;
        stack.push_back(folder);
        if (const auto out = edges.find(folder); out != edges.end()) {
            for (const auto& [next, include] : out->second) {
                if (!index.contains(next)) {
                    visit(next);
                    low[folder] = std::min(low[folder], low[next]);
                } else if (std::find(stack.begin(), stack.end(), next) != stack.end()) {
                    // Only a folder still on the stack can lead back here; one already popped
                    // belongs to a finished set and must not lower `low`.
                    low[folder] = std::min(low[folder], index[next]);
                }
            }
        }
        // A lower `low` means the ring began at an earlier folder, so this one stays on the stack
        // for it. With A and B including each other, A is 0 and B is 1, B's `low` drops to 0, and
        // A later pops both.
        if (low[folder] != index[folder]) return;
        std::vector<std::string> ring;
        do {
            ring.push_back(stack.back());
            stack.pop_back();
        } while (ring.back() != folder);
        // A folder in no ring comes off the stack as a set of one.
        if (ring.size() < 2) return;
        std::sort(ring.begin(), ring.end());
        found.push_back(std::move(ring));
    };
    for (const auto& [folder, out] : edges) {
        if (!index.contains(folder)) visit(folder);
    }
    // Sorted so that the result does not depend on which folder the search entered first.
    std::sort(found.begin(), found.end());
    return found;
}

std::string knotMessage(const std::vector<std::string>& ring, const FolderEdges& edges) {
    std::string message;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        message += i == 0 ? "" : i + 1 == ring.size() ? " and " : ", ";
        message += ring[i];
    }
    message += " include each other:";
    std::string separator = " ";
    for (const auto& from : ring) {
        // at() cannot throw here: in a ring of two or more, each folder has an edge to another.
        for (const auto& [to, include] : edges.at(from)) {
            if (std::find(ring.begin(), ring.end(), to) == ring.end()) continue;
            message += separator + include.file + " includes \"" + include.include + "\"";
            separator = "; ";
        }
    }
    return message;
}

}  // namespace

namespace {

FolderEdges folderEdges(const IncludeGraph& graph, const FolderOf& folderOf) {
    FolderEdges edges;
    for (const auto& file : graph.files()) {
        const auto from = folderOf(file);
        if (!from) continue;
        for (const auto& include : graph.includesOf(file)) {
            const auto to = folderOf(include.target);
            // Includes within one folder make no edge. try_emplace keeps the first include met for
            // a pair, so a message names one example for each direction, not the full list.
            if (to && *to != *from) edges[*from].try_emplace(*to, include);
        }
    }
    return edges;
}

}  // namespace

std::vector<FolderKnot> findFolderKnots(const fs::path& sources, const std::vector<std::string>& order) {
    const IncludeGraph graph(sources);
    const FolderOf listedOf(order, graph, FolderOf::Level::listed);
    const FolderOf ownOf(order, graph, FolderOf::Level::own);
    std::vector<FolderKnot> knots;
    const auto listedEdges = folderEdges(graph, listedOf);
    for (auto& ring : rings(listedEdges)) {
        // Worded before the push_back, which moves `ring` away.
        auto message = knotMessage(ring, listedEdges);
        knots.push_back({std::move(ring), std::move(message)});
    }
    // A ring of folders that spans several listed folders closes a ring among
    // those, named above; what is left are the knots inside one listed folder.
    const auto ownEdges = folderEdges(graph, ownOf);
    for (auto& ring : rings(ownEdges)) {
        std::set<std::string> listed;
        for (const auto& folder : ring) {
            // FolderOf expects a path inside a folder, so "Core/Cache" is asked as "Core/Cache/."
            // to match the listed "Core/Cache". A file that counts on its own is asked by its own
            // name.
            if (const auto outer = listedOf(graph.files().contains(folder) ? folder : folder + "/."))
                listed.insert(*outer);
        }
        if (listed.size() != 1) continue;
        auto message = knotMessage(ring, ownEdges);
        knots.push_back({std::move(ring), std::move(message)});
    }
    return knots;
}

std::vector<LayerViolation> checkSourcesBesideHeaders(const fs::path& sources,
                                                      const std::vector<std::string>& order) {
    const LayerRanks layers(order);
    const IncludeGraph graph(sources);
    std::vector<LayerViolation> violations;
    for (const auto& file : graph.files()) {
        if (!file.ends_with(".cpp")) continue;
        const auto stem = file.substr(0, file.size() - 4);
        for (const auto* extension : {".hpp", ".h"}) {
            const auto header = stem + extension;
            if (!graph.files().contains(header)) continue;
            const auto sourceLayer = layers.layerOf(file);
            const auto headerLayer = layers.layerOf(header);
            // Two files without a layer compare equal and pass; one with a layer and one without
            // do not.
            if (sourceLayer == headerLayer) continue;
            violations.push_back({file, header,
                                  file + " lies in " + sourceLayer.value_or("no layer") + ", its header " +
                                      header + " in " + headerLayer.value_or("no layer")});
        }
    }
    return violations;
}

}  // namespace velmora::test
