// The records of one generated scan, written into a benchmark's index: either
// folders laid out by the caller with values it draws, or files spread over
// six top folders of a home folder (the million-record index of the MCP
// benchmarks). The same seed gives the same records, row for row.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"

namespace velmora {

class GeneratedScan {
public:
    // What a record holds beyond its path and kind; an empty optional is stored as NULL.
    struct Values {
        long long size = 0;  // allocated size too
        std::string modifiedAt;
        std::optional<std::string> category;
        std::optional<std::string> bundleId;
        std::optional<std::string> addedAt;
    };

    // `rows` records below `folder`: in folders of 1,000 entries, each folder's
    // row first ("d0000", "d0000/f000001" …), or flat ("f000", "f001" …).
    struct Segment {
        std::string folder;
        long long rows;
        bool withFolders;
    };

    // The values of one record, drawn from the scan's random numbers; it may
    // lengthen a file's path (with an extension).
    using Draw = std::function<Values(std::string& path, bool isDirectory, std::mt19937_64& random)>;

    // Writes the segments' records in order.
    static void write(IndexStore& store, const std::string& scanId, const std::vector<Segment>& segments,
                      std::mt19937_64& random, const Draw& draw);

    // Files only, each under one of six top folders of the home folder (Movies,
    // Library/Caches, Documents, Downloads, Projects, Music) in folders of
    // 1,000 numbered across the scan: "<home>/Movies/d0000/f0000000<extension>".
    // Sizes are whole 512-byte blocks; both dates fall between the two moments.
    struct HomeFiles {
        long long firstMillis = 0;  // the moments, in milliseconds since 1970
        long long lastMillis = 0;
        bool categories = true;               // a category drawn per file; "Other" for all otherwise
        bool bundleIds = false;               // one file in 20 of "com.bench.app0" … "com.bench.app44"
        int addedOutOfTen = 10;               // files in ten with an added date
        std::vector<std::string> extensions;  // one per file (with its dot); none when empty
    };
    static void writeHomeFiles(IndexStore& store, const std::string& scanId, const std::string& home,
                               long long count, const HomeFiles& files);

    // VELMORA_MCP_BENCH_RECORDS, 1,000,000 without it.
    static long long recordCountFromEnvironment();
};

}  // namespace velmora
