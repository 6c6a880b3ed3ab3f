// The layers of an order file by rank, bottom first: which listed folder holds
// a file, and how high it lies.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class LayerRanks {
public:
    explicit LayerRanks(const std::vector<std::string>& order);

    // The listed folder nearest around `file` (a path relative to the sources),
    // or the file itself where the list names it.
    std::optional<std::string> layerOf(const std::string& file) const;
    std::size_t rank(const std::string& layer) const { return rank_.at(layer); }

    // The text without the blanks at either end.
    static std::string trimmed(const std::string& text);

private:
    std::map<std::string, std::size_t> rank_;
};

}  // namespace velmora::test
