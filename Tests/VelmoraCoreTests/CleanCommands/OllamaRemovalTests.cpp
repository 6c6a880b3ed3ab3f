/*
 * Checks the removal of an Ollama model in two halves: the executor's decision to run "ollama rm",
 * and the HTTP call that lists a local server's models. In the first half a shell script plays
 * ollama and a lambda plays the server, so a test steers the outcome through the manifest on disk,
 * the served list and the script body. The file the script writes and the count of list calls then
 * show how far a removal got. The second half calls the real list reader against a small socket
 * server that gives one canned reply or stays silent.
 */
#include <arpa/inet.h>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "CleanCommands/OllamaRemoval.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "ExecutorFixture.hpp"
#include "FifoRescue.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScopedEnv;
using test::writeFile;

using Error = CleanCommandExecutorError;

// Gives the digest as 64 lowercase hex digits, two for each of the 32 bytes.
std::string sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string upper(std::string text) {
    // The cast to unsigned char is required, as toupper is undefined for negative char values.
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The members initialise in order, and name is taken from the manifest path before SetUp has
// written the file, so the path alone must yield it.
struct OllamaRemovalTest : ::testing::Test, test::ExecutorFixture {
    std::string models = base + "/models";
    std::string manifest = models + "/manifests/registry.ollama.ai/library/llama3/latest";
    std::string manifestText = R"({"schemaVersion":2,"layers":[]})";
    std::string name = OllamaDetector::model(manifest)->name;
    std::string envFile = base + "/ollama-env";
    // No value stands for a server that gave no list; an empty vector stands for one that answered
    // but has no models. The two lead to different refusals.
    std::optional<std::vector<OllamaServerModel>> served;
    // Counts the list calls, so a test can prove that a refusal came before the server was asked.
    std::atomic<int> asked{0};

    void SetUp() override {
        writeFile(manifest, manifestText);
        served = std::vector<OllamaServerModel>{{name, std::nullopt, sha256(manifestText)}};
        // The fake ollama records its arguments and environment, then removes the manifest.
        ollama("printf '%s|' \"$@\" > '" + envFile + "'; env >> '" + envFile + "'; rm -f '" + manifest + "'");
    }

    void ollama(const std::string& body) { tool("ollama", body); }

    // The lambda reads served when it is called, so a test may change the list between removals.
    // The tool is given by its full path here, not by a bare name.
    CleanCommandResult remove(const std::vector<std::string>& args) {
        auto list = [this]() -> std::optional<std::vector<OllamaServerModel>> {
            ++asked;
            return served;
        };
        return executor(30, OllamaRemoval(list, 30))
            ->execute(CleanCommand::shellCommand(bin + "/ollama", args), ReclaimPlanItem::fileURL(manifest));
    }

    Error refusal(const std::vector<std::string>& args) {
        try {
            remove(args);
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "not refused";
        return Error::preconditionFailed("");
    }
};

TEST_F(OllamaRemovalTest, TheModelIsRemovedAgainstItsOwnModelsFolderWithoutOtherOllamaSettings) {
    ScopedEnv host("OLLAMA_HOST", "127.0.0.1:9999");
    ScopedEnv other("OLLAMA_MODELS", "/elsewhere");
    // The matching entry comes second, with its prefix and digits in upper case, so the search
    // must go past the first entry and the digest comparison must ignore case and the "sha256:"
    // prefix.
    served = std::vector<OllamaServerModel>{{"other:1", std::nullopt, "sha256:" + sha256("other")},
                                            {name, std::nullopt, "SHA256:" + upper(sha256(manifestText))}};
    EXPECT_EQ(remove({"rm", name}), CleanCommandResult::shellExited(0));
    const auto recorded = readFile(envFile);
    // The script's printf repeats its format for each argument, which gives "rm|--|<name>|". The
    // "--" was not in the arguments passed in, so the executor added it.
    EXPECT_TRUE(recorded.starts_with("rm|--|" + name + "|")) << recorded;
    // The newlines on both sides demand a whole line, so a longer path that merely starts with the
    // models folder would not pass.
    EXPECT_NE(recorded.find("\nOLLAMA_MODELS=" + models + "\n"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("OLLAMA_HOST"), std::string::npos);
    EXPECT_EQ(recorded.find("/elsewhere"), std::string::npos);
}

TEST_F(OllamaRemovalTest, AnEntryWhoseModelFieldNamesItMatches) {
    // The name "alias" does not match, so only the second field can. The arguments already hold
    // "--" here, a form accepted alongside the plain "rm <name>".
    served = std::vector<OllamaServerModel>{{"alias", name, sha256(manifestText)}};
    EXPECT_EQ(remove({"rm", "--", name}), CleanCommandResult::shellExited(0));
    EXPECT_FALSE(fs::exists(manifest));
}

TEST_F(OllamaRemovalTest, RefusalsBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    // The first three fail on the shape of the arguments, the next three on the name, and the last
    // on the manifest. "-rf" after "--" has the right shape but is refused as a name, while
    // "mistral:latest" is a valid name whose manifest is not the llama3 one at the item's path.
    const std::vector<Case> cases{
        {{"rm", "-f", name}, "Refused to run ollama rm -f " + name},
        {{"pull", name}, "Refused to run ollama pull " + name},
        {{"rm"}, "Refused to run ollama rm"},
        {{"rm", "--", "-rf"}, "Refused to remove an Ollama model named -rf"},
        {{"rm", "--", ""}, "Refused to remove an Ollama model named "},
        {{"rm", "--", "a\nb"}, "Refused to remove an Ollama model named a\nb"},
        {{"rm", "--", "mistral:latest"}, "mistral:latest does not match its Ollama manifest"},
    };
    for (const auto& c : cases) {
        const auto error = refusal(c.args);
        EXPECT_EQ(error, Error::preconditionFailed(c.text)) << error.what();
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(fs::exists(envFile));
    EXPECT_TRUE(fs::exists(manifest));
}

TEST_F(OllamaRemovalTest, ADeletedManifestIsNoLongerInstalledWithoutAskingTheServer) {
    fs::remove(manifest);
    EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed(name + " is no longer installed"));
    EXPECT_EQ(asked, 0);
}

// A manifest that is a FIFO or a link is not the model's manifest: the
// re-check refuses at once, without waiting on it or asking the server.
TEST_F(OllamaRemovalTest, AManifestThatIsNoPlainFileIsNoLongerInstalled) {
    fs::remove(manifest);
    // The link's target holds the right bytes, so a reader that followed it would find a matching
    // digest. The refusal must come from the link itself.
    writeFile(base + "/elsewhere", manifestText);
    fs::create_symlink(base + "/elsewhere", manifest);
    EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed(name + " is no longer installed"));
    fs::remove(manifest);
    {
        // Opening a FIFO for reading normally blocks until a writer appears, which is the wait
        // this block looks for.
        test::FifoRescue fifo(manifest);
        ASSERT_TRUE(fifo.made());
        EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed(name + " is no longer installed"));
        EXPECT_FALSE(fifo.rescued()) << "the manifest reader waited on a FIFO";
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(fs::exists(envFile));
}

TEST_F(OllamaRemovalTest, TheServerMustRunAndServeTheSameManifest) {
    // The three steps are no answer, an answer without the model, and the right name with another
    // digest. The last shows that a matching name is not enough.
    served.reset();
    EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed("Start Ollama to remove models"));
    const std::string different = "Ollama is serving a different models folder; " + name + " was not removed";
    served = std::vector<OllamaServerModel>{};
    EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed(different));
    served = std::vector<OllamaServerModel>{{name, std::nullopt, sha256("other contents")}};
    EXPECT_EQ(refusal({"rm", name}), Error::preconditionFailed(different));
    EXPECT_FALSE(fs::exists(envFile));
    EXPECT_TRUE(fs::exists(manifest));
}

