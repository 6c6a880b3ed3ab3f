/*
 * Turns the order list into ranks and the sources into an include graph, then compares the rank of
 * each include's target layer with that of the including file. Violations come out by file in
 * sorted order, and within a file in line order.
 */
#include "IncludeLayers.hpp"

#include <fstream>

#include "IncludeGraph.hpp"
#include "LayerRanks.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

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
    const IncludeGraph graph(sources);

    std::vector<LayerViolation> violations;
    for (const auto& file : graph.files()) {
        const auto layer = layers.layerOf(file);
        if (!layer) {
            violations.push_back({file, "", file + " lies in no layer of the list"});
            continue;
        }
        for (const auto& include : graph.includesOf(file)) {
            const auto targetLayer = layers.layerOf(include.target);
            // An equal rank passes, so files of one layer may include each other. A target in no
            // layer is skipped here because the outer loop reports that file under its own name.
            if (!targetLayer || layers.rank(*targetLayer) <= layers.rank(*layer)) continue;
            violations.push_back({file, include.include,
                                  file + " includes \"" + include.include + "\": " + *targetLayer + " is above " +
                                      *layer});
        }
    }
    return violations;
}

}  // namespace velmora::test
