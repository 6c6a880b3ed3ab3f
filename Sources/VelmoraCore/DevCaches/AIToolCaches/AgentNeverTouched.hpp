// What each coding-agent detector leaves alone among the agent's files:
// configuration, instructions, memory, credentials, settings, prompt history
// and the newest or running work. It tells which agent owns a path, whether
// a path is protected, and gives a one-line summary for people. It does not
// filter detector rows; tests check that no row touches these areas.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"

namespace velmora::AgentNeverTouched {

// "ClaudeCode", "Codex", "Cursor", "VSCode", "GeminiCLI": the order decides
// ownership where folders overlap.
const std::vector<std::string>& detectorNames();

// The folders that belong to the agent; none for other names.
std::vector<std::string> roots(const std::string& name, const DetectorEnvironment& env);
// Absolute glob patterns of the protected files and folders.
std::vector<std::string> patterns(const std::string& name, const DetectorEnvironment& env);
// Whether the path is a protected item or lies inside one (any case).
bool covers(const std::string& path, const std::string& detectorName, const DetectorEnvironment& env);
// The first agent whose folders hold the path (exact case).
std::optional<std::string> owner(const std::string& path, const DetectorEnvironment& env);
std::vector<std::string> labels(const std::string& name);
// "Never touched: " and the labels; nothing for a name without labels.
std::optional<std::string> line(const std::string& name);
// The never-touched line of the agent that owns the path.
std::optional<std::string> explainLine(const std::string& path, const DetectorEnvironment& env);

}  // namespace velmora::AgentNeverTouched
