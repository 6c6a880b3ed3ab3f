// An on-device language model that follows a script, for the tests of what
// runs on the model: its availability and context size are fields, every
// session it makes is recorded (instructions, tools, prompts, options,
// schemas, what each tool call returned), and each reply plays the steps it
// was given: text snapshots, tool calls, failures and gates that hold the
// reply until the test opens them. Thread-safe: sessions run on workers
// while the test reads the records.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora::test {

// A point where a scripted reply waits until the test opens it, or the reply
// is stopped.
class ScriptGate {
public:
    void open();
    // Blocks until the reply has reached the gate; false after the time-out.
    bool waitReached(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Called by the reply: true once opened, false when stopped first.
    bool pass(std::stop_token stop);
    // The reply waiting here was stopped before the gate opened.
    bool stopped();

private:
    std::mutex lock_;
    std::condition_variable_any changed_;
    bool open_ = false;
    bool reached_ = false;
    bool stopped_ = false;
};

// Runs `call` on a worker thread, stops it once the reply has reached `gate`
// and returns what the call threw (null when it returned, or when the gate was
// never reached: the stop then comes at the time-out).
std::exception_ptr stopAtGate(ScriptGate& gate, const std::function<void(std::stop_token)>& call);

class ScriptedLanguageModel : public OnDeviceLanguageModel {
public:
    struct Step {
        enum class Kind { snapshot, call, fail, wait };
        Kind kind = Kind::snapshot;
        std::string text;  // the snapshot, or the tool's name
        nlohmann::json arguments;
        std::exception_ptr error;
        std::shared_ptr<ScriptGate> gate;

        static Step snapshot(std::string text) { return {Kind::snapshot, std::move(text), {}, {}, {}}; }
        static Step call(std::string tool, nlohmann::json arguments) {
            return {Kind::call, std::move(tool), std::move(arguments), {}, {}};
        }
        static Step fail(std::exception_ptr error) { return {Kind::fail, {}, {}, std::move(error), {}}; }
        static Step wait(std::shared_ptr<ScriptGate> gate) {
            return {Kind::wait, {}, {}, {}, std::move(gate)};
        }
    };

    struct ToolSeen {
        std::string name;
        std::string description;
        nlohmann::ordered_json parameters;
    };

    // One session the model made, with everything it was given and asked.
    struct Record {
        std::string instructions;
        std::vector<ToolSeen> tools;
        std::vector<std::string> prompts;
        std::vector<GenerationOptions> options;
        std::vector<nlohmann::ordered_json> schemas;  // of the structured replies
        std::vector<bool> schemaInPrompt;
        std::vector<std::string> toolReplies;  // what each tool call returned
    };

    // The script, set before the model is used.
    FoundationModelState state = FoundationModelState::available;
    std::optional<std::int64_t> context = 4096;
    std::vector<Step> steps;               // each text reply plays these
    nlohmann::json structure;              // each structured reply
    std::vector<nlohmann::json> partials;  // each streamed structure, in order
    std::exception_ptr sessionError;       // thrown instead of making a session
    std::exception_ptr structureError;     // thrown by a structured reply
    // A streamed structure waits here before its partial of index `partialGateAt`.
    std::shared_ptr<ScriptGate> partialGate;
    std::size_t partialGateAt = 0;
    std::string plainReply;                // what reply() answers

    FoundationModelState availability() const override { return state; }
    std::optional<std::int64_t> contextSize() const override { return context; }
    std::unique_ptr<LanguageModelSession> session(std::string instructions, Tools tools) const override;
    std::string reply(std::string_view instructions, std::string_view prompt, double temperature,
                      int maxResponseTokens, std::stop_token stop) const override;

    int sessionCount() const;
    std::vector<Record> records() const;
    int replyCount() const;

private:
    friend class ScriptedSession;
    void update(std::size_t session, const std::function<void(Record&)>& change) const;

    mutable std::mutex lock_;
    mutable std::vector<Record> records_;
    mutable int replies_ = 0;
};

// The system's model, counting what is asked of it: the sessions it made and
// the sessions asked for (Linux makes none).
class CountingLanguageModel : public OnDeviceLanguageModel {
public:
    explicit CountingLanguageModel(
        std::shared_ptr<const OnDeviceLanguageModel> inner = OnDeviceLanguageModel::system())
        : inner_(std::move(inner)) {}

    FoundationModelState availability() const override { return inner_->availability(); }
    std::optional<std::int64_t> contextSize() const override { return inner_->contextSize(); }
    std::unique_ptr<LanguageModelSession> session(std::string instructions, Tools tools) const override;
    std::string reply(std::string_view instructions, std::string_view prompt, double temperature,
                      int maxResponseTokens, std::stop_token stop) const override;

    int sessionsAsked() const { return asked_; }
    int sessionsMade() const { return made_; }

private:
    std::shared_ptr<const OnDeviceLanguageModel> inner_;
    mutable std::atomic<int> asked_{0};
    mutable std::atomic<int> made_{0};
};

}  // namespace velmora::test
