/*
 * Turns the states of the plugin model and the AI client model into the value maps that the plugin
 * card draws. rows() joins the two models by tool, and describe() maps one joined row to texts,
 * tone and button. Neither keeps state or changes a model, so the caller has to run both again
 * after a change and compare the results itself.
 */
#include "Features/AgentAccess/AgentPluginCardContent.hpp"

#include <QString>

#include "Features/AgentAccess/AgentsModel.hpp"
#include "Model/L10n.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// Looks the text up through L10n rather than Qt's own translation, then converts it for the map.
QString tr(std::string_view text) {
    return qtText(L10n::tr(text));
}

}  // namespace

std::vector<AgentPluginCardContent::Row> AgentPluginCardContent::rows(const AgentPluginModel& plugins,
                                                                      const AgentsModel& agents) {
    std::vector<Row> rows;
    for (const auto tool : AgentPluginTools::allCases) {
        Row row{tool, plugins.state(tool), std::nullopt};
        const auto entry = agents.states().find(AgentPluginTools::client(tool));
        // A client without a detection entry leaves appURL empty; the row is still added, so the
        // card keeps one row per tool.
        if (entry != agents.states().end()) row.appURL = entry->second.detection.appURL;
        rows.push_back(std::move(row));
    }
    return rows;
}

QVariantMap AgentPluginCardContent::describe(const Row& row) {
    using Kind = AgentPluginModel::RowState::Kind;
    // Whatever a case below does not set stays empty, and the view reads empty as absent. A
    // working row therefore has neither pill nor button, only workingText.
    QString pill, tone, symbol, tooltip, button, buttonText, workingText, failure;
    bool primary = false;
    switch (row.state.kind) {
        case Kind::notInstalled:
            pill = tr("Not installed");
            tone = QStringLiteral("grey");
            button = QStringLiteral("install");
            buttonText = tr("Install");
            primary = true;
            break;
        // Shares its pill with notInstalled but offers no button, since no agent was found to
        // install into; the map also gives it opacity 0.6.
        case Kind::unavailable:
            pill = tr("Not installed");
            tone = QStringLiteral("grey");
            break;
        case Kind::installed:
            pill = tr("Installed");
            tone = QStringLiteral("ok");
            symbol = QStringLiteral("checkmark");
            button = QStringLiteral("remove");
            buttonText = tr("Remove");
            break;
        case Kind::working:
            workingText = row.state.installing ? tr("Installing") : tr("Removing");
            break;
        case Kind::failed:
            // The same line serves as the failure text and as the pill's tooltip.
            failure = qtText(row.state.line);
            pill = tr("Failed");
            tone = QStringLiteral("danger");
            symbol = QStringLiteral("xmark");
            tooltip = failure;
            button = QStringLiteral("dismiss");
            buttonText = tr("Dismiss");
            break;
    }
    // Each key is present in every map, whatever the kind, so the view needs no check for a
    // missing one.
    return {{QStringLiteral("tool"), qtText(AgentPluginTools::rawValue(row.tool))},
            {QStringLiteral("client"), qtText(AgentClients::rawValue(AgentPluginTools::client(row.tool)))},
            {QStringLiteral("name"), qtText(AgentPluginTools::displayName(row.tool))},
            {QStringLiteral("appURL"), row.appURL ? QString::fromStdString(row.appURL->string()) : QString()},
            {QStringLiteral("pill"), pill},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("tooltip"), tooltip},
            {QStringLiteral("button"), button},
            {QStringLiteral("buttonText"), buttonText},
            {QStringLiteral("buttonPrimary"), primary},
            {QStringLiteral("workingText"), workingText},
            {QStringLiteral("failure"), failure},
            {QStringLiteral("installedBorder"), row.state.kind == Kind::installed},
            {QStringLiteral("opacity"), row.state.kind == Kind::unavailable ? 0.6 : 1.0}};
}

}  // namespace velmora
