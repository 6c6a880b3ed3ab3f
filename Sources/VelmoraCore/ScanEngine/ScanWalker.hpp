// Which directory walker a scan uses. The environment variable
// VELMORA_SCAN_WALKER chooses: "filemanager" or "foundation" (any case) the
// file-manager walker, anything else or nothing the bulk walker.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/DirectoryWalking.hpp"

namespace velmora {

enum class ScanWalker { fileManager, bulk };

// "fileManager" / "bulk".
std::string_view rawValue(ScanWalker walker);
// Exactly one of the two raw values (case-sensitive); nothing otherwise.
std::optional<ScanWalker> scanWalkerFromRaw(std::string_view raw);
// Read from the environment on every call.
ScanWalker defaultScanWalker();
// A walker of that kind holding the skip list.
std::unique_ptr<DirectoryWalking> makeWalker(ScanWalker walker, const ScanSkipList& skip);

}  // namespace velmora
