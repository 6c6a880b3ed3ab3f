// The cloud Ask runner against an index that velmora-scan really made, with a
// scripted transport in place of the network: the index tools' records and
// digests, the rounds of the conversation, cancellation and the key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>
#include <unicode/timezone.h>

#include "AskAnswers/AnthropicAskRunner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/CancellationError.hpp"
#include "Query/Answers/AnthropicAsk.hpp"
#include "Query/Answers/AnthropicAskError.hpp"
#include "Query/PromptFormat.hpp"
#include "ScanFixture.hpp"
#include "ScriptedHTTPTransport.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace velmora {
namespace {

// The process's time zone (ICU's default) for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* id) : saved_(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    ~ScopedTimeZone() { icu::TimeZone::setDefault(*saved_); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> saved_;
};

void writeModified(const fs::path& path, std::size_t bytes, long long modified) {
    test::writeFile(path, std::string(bytes, 'v'));
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

[[maybe_unused]] std::int64_t allocated(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

using Kind = AnswerBlock::Kind;
constexpr const char* scanId = "ask-scan";
constexpr const char* apiKey = "sk-ant-api03-SECRETSECRETSECRETSECRETSECRET";

// A home folder with downloads, a document, a photo and two developer caches,
// walked, classified, rolled up and searched for caches by velmora-scan.
class CloudAsk : public ::testing::Test {
protected:
    static inline test::TempDir* dir = nullptr;
    static inline std::string home;
    static inline std::shared_ptr<IndexStore> store;

    static void SetUpTestSuite() {
        dir = new test::TempDir();
        home = test::realPath(dir->path()) + "/home";
        const fs::path h(home);
        writeModified(h / "Downloads/installer.dmg", 1'500'000, 1'710'072'000);  // 2024-03-10 12:00 UTC
        writeModified(h / "Downloads/notes.txt", 4'000, 1'710'936'000);         // 2024-03-20 12:00 UTC
        writeModified(h / "Documents/report.pdf", 300'000, 1'685'620'800);      // 2023-06-01 12:00 UTC
        writeModified(h / "Pictures/photo.jpg", 600'000, 1'714'910'400);       // 2024-05-05 12:00 UTC
        writeModified(h / ".npm/_cacache/content-v2/blob", 200'000, 1'700'000'000);
        writeModified(h / ".cache/pip/http/blob", 100'000, 1'700'000'000);
        const std::string database = (dir->path() / "index.sqlite").string();
        const std::vector<std::string> env{"HOME=" + home};
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"scan", home, "--db", database, "--scan-id", scanId},
                 {"classify", "--scan-id", scanId, "--db", database},
                 {"rollup", "--scan-id", scanId, "--db", database},
                 {"dev-caches", "--scan-id", scanId, "--db", database}}) {
            const auto result = test::runProgram(VELMORA_SCAN_BINARY, args, env);
            ASSERT_EQ(result.exitCode, 0) << args.front() << ": " << result.out << result.err;
        }
        store = std::make_shared<IndexStore>(database);
    }

    static void TearDownTestSuite() {
        store.reset();
        delete dir;
        dir = nullptr;
    }

    ScopedTimeZone zone{"UTC"};
    IndexQuery query() const { return IndexQuery(store, scanId, home); }

    AnthropicAskRunner::ToolResult execute(const std::string& name, const json& input) const {
        return AnthropicAskRunner::execute(name, input, query(), AnthropicAskRunner::digestBudget);
    }
};

TEST_F(CloudAsk, Explore) {
    for (const auto& [name, input] : std::vector<std::pair<std::string, json>>{
             {"search_files", json::object()},
             {"top_folders", json::object()},
             {"top_apps", json::object()},
             {"app_cost", {{"app", "pip"}}},
             {"dev_caches", json::object()},
             {"changes_in_range", {{"start", "2024-03-01"}, {"end", "2024-06-01"}, {"field", "modified"}}}}) {
        const auto result = execute(name, input);
        std::cout << "== " << name << " / " << result.call.title << " / ";
        for (const auto& chip : result.call.chips) std::cout << "[" << chip << "]";
        std::cout << " kind " << static_cast<int>(result.call.block.kind()) << "\n" << result.digest << "\n";
    }
}

}  // namespace
}  // namespace velmora
