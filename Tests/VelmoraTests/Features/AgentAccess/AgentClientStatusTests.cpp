// The client status rule as one table (the first rule that applies wins),
// and the hand-off clients: Claude, Cursor and VS Code only, in that order,
// connected or waiting for a restart.
#include <map>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/AgentClientStatus.hpp"

namespace velmora::test {

namespace {

using Status = AgentClientStatus;
using Configured = AgentConfiguredState;

// Checks the two functions of AgentClientStatusRule with plain values, with no model, file or
// running client behind them. detected() fills in the parts of a detection that the rule table
// varies and leaves the last field empty. The table passes that detection and three flags through
// status() and compares one result for each row. The hand-off test passes a lookup function in
// place of a model and compares the returned list, including its order.
AgentClientDetection detected(AgentClientID client, bool installed, Configured configured) {
    return AgentClientDetection{client, installed, configured, std::nullopt};
}

}  // namespace

class AgentClientStatusTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Many rows meet more than one rule, which is what pins the order. The "testing" row is also
    // configured and waiting for a restart, yet gives testing. With no detection at all the three
    // flags are ignored and the result is notConnected.
    void statusTable() {
        const struct {
            const char* name;
            std::optional<AgentClientDetection> detection;
            bool testing;
            bool restart;
            // Counts only for an installed client whose configuration is unknown. Three rows set
            // it where it must not matter: Zed without an entry, a client that is not installed,
            // and one known to have no entry.
            bool linkOpened;
            Status status;
        } rows[] = {
            {"not detected yet", std::nullopt, true, true, true, Status::notConnected},
            {"testing", detected(AgentClientID::cursor, true, Configured::yes), true, true, false,
             Status::testing},
            {"Zed with its entry", detected(AgentClientID::zed, true, Configured::yes), false, true, false,
             Status::connected},
            {"Zed without, installed", detected(AgentClientID::zed, true, Configured::no), false, false, true,
             Status::manual},
            {"Zed without, not installed", detected(AgentClientID::zed, false, Configured::unknown), false,
             false, false, Status::manual},
            {"configured, not installed", detected(AgentClientID::cursor, false, Configured::yes), false,
             false, false, Status::connected},
            {"configured, restart outstanding", detected(AgentClientID::windsurf, false, Configured::yes),
             false, true, false, Status::needsRestart},
            {"not installed", detected(AgentClientID::vscode, false, Configured::no), false, false, true,
             Status::notInstalled},
            {"not installed, unreadable", detected(AgentClientID::raycast, false, Configured::unknown), false,
             false, true, Status::notInstalled},
            {"installed, no entry", detected(AgentClientID::codex, true, Configured::no), false, false, true,
             Status::notConnected},
            {"unreadable, link not opened", detected(AgentClientID::raycast, true, Configured::unknown),
             false, false, false, Status::notConnected},
            {"unreadable, link opened", detected(AgentClientID::raycast, true, Configured::unknown), false,
             false, true, Status::checkInClient},
        };
        for (const auto& row : rows) {
            // The rows are a plain loop, not Qt data rows, so the name is the only sign of which
            // one failed. The first failure ends the test.
            QVERIFY2(AgentClientStatusRule::status(row.detection, row.testing, row.restart, row.linkOpened) ==
                         row.status,
                     row.name);
        }
    }

    void handoffClients() {
        // Every client connected: only the three that take a hand-off, in display order.
        QCOMPARE(AgentClientStatusRule::handoffClients([](AgentClientID) { return Status::connected; }),
                 (std::vector<AgentClientID>{AgentClientID::claudeDesktop, AgentClientID::cursor,
                                             AgentClientID::vscode}));
        // Claude drops out because a client under test is not offered, while Cursor stays although
        // its restart is outstanding.
        std::map<AgentClientID, Status> statuses{{AgentClientID::claudeDesktop, Status::testing},
                                                 {AgentClientID::cursor, Status::needsRestart},
                                                 {AgentClientID::vscode, Status::connected}};
        // Clients missing from the map count as connected. They still must not appear, so a list
        // built from the status alone would fail.
        const auto statusOf = [&](AgentClientID client) {
            const auto found = statuses.find(client);
            return found == statuses.end() ? Status::connected : found->second;
        };
        QCOMPARE(AgentClientStatusRule::handoffClients(statusOf),
                 (std::vector<AgentClientID>{AgentClientID::cursor, AgentClientID::vscode}));
        // With nobody connected the list is empty; there is no fallback client.
        QVERIFY(AgentClientStatusRule::handoffClients([](AgentClientID) {
                    return Status::notConnected;
                }).empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AgentClientStatus", velmora::test::AgentClientStatusTests)

#include "AgentClientStatusTests.moc"
