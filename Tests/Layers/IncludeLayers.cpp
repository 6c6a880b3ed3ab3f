#include "IncludeLayers.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "LayerRanks.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// The quoted include of a line, if it is one.
std::optional<std::string> quotedInclude(const std::string& line) {
    std::string rest = LayerRanks::trimmed(line);
    if (!rest.starts_with('#')) return std::nullopt;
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

std::vector<std::string> readLayerOrder(const fs::path& orderFile) {
    std::ifstream in(orderFile);
    std::vector<std::string> order;
    std::string line;
    while (std::getline(in, line)) {
        line = LayerRanks::trimmed(line);
        if (line.empty() || line.starts_with('#')) continue;
        while (line.ends_with('/')) line.pop_back();
        order.push_back(line);
    }
    return order;
}

std::vector<LayerViolation> checkIncludeLayers(const fs::path& sources,
                                               const std::vector<std::string>& order) {
    const LayerRanks layers(order);
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.is_regular_file() && isSource(entry.path())) {
            files.insert(entry.path().lexically_relative(sources).generic_string());
        }
    }
    std::vector<std::string> roots;
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.is_directory()) roots.push_back(entry.path().filename().string());
    }
    std::sort(roots.begin(), roots.end());

    const auto resolve = [&](const std::string& file,
                             const std::string& include) -> std::optional<std::string> {
        const auto local = (fs::path(file).parent_path() / include).lexically_normal().generic_string();
        if (files.contains(local)) return local;
        for (const auto& root : roots) {
            const auto candidate = (fs::path(root) / include).lexically_normal().generic_string();
            if (files.contains(candidate)) return candidate;
        }
        return std::nullopt;
    };

    std::vector<LayerViolation> violations;
    for (const auto& file : files) {
        const auto layer = layers.layerOf(file);
        if (!layer) {
            violations.push_back({file, "", file + " lies in no layer of the list"});
            continue;
        }
        std::ifstream in(sources / file);
        std::string line;
        while (std::getline(in, line)) {
            const auto include = quotedInclude(line);
            if (!include) continue;
            const auto target = resolve(file, *include);
            if (!target) continue;
            const auto targetLayer = layers.layerOf(*target);
            if (!targetLayer || layers.rank(*targetLayer) <= layers.rank(*layer)) continue;
            violations.push_back(
                {file, *include,
                 file + " includes \"" + *include + "\": " + *targetLayer + " is above " + *layer});
        }
    }
    return violations;
}

}  // namespace velmora::test
