/*
 * Plays a scripted language model and records what its callers ask of it. A session holds a
 * reference to its model and the index of its own record; it reads the script from the model and
 * writes through update(), under the model's lock. The model must therefore outlive its sessions,
 * and the script must not change while one replies. Gates let a test hold a reply at a known point
 * and then open or stop it.
 */
#include "ScriptedLanguageModel.hpp"

#include <thread>

#include "Platform/CancellationError.hpp"

namespace velmora::test {

// A gate stays open: later passes go straight through.
void ScriptGate::open() {
    {
        std::lock_guard guard(lock_);
        open_ = true;
    }
    changed_.notify_all();
}

bool ScriptGate::waitReached(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, timeout, [this] { return reached_; });
}

// Announces the arrival before waiting, which wakes waitReached(). The wait releases the lock, so
// open() can get in, and ends on a stop request as well. If the gate is open and a stop is
// requested, the result is still true, so callers check the token again afterwards.
bool ScriptGate::pass(std::stop_token stop) {
    std::unique_lock guard(lock_);
    reached_ = true;
    changed_.notify_all();
    if (changed_.wait(guard, stop, [this] { return open_; })) return true;
    stopped_ = true;
    return false;
}

bool ScriptGate::stopped() {
    std::lock_guard guard(lock_);
    return stopped_;
}

// The exception is caught on the worker, since one escaping a thread ends the process. Reading
// `thrown` needs no lock because join() comes first. The call must heed its stop token or return
// by itself, or the join blocks for ever.
std::exception_ptr stopAtGate(ScriptGate& gate, const std::function<void(std::stop_token)>& call) {
    std::stop_source stop;
    std::exception_ptr thrown;
    std::thread worker([&] {
        try {
            call(stop.get_token());
        } catch (...) {
            thrown = std::current_exception();
        }
    });
    gate.waitReached();
    stop.request_stop();
    worker.join();
    return thrown;
}

namespace {

void checkStop(const std::stop_token& stop) {
    if (stop.stop_requested()) throw CancellationError();
}

}  // namespace

// One session of the scripted model: plays the model's script and records
// into the model's record of this session.
class ScriptedSession final : public LanguageModelSession {
public:
    ScriptedSession(const ScriptedLanguageModel& model, std::size_t index, OnDeviceLanguageModel::Tools tools)
        : model_(model), index_(index), tools_(std::move(tools)) {}

    void streamResponse(std::string_view prompt, const GenerationOptions& options,
                        const OnSnapshot& onSnapshot, std::stop_token stop) override {
        asked(prompt, options);
        for (const auto& step : model_.steps) {
            // Checked before each step, so a stop requested inside a snapshot callback or tool
            // call prevents the next step. The check after the loop covers a stop during the last
            // one.
            checkStop(stop);
            switch (step.kind) {
                case ScriptedLanguageModel::Step::Kind::snapshot:
                    onSnapshot(step.text);
                    break;
                case ScriptedLanguageModel::Step::Kind::call:
                    callTool(step);
                    break;
                case ScriptedLanguageModel::Step::Kind::fail:
                    std::rethrow_exception(step.error);
                case ScriptedLanguageModel::Step::Kind::wait:
                    if (!step.gate->pass(stop)) throw CancellationError();
                    break;
            }
        }
        checkStop(stop);
    }

    nlohmann::json respond(std::string_view prompt, const nlohmann::ordered_json& schema,
                           bool includeSchemaInPrompt, const GenerationOptions& options,
                           std::stop_token stop) override {
        asked(prompt, options);
        model_.update(index_, [&](ScriptedLanguageModel::Record& record) {
            record.schemas.push_back(schema);
            record.schemaInPrompt.push_back(includeSchemaInPrompt);
        });
        // A structured reply uses just the wait steps of the script; snapshots, tool calls and
        // failures are passed over. The scripted error comes after the gates and the stop check,
        // so a stop takes precedence over it.
        for (const auto& step : model_.steps) {
            if (step.kind == ScriptedLanguageModel::Step::Kind::wait && !step.gate->pass(stop))
                throw CancellationError();
        }
        checkStop(stop);
        if (model_.structureError) std::rethrow_exception(model_.structureError);
        return model_.structure;
    }

