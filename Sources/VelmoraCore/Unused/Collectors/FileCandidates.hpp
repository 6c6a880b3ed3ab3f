// What the collectors of single files (downloads, documents) share: when a
// file was added, the "Added" signal, and the candidate that moves the file
// to the Trash once the user confirms.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/SpotlightReading.hpp"
#include "Platform/UnusedDate.hpp"
#include "Unused/UnusedCandidate.hpp"
#include "UnusedValues/UnusedIndexEntry.hpp"

namespace velmora::FileCandidates {

// When the file was added: Spotlight's date, else the index's.
std::optional<UnusedDate> addedAt(const std::optional<SpotlightInfo>& info, const UnusedIndexEntry& entry);

// The "Added" signal: a sign of disuse reading `olderText` when the file was
// added before the limit, else a sign of use that says how long ago.
UnusedSignal added(UnusedDate added, bool older, std::string olderText, bool strong, UnusedDate now);

// The file as a candidate of `kind`, titled by its last name, moved to the
// Trash with the user's confirmation.
UnusedCandidate trashCandidate(const UnusedIndexEntry& entry, UnusedKind kind,
                               std::vector<UnusedSignal> signals);

}  // namespace velmora::FileCandidates
