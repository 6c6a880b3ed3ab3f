// Application rollup rows and the checks the derived-row tests run on them:
// rollups are read largest first and replaced all at once, and a scan
// abandoned through the store gets no new ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/AppRollup.hpp"

namespace velmora::test {

// A rollup named "<bundleId> App" with a small breakdown.
AppRollup rollup(const std::string& scanId, const std::string& bundleId, std::int64_t size);

std::vector<std::string> bundleIds(const std::vector<AppRollup>& rollups);

// Expects the write to fail as writeFailed caused by a CancellationError.
void expectCancelled(const std::function<void()>& write);

// Writes rollups of "scan-1" and "scan-2" in an empty index and checks their
// order, a replacement, a failed replacement that keeps the old rows,
// clearing and deleting.
void expectRollupsLargestFirstAndReplacedAtOnce(IndexStore& store);

// Abandons the scan "gone" after one rollup and checks that writes and
// non-empty replacements are refused while clearing still works.
void expectAbandonedScanGetsNoNewRollups(IndexStore& store);

}  // namespace velmora::test
