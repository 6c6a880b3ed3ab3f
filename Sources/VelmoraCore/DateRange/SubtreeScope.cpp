#include "DateRange/SubtreeScope.hpp"

#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

// Whether the rollup node of this path holds only the rows stored under these
// very bytes. The rollup keys each name by its composed form, so names that
// compose alike (a composed and a decomposed "é", the Kelvin sign and "K")
// share one node. A name of ASCII alone is its own composed form, and only
// three ASCII characters are the composed form of another one (K, ';', '`'):
// without them no other name shares its node.
bool rollupNodeIsItsOwn(std::string_view path) {
    for (const char c : path) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == 'K' || c == ';' || c == '`') return false;
    }
    return true;
}

}  // namespace

SubtreeScope SubtreeScope::bounds(std::string_view rootPath) {
    const std::string normal = DirectoryTreeBuilder::normalize(rootPath);
    SubtreeScope scope;
    scope.lowerBound = normal == "/" ? normal : normal + "/";
    // "0" is the byte after "/": the first text that no longer begins with the bound.
    scope.upperBound = scope.lowerBound.substr(0, scope.lowerBound.size() - 1) + "0";
    scope.indexName = scanPathIndex;
    return scope;
}

SubtreeScope SubtreeScope::of(SQLiteDatabase& db, const std::string& scanId, std::string_view rootPath) {
    SubtreeScope scope = bounds(rootPath);
    auto st = db.prepare(R"(
    SELECT COUNT(*) FROM (
        SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path
        WHERE scanId = ? AND path >= ? AND path < ? LIMIT ?
    ))");
    st.bindAll(scanId, scope.lowerBound, scope.upperBound, static_cast<long long>(largeSubtreeRows));
    if (st.step() && st.columnInt64(0) >= largeSubtreeRows) scope.indexName = scanIndex;
    return scope;
}

SubtreeScope SubtreeScope::of(SQLiteDatabase& db, const std::string& scanId, std::string_view rootPath,
                              std::int64_t rowsAtLeast) {
    if (rowsAtLeast < largeSubtreeRows || !rollupNodeIsItsOwn(rootPath)) return of(db, scanId, rootPath);
    SubtreeScope scope = bounds(rootPath);
    scope.indexName = scanIndex;
    return scope;
}

}  // namespace velmora
