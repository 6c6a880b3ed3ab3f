// What the confirmation sheet shows for requests the core plans over fixture
// files: a new file (every line added, "+n" and "new file", Windsurf's
// restart pill), an existing file ("backup first" with the backup as its
// help), a removal only ("−n", no "+", no restart pill on a disconnect), an
// edit that changes nothing (no count pill), Claude Code's command (summary
// and whole line), Zed's step in the client ("Open Zed"), and Claude's
// restart pill under the macOS layout.
#include <QTest>

#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/ConfirmAgentActionContent.hpp"
#include "Platform/ConfigFileSystem.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using Content = ConfirmAgentActionContent;

struct PlannerWorld {
    TempDir dir;
    fs::path home = dir.path() / "home";
    AgentEnvironment environment;
    AgentConnectPlanner planner;

    explicit PlannerWorld(AgentEnvironment::Layout layout = AgentEnvironment::Layout::linuxDesktop)
        : environment(AgentEnvironment::make(home, std::vector<fs::path>{dir.path() / "apps"},
                                             dir.path() / "config", layout)),
          planner{environment, "/opt/velmora/bin/velmora-mcp", std::nullopt} {}

    Content connect(AgentClientID client) const {
        return Content::make(client, true, planner.connect(client), environment);
    }
    Content disconnect(AgentClientID client) const {
        return Content::make(client, false, planner.disconnect(client), environment);
    }
};

std::vector<std::string> pillTexts(const Content& content) {
    std::vector<std::string> texts;
    for (const auto& pill : content.pills) texts.push_back(pill.text + "/" + pill.tone);
    return texts;
}

}  // namespace

class ConfirmAgentActionContentTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void configurationEdits() {
        PlannerWorld world;
        // A new file: every line added.
        const auto fresh = world.connect(AgentClientID::windsurf);
        QCOMPARE(fresh.kind, Content::Kind::edit);
        QCOMPARE(fresh.title, std::string("Connect Windsurf"));
        QCOMPARE(fresh.fileText, std::string("~/.codeium/windsurf/mcp_config.json"));
        QCOMPARE(fresh.filePath, (world.home / ".codeium/windsurf/mcp_config.json").string());
        QVERIFY(fresh.rows.added > 0);
        QCOMPARE(fresh.rows.removed, std::size_t(0));
        QCOMPARE(fresh.rows.added, fresh.lines.size());
        QCOMPARE(pillTexts(fresh),
                 (std::vector<std::string>{"+" + std::to_string(fresh.rows.added) + "/ok", "new file/blue",
                                           "restart Windsurf after/warn"}));
        QCOMPARE(fresh.pills[2].symbol, std::string("arrow.clockwise"));
        QCOMPARE(fresh.confirmLabel, std::string("Connect"));
        QCOMPARE(fresh.confirmTone, std::string("accent"));

        // An existing file: its backup first, shown as the client's folder names it.
        writeFile(world.home / ".codeium/windsurf/mcp_config.json",
                  "{\n  \"mcpServers\": {\n    \"other\": {\"command\": \"x\"}\n  }\n}\n");
        const auto existing = world.connect(AgentClientID::windsurf);
        const auto backup = std::find_if(existing.pills.begin(), existing.pills.end(),
                                         [](const auto& pill) { return pill.text == "backup first"; });
        QVERIFY(backup != existing.pills.end());
        QCOMPARE(backup->tone, std::string("grey"));
        QCOMPARE(backup->symbol, std::string("doc.on.doc"));
        QCOMPARE(backup->help, std::string("~/.codeium/windsurf/mcp_config.json.velmora-backup"));
        QVERIFY(existing.pills.front().text.starts_with("+"));

        // Disconnecting: only removals ("−", U+2212), no restart pill, the danger tone.
        ConfigFileWriter::apply(
            world.planner.connect(AgentClientID::windsurf).as<AgentConnectAction::WriteConfig>()->edit,
            ConfigFileSystem::system());
        const auto removal = world.disconnect(AgentClientID::windsurf);
        QCOMPARE(removal.title, std::string("Disconnect Windsurf"));
        QVERIFY(removal.rows.removed > 0);
        QCOMPARE(removal.rows.added, std::size_t(0));
        QCOMPARE(pillTexts(removal),
                 (std::vector<std::string>{"\u2212" + std::to_string(removal.rows.removed) + "/danger",
                                           "backup first/grey"}));
        QCOMPARE(removal.confirmLabel, std::string("Disconnect"));
        QCOMPARE(removal.confirmTone, std::string("danger"));

        // An edit that changes nothing has no count pill.
        const auto same = ConfigEdit::make(world.home / "same.json", std::string("{}\n"), "{}\n",
                                           ConfigFileSystem::system());
        const auto unchanged = Content::make(AgentClientID::cursor, true,
                                             {AgentConnectAction::WriteConfig{same}}, world.environment);
        QCOMPARE(pillTexts(unchanged), (std::vector<std::string>{"backup first/grey"}));
    }

    void commandsAndStepsInTheClient() {
        PlannerWorld world;
        const auto command = world.connect(AgentClientID::claudeCode);
        QCOMPARE(command.kind, Content::Kind::command);
        QCOMPARE(command.summary, std::string("claude mcp add"));
        QVERIFY(command.commandLine.starts_with("claude mcp add"));
        QVERIFY(command.commandLine.find("/opt/velmora/bin/velmora-mcp") != std::string::npos);
        QVERIFY(command.pills.empty());

        writeFile(world.dir.path() / "config/zed/settings.json", R"({"context_servers":{"velmora":{}}})");
        const auto step = world.disconnect(AgentClientID::zed);
        QCOMPARE(step.kind, Content::Kind::inClient);
        QCOMPARE(step.instruction, std::string("Zed settings.json, context_servers"));
        QCOMPARE(step.confirmLabel, std::string("Open Zed"));
        QCOMPARE(step.confirmTone, std::string("accent"));

        // Claude reads its configuration at launch too (macOS layout, no extension bundle).
        PlannerWorld mac(AgentEnvironment::Layout::macOS);
        const auto claude = mac.connect(AgentClientID::claudeDesktop);
        QCOMPARE(claude.kind, Content::Kind::edit);
        QCOMPARE(claude.pills.back().text, std::string("restart Claude after"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ConfirmAgentActionContent", velmora::test::ConfirmAgentActionContentTests)

#include "ConfirmAgentActionContentTests.moc"
