// The layout of the Ask filter benchmarks' generated indexes, shared by the
// filter search's benchmark beside the sqlite3 tool and the filter model's
// beside the bare search: the two scans, the home folder, a folder of 100,000
// records, file names that carry extensions (about a third of them in the
// video, image and document lists), and the questions both run.
#pragma once

#include <string>
#include <vector>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterCriteria.hpp"
#include "GeneratedIndex.hpp"

namespace velmora::AskBenchLayout {

inline const std::string bigScan = "bench-big";
inline const std::string otherScan = "bench-other";
inline const std::string home = "/home/bench";
// The records of the folder "~/work".
inline constexpr long long folderRows = 100'000;

// The index of `millions` million records (and a second scan of 1 million
// beside it) in the Ask filter benchmarks' folder.
GeneratedIndex& index(long long millions);

// One question as the parser gives it: the chips in force.
struct Case {
    std::string name;
    std::vector<AskFilterChip> chips;

    AskFilterCriteria criteria() const { return AskFilterCriteria(chips); }
};

// Videos over 100 MB over the whole scan, the same within "~/work", and
// videos, images and documents together over 100 MB (about sixty LIKE patterns).
const std::vector<Case>& cases();

}  // namespace velmora::AskBenchLayout
