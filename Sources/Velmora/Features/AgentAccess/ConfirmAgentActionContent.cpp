/*
 * Turns an action into the texts and tones of the sheet. Title and button are first set from
 * `connecting`, then the branch for the action's type fills its own fields. An action matching
 * none of the three types keeps Kind::none with that title and button.
 */
#include "Features/AgentAccess/ConfirmAgentActionContent.hpp"

#include <fmt/format.h>

#include "Features/AgentAccess/CodeHighlight.hpp"
#include "Model/L10n.hpp"

namespace velmora {

ConfirmAgentActionContent ConfirmAgentActionContent::make(AgentClientID client, bool connecting,
                                                          const AgentConnectAction& action,
                                                          const AgentEnvironment& environment) {
    ConfirmAgentActionContent content;
    const std::string name(AgentClients::displayName(client));
    // The pattern is translated at run time, so fmt::runtime is needed to get past the
    // compile-time format check. A translation asking for more arguments than are passed makes fmt
    // throw.
    content.title = fmt::format(fmt::runtime(L10n::tr("{} {}")),
                                connecting ? L10n::tr("Connect") : L10n::tr("Disconnect"), name);
    content.confirmLabel = connecting ? L10n::tr("Connect") : L10n::tr("Disconnect");
    content.confirmTone = connecting ? "accent" : "danger";
    if (const auto* write = action.as<AgentConnectAction::WriteConfig>()) {
        const auto& edit = write->edit;
        content.kind = Kind::edit;
        content.fileText = environment.display(edit.url);
        content.filePath = edit.url.string();
        content.lines = edit.diff();
        // The rows hold indexes into `lines`, so both must come from the same diff and change
        // together.
        content.rows = DiffRows::make(content.lines);
        // Zero counts get no pill: three added and none removed shows just "+3".
        if (content.rows.added > 0)
            content.pills.push_back({"+" + std::to_string(content.rows.added), "ok", "", ""});
        if (content.rows.removed > 0)
            content.pills.push_back({"\u2212" + std::to_string(content.rows.removed), "danger", "", ""});
        // Earlier contents decide between the two pills: with them the backup's path becomes the
        // hover help, without them the file is announced as new.
        if (edit.before) {
            content.pills.push_back(
                {L10n::tr("backup first"), "grey", "doc.on.doc", environment.display(edit.backupURL())});
        } else {
            content.pills.push_back({L10n::tr("new file"), "blue", "", ""});
        }
        if (connecting && AgentClients::readsConfigAtLaunch(client))
            content.pills.push_back({fmt::format(fmt::runtime(L10n::tr("restart {} after")), name), "warn",
                                     "arrow.clockwise", ""});
    } else if (const auto* run = action.as<AgentConnectAction::RunCommand>()) {
        content.kind = Kind::command;
        content.summary = CodeHighlight::summary(run->command.display);
        content.commandLine = run->command.display;
    } else if (const auto* step = action.as<AgentConnectAction::RemoveInClient>()) {
        content.kind = Kind::inClient;
        content.instruction = step->place;
        // Replaces the label and tone set above, because confirming this kind opens the client
        // instead of changing anything.
        content.confirmLabel = fmt::format(fmt::runtime(L10n::tr("Open {}")), name);
        content.confirmTone = "accent";
    }
    return content;
}

}  // namespace velmora
