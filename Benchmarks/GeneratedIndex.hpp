// The indexes of the query benchmarks, one per size: a big scan of N million
// generated records below the home folder and a second scan of 1,000,000
// records beside it, built on first use in the benchmark's folder with the big
// scan's metadata, analysed, and the time the build took printed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedScan.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class GeneratedIndex {
public:
    // What a benchmark's indexes hold; every size is built from the same layout.
    struct Layout {
        std::string bigScan;
        std::string otherScan;
        std::string home;       // the big scan's root
        std::string otherRoot;  // the second scan's root
        // The folders of a scan of `count` records below `root`.
        std::function<std::vector<GeneratedScan::Segment>(const std::string& root, long long count)> segments;
        GeneratedScan::Draw draw;
    };

    // The index of `millions` million records in `folder`, built on the first
    // call for that size (the random numbers seeded with the size).
    static GeneratedIndex& of(const std::filesystem::path& folder, const Layout& layout, long long millions);

    // Sizes in millions from the environment variable `name`, "1,5" without it.
    static std::vector<long long> sizesFromEnvironment(const char* name);

    std::shared_ptr<IndexStore> store;
    std::filesystem::path path;
};

}  // namespace velmora