TEST_F(OllamaRemovalTest, FailuresOfOllamaRm) {
    // The inner line break of the error output is kept and the trailing ones are dropped. With no
    // output, as in the next script, the exit status is reported instead.
    ollama("printf 'Error: model is in use\\nby a running session\\n\\n' >&2; exit 1");
    EXPECT_EQ(refusal({"rm", name}), Error::notRemoved("ollama: Error: model is in use\nby a running session"));
    ollama("exit 4");
    EXPECT_EQ(refusal({"rm", name}), Error::shellNonZeroExit(4));
    // Exit status 0 with the manifest still in place counts as not removed. None of these scripts
    // deletes it, so the same model serves all three runs.
    ollama("exit 0");
    EXPECT_EQ(refusal({"rm", name}), Error::notRemoved("ollama rm finished but " + name + " is still installed"));
}

// A one-connection HTTP server on an ephemeral loopback port.
class TinyServer {
public:
    // With no reply the connection is held open, unanswered, until the server goes.
    explicit TinyServer(std::optional<std::string> reply) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so the port is 0 and the kernel picks a free one at bind; getsockname then reads
        // back which. Listening starts before the thread does, so a client can connect before
        // accept is reached.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 4);
        // The reply is captured by copy because the thread outlives the constructor's parameter.
        thread_ = std::jthread([this, reply](std::stop_token) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            // The request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers, or until the client closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::read(client, buffer, sizeof(buffer));
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Stored before the reply goes out, so a client that has its reply finds it set.
            requestLine = request.substr(0, request.find("\r\n"));
            if (reply) {
                (void)!::write(client, reply->data(), reply->size());
            } else {
                char ignored;
                (void)!::read(client, &ignored, 1);  // until the client gives up
            }
            ::close(client);
        });
    }
    ~TinyServer() {
        ::shutdown(fd_, SHUT_RDWR);
        // Assigning an empty jthread joins the old one. The shutdown before it wakes an accept
        // that is still waiting, which would otherwise block the join, and the descriptor is
        // closed only once the thread has finished with it.
        thread_ = {};
        ::close(fd_);
    }
    uint16_t port() const { return port_; }
    std::string requestLine;

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::jthread thread_;
};

