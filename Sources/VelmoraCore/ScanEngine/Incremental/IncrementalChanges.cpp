#include "ScanEngine/Incremental/IncrementalChanges.hpp"

namespace velmora {

bool IncrementalChanges::isWithin(std::string_view path, std::string_view root) {
    if (root == "/") return path.starts_with('/');
    if (!path.starts_with(root)) return false;
    return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace velmora
