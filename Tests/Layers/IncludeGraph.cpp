/*
 * Walks a source tree once, at construction, and then tells for a given file which of its quoted
 * includes land on a file of that tree. The constructor gathers the file set and the top-level
 * folders; includesOf reads a file from disk on each call and hands its quoted paths to resolve,
 * which looks them up in the gathered set alone. Paths are kept relative to the sources with
 * forward slashes, so they can be compared as plain strings.
 */
#include "IncludeGraph.hpp"

#include <algorithm>
#include <fstream>

#include "LayerRanks.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// The quoted include of a line, if it is one.
std::optional<std::string> quotedInclude(const std::string& line) {
    std::string rest = LayerRanks::trimmed(line);
    if (!rest.starts_with('#')) return std::nullopt;
    // Trimming again after the `#` lets `  #  include "Feature/Engine.hpp"` count as an include
    // too.
    rest = LayerRanks::trimmed(rest.substr(1));
    if (!rest.starts_with("include")) return std::nullopt;
    rest = LayerRanks::trimmed(rest.substr(7));
    if (!rest.starts_with('"')) return std::nullopt;
    const auto end = rest.find('"', 1);
    if (end == std::string::npos) return std::nullopt;
    return rest.substr(1, end - 1);
}

bool isSource(const fs::path& path) {
    const auto ext = path.extension().string();
    return ext == ".hpp" || ext == ".cpp" || ext == ".h";
}

}  // namespace

IncludeGraph::IncludeGraph(const fs::path& sources) : sources_(sources) {
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.is_regular_file() && isSource(entry.path())) {
            files_.insert(entry.path().lexically_relative(sources).generic_string());
        }
    }
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.is_directory()) roots_.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting makes resolve try the roots in the same
    // order on each run.
    std::sort(roots_.begin(), roots_.end());
}

std::optional<std::string> IncludeGraph::resolve(const std::string& file, const std::string& include) const {
    // Normalising folds the `..` away: from Core/Base/Sneaky.hpp, `../Feature/Engine.hpp` becomes
    // Core/Feature/Engine.hpp, the form files_ holds.
    const auto local = (fs::path(file).parent_path() / include).lexically_normal().generic_string();
    if (files_.contains(local)) return local;
    for (const auto& root : roots_) {
        const auto candidate = (fs::path(root) / include).lexically_normal().generic_string();
        if (files_.contains(candidate)) return candidate;
    }
    return std::nullopt;
}

std::vector<ResolvedInclude> IncludeGraph::includesOf(const std::string& file) const {
    std::vector<ResolvedInclude> includes;
    std::ifstream in(sources_ / file);
    std::string line;
    while (std::getline(in, line)) {
        const auto include = quotedInclude(line);
        if (!include) continue;
        if (auto target = resolve(file, *include)) includes.push_back({file, *include, std::move(*target)});
    }
    return includes;
}

}  // namespace velmora::test
