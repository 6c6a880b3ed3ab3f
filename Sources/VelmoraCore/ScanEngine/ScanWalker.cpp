/*
 * Turns walker kinds into their raw texts and back, picks the default kind from the environment
 * and builds the matching walker object.
 */
#include "ScanEngine/ScanWalker.hpp"

#include <cstdlib>
#include <string>

#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/FileEnumerator.hpp"

namespace velmora {

std::string_view rawValue(ScanWalker walker) {
    // These texts must stay the ones scanWalkerFromRaw accepts, or a stored kind would not read
    // back.
    return walker == ScanWalker::fileManager ? "fileManager" : "bulk";
}

std::optional<ScanWalker> scanWalkerFromRaw(std::string_view raw) {
    if (raw == "fileManager") return ScanWalker::fileManager;
    if (raw == "bulk") return ScanWalker::bulk;
    return std::nullopt;
}

ScanWalker defaultScanWalker() {
    const char* value = std::getenv("VELMORA_SCAN_WALKER");
    if (value == nullptr) return ScanWalker::bulk;
    std::string lower(value);
    // Only ASCII letters are lowered, so the locale has no influence: "FileManager" becomes
    // "filemanager" and matches below.
    for (auto& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower == "filemanager" || lower == "foundation" ? ScanWalker::fileManager : ScanWalker::bulk;
}

std::unique_ptr<DirectoryWalking> makeWalker(ScanWalker walker, const ScanSkipList& skip) {
    if (walker == ScanWalker::fileManager) return std::make_unique<FileEnumerator>(skip);
    return std::make_unique<BulkFileEnumerator>(skip);
}

}  // namespace velmora
