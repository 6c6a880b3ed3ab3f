// What the coding-agent plugin card draws, as plain values: one row per tool
// (Claude Code, then Codex) with the plugin's state and the agent's
// application, and for each row its trailing part (the pill, the button, or
// the loading mark with its text), the failure line, its border and opacity.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <QVariantMap>

#include "Agents/AgentPluginTool.hpp"
#include "Features/AgentAccess/AgentPluginModel.hpp"

namespace velmora {

class AgentsModel;

struct AgentPluginCardContent {
    struct Row {
        AgentPluginTool tool = AgentPluginTool::claudeCode;
        AgentPluginModel::RowState state;
        std::optional<std::filesystem::path> appURL;
        bool operator==(const Row&) const = default;
    };

    // The rows of the two models' current states.
    static std::vector<Row> rows(const AgentPluginModel& plugins, const AgentsModel& agents);

    // One row as the view draws it: "tool", "client", "name", "appURL",
    // "pill" (empty while working), "tone", "symbol", "tooltip" (the pill's),
    // "button" ("install", "remove", "dismiss" or empty), "buttonText",
    // "buttonPrimary", "workingText" (empty unless working), "failure" (empty
    // unless failed), "installedBorder" and "opacity".
    static QVariantMap describe(const Row& row);
};

}  // namespace velmora
