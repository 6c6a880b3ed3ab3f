// Gathers the agent status document from the index and the home folder's
// volume and writes it atomically to ~/.velmora/run/status.json (0600, in a
// folder created 0700). Only the desktop application refreshes it, after
// each free-space sample and each reclaim; the other programs never write it.
//
// Threading: build and refresh block on index reads and file work, so they
// run off the main thread. Two refreshes may overlap: each writes its own
// temporary file and renames it over the file, so readers always see a whole
// document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Agents/AgentStatus.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/Logger.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora::AgentStatusFile {

// Detector name and the display name the file uses as its key, in order.
using ToolTable = std::vector<std::pair<std::string, std::string>>;

// "ClaudeCode", "Codex", "Cursor", "GeminiCLI".
const ToolTable& agentTools();
// "Ollama", "HuggingFace", "LMStudio".
const ToolTable& modelTools();

// ~/.velmora/run/status.json of the current user.
std::filesystem::path defaultURL();

// The bytes per display name of the records whose detector is in the table
// (a negative size counts as 0); names that add up to 0 are left out.
std::map<std::string, std::int64_t> totals(const std::vector<DevCacheRecord>& records,
                                           const ToolTable& tools);

// The status of the index's default scan and the given volume. Never fails:
// an unreadable index, no scans or no default scan leave out `scanAt` and
// give empty totals; an unknown volume leaves out both space figures.
AgentStatus build(IndexStore& store, const std::optional<VolumeCapacity>& volume, std::int64_t freeFloorBytes,
                  const std::string& appVersion, Date now);

// Writes the status to `url` through a temporary file and a rename. Throws
// std::filesystem::filesystem_error or JSONText::EncodeError; the old file
// stays as it was and no temporary file is left behind.
void write(const AgentStatus& status, const std::filesystem::path& url);

// Builds the status with the capacity of the home folder's volume and writes
// it. Never fails to its caller: a failed write is logged as the line
// "Velmora: could not write status.json: " and the reason.
void refresh(IndexStore& store, std::int64_t freeFloorBytes, const std::string& appVersion,
             const std::filesystem::path& url, Date now);
void refresh(IndexStore& store, std::int64_t freeFloorBytes, const std::string& appVersion,
             const std::filesystem::path& url, Date now, const Logger& log);

}  // namespace velmora::AgentStatusFile
