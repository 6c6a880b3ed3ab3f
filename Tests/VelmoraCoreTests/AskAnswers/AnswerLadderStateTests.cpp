#include <gtest/gtest.h>

#include "AskAnswers/AnswerLadderState.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {
namespace {

using Client = AgentClientID;
using Rung = LadderRung;
using Status = RungStatus;
const PlatformWords& mac = PlatformWords::macOS();

TEST(AnswerLadder, RungStatusesLabelsAndTheOpenQuestionRung) {
    const struct {
        FoundationModelState model;
        std::vector<Client> clients;
        bool enabled;
        bool stored;
        Status apple;
        std::string appleLabel;
        Status agent;
        std::string agentLabel;
        Status key;
        std::string keyLabel;
        Rung open;
        std::optional<std::string> line;
    } cases[] = {
        {FoundationModelState::available, {Client::cursor}, true, true, Status::ready, "Ready", Status::ready, "Cursor",
         Status::ready, "Anthropic", Rung::appleIntelligence, std::nullopt},
        {FoundationModelState::deviceNotEligible, {Client::codex, Client::cursor}, true, false, Status::unavailable,
         "Not on this Mac", Status::ready, "Cursor", Status::off, "Off", Rung::yourAgent,
         "This Mac cannot run Apple Intelligence, using built-in answers"},
        {FoundationModelState::appleIntelligenceOff, {Client::codex, Client::zed}, false, true, Status::off,
         "Turned off", Status::off, "Not connected", Status::off, "Paused", Rung::builtIn,
         "Apple Intelligence is off, using built-in answers"},
        {FoundationModelState::modelNotReady, {Client::claudeDesktop, Client::cursor, Client::vscode}, true, true,
         Status::waiting, "Preparing", Status::ready, "Claude +2", Status::ready, "Anthropic", Rung::apiKey,
         "macOS is still preparing Apple Intelligence, using built-in answers and your API key"},
        {FoundationModelState::osTooOld, {}, false, false, Status::unavailable, "Needs macOS 26", Status::off,
         "Not connected", Status::off, "Off", Rung::builtIn, "Apple Intelligence needs macOS 26, using built-in answers"},
    };
    for (const auto& c : cases) {
        const AnswerLadderState state(c.model, c.clients, c.enabled, c.stored);
        const auto name = FoundationModelStates::rawValue(c.model);
        EXPECT_EQ(state.status(Rung::builtIn), Status::ready) << name;
        EXPECT_EQ(state.shortLabel(Rung::builtIn, mac), "Always on") << name;
        EXPECT_EQ(state.status(Rung::appleIntelligence), c.apple) << name;
        EXPECT_EQ(state.shortLabel(Rung::appleIntelligence, mac), c.appleLabel) << name;
        EXPECT_EQ(state.status(Rung::yourAgent), c.agent) << name;
        EXPECT_EQ(state.shortLabel(Rung::yourAgent, mac), c.agentLabel) << name;
        EXPECT_EQ(state.status(Rung::apiKey), c.key) << name;
        EXPECT_EQ(state.shortLabel(Rung::apiKey, mac), c.keyLabel) << name;
        EXPECT_EQ(state.openQuestionRung(), c.open) << name;
        EXPECT_EQ(state.statusLine(mac), c.line) << name;
    }
}

TEST(AnswerLadder, OnThisSystemOpenQuestionsGoToTheKeyThenTheAppThenBuiltIn) {
    const FoundationModelState here = OnDeviceLanguageModel::system()->availability();
    const struct {
        std::vector<Client> clients;
        bool keyActive;
        Rung open;
        std::string line;
    } cases[] = {
        {{Client::cursor}, true, Rung::apiKey,
         "This computer cannot run an on-device model, using built-in answers and your API key"},
        {{Client::cursor}, false, Rung::yourAgent, "This computer cannot run an on-device model, using built-in answers"},
        {{}, true, Rung::apiKey, "This computer cannot run an on-device model, using built-in answers and your API key"},
        {{Client::claudeCode}, false, Rung::builtIn, "This computer cannot run an on-device model, using built-in answers"},
    };
    for (const auto& c : cases) {
        const AnswerLadderState state(here, c.clients, c.keyActive, c.keyActive);
        EXPECT_EQ(state.status(Rung::appleIntelligence), Status::unavailable);
        EXPECT_EQ(state.shortLabel(Rung::appleIntelligence), "Not on this computer");
        EXPECT_EQ(state.openQuestionRung(), c.open);
        EXPECT_EQ(state.statusLine(), c.line);
    }
    EXPECT_EQ(LadderRungs::title(Rung::appleIntelligence, mac), "Apple Intelligence");
    EXPECT_EQ(LadderRungs::title(Rung::appleIntelligence), "An on-device model");
}

TEST(AnswerLadder, RungsAndStateIdentity) {
    EXPECT_EQ(LadderRungs::fromRaw(0), std::nullopt);
    EXPECT_EQ(LadderRungs::fromRaw(5), std::nullopt);
    EXPECT_EQ(LadderRungs::fromRaw(4), Rung::apiKey);
    EXPECT_EQ(LadderRungs::title(Rung::builtIn), "Built-in");
    EXPECT_EQ(LadderRungs::title(Rung::yourAgent), "Your AI app");
    EXPECT_EQ(LadderRungs::title(Rung::apiKey), "Your API key");
    EXPECT_TRUE(LadderRungs::staysOnMac(Rung::appleIntelligence));
    EXPECT_FALSE(LadderRungs::staysOnMac(Rung::yourAgent));
    EXPECT_EQ(rawValue(Status::unavailable), "unavailable");
    const AnswerLadderState a(FoundationModelState::available, {Client::cursor, Client::vscode}, false, false);
    const AnswerLadderState b(FoundationModelState::available, {Client::vscode, Client::cursor}, false, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, AnswerLadderState(FoundationModelState::available, {Client::cursor, Client::codex, Client::vscode},
                                   false, false));
}

}  // namespace
}  // namespace velmora