    void streamResponse(std::string_view prompt, const nlohmann::ordered_json& schema,
                        const GenerationOptions& options, const OnPartial& onPartial,
                        std::stop_token stop) override {
        asked(prompt, options);
        model_.update(index_, [&](ScriptedLanguageModel::Record& record) {
            record.schemas.push_back(schema);
            record.schemaInPrompt.push_back(true);
        });
        for (std::size_t i = 0; i < model_.partials.size(); ++i) {
            // The gate comes before the partial of that index: with three partials and
            // partialGateAt 1, partial 0 is delivered, then the reply waits, then 1 and 2 follow.
            // An index past the last partial means the gate is not reached.
            if (model_.partialGate && i == model_.partialGateAt && !model_.partialGate->pass(stop))
                throw CancellationError();
            checkStop(stop);
            onPartial(model_.partials[i]);
        }
        // Thrown after the partials, so a caller sees a stream that fails late, with content
        // already delivered.
        if (model_.structureError) std::rethrow_exception(model_.structureError);
    }

private:
    void asked(std::string_view prompt, const GenerationOptions& options) {
        model_.update(index_, [&](ScriptedLanguageModel::Record& record) {
            record.prompts.emplace_back(prompt);
            record.options.push_back(options);
        });
    }

    // Runs the first tool whose name matches. The tool runs outside the model's lock, so it may
    // read the records itself; if it throws, no reply is recorded and the exception ends the
    // response. An unknown name fails as a decoding error.
    void callTool(const ScriptedLanguageModel::Step& step) {
        for (const auto& tool : tools_) {
            if (tool->name() != step.text) continue;
            std::string reply = tool->call(step.arguments);
            model_.update(
                index_, [&](ScriptedLanguageModel::Record& record) { record.toolReplies.push_back(reply); });
            return;
        }
        throw OnDeviceModelError("No tool named " + step.text + ".",
                                 OnDeviceModelError::Kind::decodingFailure);
    }

    const ScriptedLanguageModel& model_;
    std::size_t index_;
    OnDeviceLanguageModel::Tools tools_;
};

std::unique_ptr<LanguageModelSession> ScriptedLanguageModel::session(std::string instructions,
                                                                     Tools tools) const {
    // Thrown before anything is recorded, so a refused session does not raise sessionCount().
    if (sessionError) std::rethrow_exception(sessionError);
    Record record;
    record.instructions = std::move(instructions);
    // The tools are described here because they are moved into the session below.
    for (const auto& tool : tools)
        record.tools.push_back({tool->name(), tool->description(), tool->parameters()});
    std::lock_guard guard(lock_);
    records_.push_back(std::move(record));
    // The index is taken under the same lock as the push, so sessions made at the same time cannot
    // share a record. It stays valid because records are only appended.
    return std::make_unique<ScriptedSession>(*this, records_.size() - 1, std::move(tools));
}

// A reply stopped beforehand throws and is not counted.
std::string ScriptedLanguageModel::reply(std::string_view, std::string_view, double, int,
                                         std::stop_token stop) const {
    checkStop(stop);
    std::lock_guard guard(lock_);
    ++replies_;
    return plainReply;
}

int ScriptedLanguageModel::sessionCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(records_.size());
}

std::vector<ScriptedLanguageModel::Record> ScriptedLanguageModel::records() const {
    std::lock_guard guard(lock_);
    return records_;
}

int ScriptedLanguageModel::replyCount() const {
    std::lock_guard guard(lock_);
    return replies_;
}

// `change` runs with the lock held, so it must not call records() or another locking method of the
// model: the mutex is not recursive.
void ScriptedLanguageModel::update(std::size_t session, const std::function<void(Record&)>& change) const {
    std::lock_guard guard(lock_);
    change(records_.at(session));
}

std::unique_ptr<LanguageModelSession> CountingLanguageModel::session(std::string instructions,
                                                                     Tools tools) const {
    // Counted before the inner call, while made_ is counted after it. If the inner model throws,
    // asked_ is 1 and made_ stays 0.
    ++asked_;
    auto made = inner_->session(std::move(instructions), std::move(tools));
    ++made_;
    return made;
}

// Plain replies go straight through and touch neither counter.
std::string CountingLanguageModel::reply(std::string_view instructions, std::string_view prompt,
                                         double temperature, int maxResponseTokens,
                                         std::stop_token stop) const {
    return inner_->reply(instructions, prompt, temperature, maxResponseTokens, std::move(stop));
}

}  // namespace velmora::test