// Content-Length is counted from the body, so "not json" is announced as 8 bytes.
std::string httpReply(int status, const std::string& body) {
    return fmt::format("HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
                       "close\r\n\r\n{}",
                       status, body.size(), body);
}

TEST(OllamaServer, TheModelListOfTheLocalServer) {
    {
        TinyServer server(httpReply(
            200, R"({"models":[{"name":"llama3:latest","model":"llama3:latest","digest":"ABC","size":1},)"
                 R"({"name":"tiny","digest":"sha256:def"}],"other":true})"));
        const auto models = OllamaRemoval::localServerModels(3, server.port());
        ASSERT_TRUE(models);
        // Digests come back as the server wrote them, with or without prefix. A missing "model"
        // becomes no value, and unknown keys are ignored.
        EXPECT_EQ(*models, (std::vector<OllamaServerModel>{{"llama3:latest", "llama3:latest", "ABC"},
                                                            {"tiny", std::nullopt, "sha256:def"}}));
        EXPECT_EQ(server.requestLine, "GET /api/tags HTTP/1.1");
    }
    {
        TinyServer server(httpReply(200, R"({"version":"1"})"));
        // A 200 reply without a usable list gives an empty list, so the server counts as running.
        // The 500 below gives no value even though its body is well formed.
        EXPECT_EQ(OllamaRemoval::localServerModels(3, server.port()), std::vector<OllamaServerModel>{});
    }
    {
        TinyServer server(httpReply(200, "not json"));
        EXPECT_EQ(OllamaRemoval::localServerModels(3, server.port()), std::vector<OllamaServerModel>{});
    }
    {
        TinyServer server(httpReply(500, R"({"models":[]})"));
        EXPECT_EQ(OllamaRemoval::localServerModels(3, server.port()), std::nullopt);
    }
}

TEST(OllamaServer, NoServerAndASilentServerCountAsNotRunning) {
    uint16_t freePort = 0;
    {
        // Used only to obtain a port that was just free; the server is gone before the call, so
        // nothing should be listening there.
        TinyServer closed(std::string{});
        freePort = closed.port();
    }
    EXPECT_EQ(OllamaRemoval::localServerModels(1, freePort), std::nullopt);
    // The silent server never answers: only the bound ends the call.
    TinyServer silent(std::nullopt);
    EXPECT_EQ(OllamaRemoval::localServerModels(0.5, silent.port()), std::nullopt);
}

}  // namespace
}  // namespace velmora
