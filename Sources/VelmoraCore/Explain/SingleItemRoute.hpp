// How a planned single path is reclaimed.
#pragma once

#include <string>

namespace velmora {

struct SingleItemRoute {
    enum class Kind {
        devCacheRow,     // the path is itself a developer-cache row; value: detector name
        devCacheMember,  // a listed member of an agent or model row; value: detector name
        insideDevCache,  // inside another detector's row, moved to the Trash; value: detector name
        unused,          // an unused item; value: the stored name of its kind
        trash,           // a plain Trash move of the indexed path
    };

    Kind kind = Kind::trash;
    std::string value;

    static SingleItemRoute devCacheRow(std::string detectorName) {
        return {Kind::devCacheRow, std::move(detectorName)};
    }
    static SingleItemRoute devCacheMember(std::string detectorName) {
        return {Kind::devCacheMember, std::move(detectorName)};
    }
    static SingleItemRoute insideDevCache(std::string detectorName) {
        return {Kind::insideDevCache, std::move(detectorName)};
    }
    static SingleItemRoute unused(std::string kind) { return {Kind::unused, std::move(kind)}; }
    static SingleItemRoute trash() { return {Kind::trash, {}}; }

    bool operator==(const SingleItemRoute&) const = default;
};

}  // namespace velmora
