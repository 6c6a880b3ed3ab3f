// Removing one local Ollama model with `ollama rm`, only after the running
// server was found to serve the very manifest of the plan item, against
// exactly that models folder, and confirmed afterwards.
#include <sys/stat.h>

#include <cctype>

#include <fmt/format.h>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/SHA256.hpp"

namespace velmora {

namespace {

using Error = CleanCommandExecutorError;

std::string sha256Hex(const std::string& bytes) {
    try {
        return SHA256::hex(SHA256::of(bytes));
    } catch (const std::exception&) {
        return {};
    }
}

// Lower-casing comes first so that an upper-case prefix is found too: "SHA256:AB12" becomes
// "sha256:ab12", then "ab12". The cast to unsigned char is needed because tolower() is undefined
// for negative values other than EOF.
std::string normalizedDigest(std::string digest) {
    for (auto& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto at = digest.find("sha256:"); at != std::string::npos; at = digest.find("sha256:")) digest.erase(at, 7);
    return digest;
}

std::string joined(const std::vector<std::string>& args) {
    return fmt::format("{}", fmt::join(args, " "));
}

// Text made up of whitespace alone gives an empty string, which the caller treats as no message.
std::string trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(start, end - start + 1);
}

}  // namespace

// Accepts a model name from the arguments, then demands that the manifest's path, its content and
// the running server agree on it before the tool starts. Success is reported only after the
// manifest is gone from disk.
CleanCommandResult CleanCommandExecutor::runOllamaRemove(const std::string& executable,
                                                         const std::vector<std::string>& args,
                                                         const std::string& manifestURL) {
    std::string name;
    // Two forms are accepted, "rm -- name" and "rm name"; extra arguments, such as a second model,
    // are refused. The command run below is rebuilt from the name, with "--" in both cases so that
    // the name is not read as an option.
    if (args.size() == 3 && args[0] == "rm" && args[1] == "--") {
        name = args[2];
    } else if (args.size() == 2 && args[0] == "rm") {
        name = args[1];
    } else {
        throw Error::preconditionFailed("Refused to run ollama " + joined(args));
    }
    if (!OllamaDetector::isRemovableName(name)) {
        throw Error::preconditionFailed("Refused to remove an Ollama model named " + name);
    }

    ReclaimPlanItem item;
    item.path = manifestURL;
    const std::string manifest = item.filePath().value_or("");
    const auto model = OllamaDetector::model(manifest);
    if (!model || model->name != name) throw Error::preconditionFailed(name + " does not match its Ollama manifest");
    // The manifest is read as the detector reads it: a regular file within the
    // cap, never through a link and never waiting on a FIFO.
    const auto bytes = ModelStoreFiles::readText(manifest, ModelStoreFiles::jsonLimit);
    if (!bytes) throw Error::preconditionFailed(name + " is no longer installed");

    // An unset listModels is treated like a server that gave no answer, since calling an empty
    // std::function would throw.
    const auto served = ollama_.listModels ? ollama_.listModels() : std::nullopt;
    if (!served) throw Error::preconditionFailed("Start Ollama to remove models");
    const std::string digest = sha256Hex(*bytes);
    bool matches = false;
    for (const auto& entry : *served) {
        const bool sameName = entry.name == name || (entry.model && *entry.model == name);
        // Name and digest must match on the same entry. The name alone is not enough, because a
        // server using another models folder can hold a different model under that name.
        if (sameName && normalizedDigest(entry.digest) == digest) {
            matches = true;
            break;
        }
    }
    if (!matches) {
        throw Error::preconditionFailed("Ollama is serving a different models folder; " + name + " was not removed");
    }

    ProcessEnvironment environment = ChildProcess::currentEnvironment();
    // Erase first, then set: in the other order the models folder chosen here would be erased as
    // well. Inherited OLLAMA_ settings thus do not reach the tool.
    std::erase_if(environment, [](const auto& variable) { return variable.first.starts_with("OLLAMA_"); });
    environment["OLLAMA_MODELS"] = model->modelsRoot;
    // Uses the time limit of the Ollama service, not shellTimeout_, and sets no working folder.
    const ToolRun outcome = run(executable, {"rm", "--", name}, environment, ollama_.timeout, std::nullopt);
    if (outcome.status != 0) {
        const std::string text = trimmed(outcome.standardError);
        // Also the outcome when run() dropped the error text because the pipe did not reach its
        // end.
        if (text.empty()) throw Error::shellNonZeroExit(outcome.status);
        throw Error::notRemoved("ollama: " + text);
    }
    struct stat st {};
    // lstat() looks at the entry itself, so even a dangling link left at this path counts as still
    // installed.
    if (::lstat(manifest.c_str(), &st) == 0) {
        throw Error::notRemoved("ollama rm finished but " + name + " is still installed");
    }
    return CleanCommandResult::shellExited(0);
}

}  // namespace velmora
