// Which of two paths a full walk of the scan roots visits first. A full walk
// keeps a hard-linked file's record under the first of its paths it meets
// (in parallel, the first one task walking alone would meet);
// an incremental rescan asks this order to keep the same path. Roots come in
// scan order; inside a root the walk follows each folder's listing order,
// and a parallel walk visits a root's top-level folders before its
// top-level files. Folder listings are read from the disk on first use and
// kept for the life of the value.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace velmora {

class WalkOrder {
public:
    struct Listed {
        long long index = 0;  // position in the folder's listing, from 0
        bool isDirectory = false;
    };
    using Listing = std::map<std::string, Listed>;  // entry name -> position

    WalkOrder(std::vector<std::string> roots, bool rootFilesLast)
        : roots_(std::move(roots)), rootFilesLast_(rootFilesLast) {}

    const std::vector<std::string>& roots() const { return roots_; }
    bool rootFilesLast() const { return rootFilesLast_; }

    // The position of the longest root that holds the path (the earlier of
    // equally long ones); 0 when none does.
    std::size_t rootIndex(const std::string& path) const;
    // The names of the path below the root.
    static std::vector<std::string> components(const std::string& path, const std::string& root);
    // The folder's entries by name, cached; empty when it cannot be listed.
    const Listing& listing(const std::string& folder);

    // True when a full walk visits `a` no later than `b`. Names missing from
    // their folder's listing come after every listed one.
    bool precedes(const std::string& a, const std::string& b);
    // The path of a non-empty list a full walk visits first; among paths
    // the order cannot tell apart, the earliest in the list.
    std::string earliest(const std::vector<std::string>& paths);

private:
    std::vector<std::string> roots_;
    bool rootFilesLast_ = false;
    std::map<std::string, Listing> listings_;
};

}  // namespace velmora
