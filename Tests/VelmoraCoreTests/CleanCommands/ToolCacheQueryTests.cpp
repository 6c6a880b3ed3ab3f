// The question a cache cleanup asks its tool right before it runs: where the
// tool keeps its cache. Debian's npm, Yarn 1 and Go answer for real (they are
// set-up packages); pnpm and Homebrew, which Debian lacks, are scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "CleanCommands/ToolCacheQuery.hpp"
#include "ExecutorFixture.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::writeFile;
using Error = CleanCommandExecutorError;

// A Debian tool by its installed name, or nothing when it is not installed.
std::optional<std::string> installed(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        const std::string path = std::string(folder) + "/" + name;
        if (ToolLocator::isExecutableFile(path)) return path;
    }
    return std::nullopt;
}

struct ToolCacheFixture : test::ExecutorFixture {
    // Every tool keeps its state inside the test folder, asks no network and
    // checks for no update; Yarn 1 would keep root's cache in /usr/local/share
    // without XDG_CACHE_HOME.
    std::string cacheHome = base + "/xdg-cache";
    test::ScopedEnv homeVariable{"HOME", home};
    test::ScopedEnv cacheVariable{"XDG_CACHE_HOME", cacheHome};
    test::ScopedEnv configVariable{"XDG_CONFIG_HOME", base + "/xdg-config"};
    test::ScopedEnv dataVariable{"XDG_DATA_HOME", std::nullopt};
    test::ScopedEnv updateNotifier{"npm_config_update_notifier", "false"};
    test::ScopedEnv npmGlobalConfig{"npm_config_globalconfig", base + "/no-global-npmrc"};
    test::ScopedEnv npmUserConfig{"npm_config_userconfig", std::nullopt};
    test::ScopedEnv npmCache{"npm_config_cache", std::nullopt};
    test::ScopedEnv yarnCache{"YARN_CACHE_FOLDER", std::nullopt};
    // Debian's yarnpkg finds its modules there also under another Node.js.
    test::ScopedEnv nodePath{"NODE_PATH", "/usr/share/nodejs"};
    test::ScopedEnv goProxy{"GOPROXY", "off"};
    test::ScopedEnv goPath{"GOPATH", std::nullopt};
    test::ScopedEnv goModCache{"GOMODCACHE", std::nullopt};
    test::ScopedEnv goEnv{"GOENV", std::nullopt};
    test::ScopedEnv goFlags{"GOFLAGS", std::nullopt};

    // Puts the Debian tool into the fixture's bin folder under `name`.
    bool link(const std::string& name, const std::string& debianName) const {
        const auto real = installed(debianName);
        if (!real) return false;
        fs::create_symlink(*real, bin + "/" + name);
        return true;
    }

    // The message of a refused cleanup, or "ran" when it ran.
    std::string refusal(const std::string& tool, const std::vector<std::string>& args,
                        const std::string& planned) const {
        try {
            const auto result = executor()->execute(CleanCommand::shellCommand(tool, args),
                                                    ReclaimPlanItem::fileURL(planned));
            EXPECT_EQ(result, CleanCommandResult::shellExited(0));
            return "ran";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), Error::Kind::preconditionFailed);
            return error.what();
        }
    }

    static std::string movedMessage(const std::string& tool, const std::string& answer,
                                    const std::string& planned) {
        return tool + " keeps its cache at " + answer + ", not at the planned " + planned +
               "; nothing was run.";
    }
    static std::string silentMessage(const std::string& tool) {
        return tool + " did not say where its cache is; nothing was run.";
    }
};

struct ToolCacheRecheck : ::testing::Test, ToolCacheFixture {};

// A Debian tool, its planned cache, and the tool's own setting that moves it.
struct RealTool {
    std::string name;        // as the plan names it
    std::string debianName;  // as Debian installs it
    std::vector<std::string> args;
    std::string (*planned)(const ToolCacheFixture&);
    std::string plannedSuffix;  // where the tool keeps its entries inside the planned cache
    std::string answerSuffix;   // what the tool names inside a folder its setting moved it to
    std::string entry;          // a cached file, relative to the folder the tool names
    void (*move)(const ToolCacheFixture&, const std::string& folder);
};

struct RealToolRecheck : ::testing::TestWithParam<RealTool>, ToolCacheFixture {};

TEST_P(RealToolRecheck, CleansTheCacheOnlyWhereTheToolKeepsIt) {
    const auto& tool = GetParam();
    if (!link(tool.name, tool.debianName)) GTEST_SKIP() << tool.debianName << " is not installed";
    const std::string planned = tool.planned(*this);
    const std::string plannedEntry = planned + tool.plannedSuffix + "/" + tool.entry;
    writeFile(plannedEntry, "cached");
    EXPECT_EQ(refusal(tool.name, tool.args, planned), "ran");
    EXPECT_FALSE(fs::exists(plannedEntry));

    // The tool's own setting moved the cache: neither folder is touched.
    const std::string moved = base + "/moved";
    tool.move(*this, moved);
    const std::string movedEntry = moved + tool.answerSuffix + "/" + tool.entry;
    writeFile(plannedEntry, "planned");
    writeFile(movedEntry, "moved");
    EXPECT_EQ(refusal(tool.name, tool.args, planned),
              movedMessage(tool.name, moved + tool.answerSuffix, planned));
    EXPECT_TRUE(fs::exists(plannedEntry));
    EXPECT_TRUE(fs::exists(movedEntry));
}

INSTANTIATE_TEST_SUITE_P(
    Debian, RealToolRecheck,
    ::testing::Values(
        // npm's cache= names the folder that holds "_cacache".
        RealTool{"npm",
                 "npm",
                 {"cache", "clean", "--force"},
                 [](const ToolCacheFixture& f) { return f.home + "/.npm/_cacache"; },
                 "",
                 "/_cacache",
                 "index-v5/aa/entry",
                 [](const ToolCacheFixture& f, const std::string& folder) {
                     writeFile(f.home + "/.npmrc", "cache=" + folder + "\n");
                 }},
        // Yarn 1 answers with its "v6" folder inside the planned one.
        RealTool{"yarn",
                 "yarnpkg",
                 {"cache", "clean"},
                 [](const ToolCacheFixture& f) { return f.cacheHome + "/yarn"; },
                 "/v6",
                 "/v6",
                 "npm-left-pad-1.3.0/package.json",
                 [](const ToolCacheFixture& f, const std::string& folder) {
                     writeFile(f.home + "/.yarnrc", "cache-folder \"" + folder + "\"\n");
                 }},
        RealTool{"go",
                 "go",
                 {"clean", "-modcache"},
                 [](const ToolCacheFixture& f) { return f.home + "/go/pkg/mod"; },
                 "",
                 "",
                 "cache/download/example.com/a/@v/list",
                 [](const ToolCacheFixture& f, const std::string& folder) {
                     const auto set = test::runProgram(f.bin + "/go", {"env", "-w", "GOMODCACHE=" + folder});
                     ASSERT_EQ(set.exitCode, 0) << set.err;
                 }}),
    [](const auto& info) { return info.param.name; });

// pnpm answers with the versioned folder inside its store; a query that
// fails, says nothing or names a relative folder stops the cleanup.
TEST_F(ToolCacheRecheck, PnpmsAnswersDecide) {
    const std::vector<std::string> args{"store", "prune"};
    const std::string planned = home + "/.local/share/pnpm/store";
    const std::string ran = base + "/pnpm-ran";
    writeFile(planned + "/v3/files/00/x", "x");
    struct Case {
        std::string query;  // the script's answer to "pnpm store path"
        std::string expected;
    };
    const std::vector<Case> cases{
        {"echo '" + planned + "/v3'", "ran"},
        {"printf 'Progress: resolved 1\\n" + planned + "/v3/\\n\\n'", "ran"},
        {"echo '" + base + "/other-store/v3'", movedMessage("pnpm", base + "/other-store/v3", planned)},
        {"echo 'ERR_PNPM_STORE' >&2; exit 1", silentMessage("pnpm")},
        {"exit 0", silentMessage("pnpm")},
        {"echo 'store/v3'", silentMessage("pnpm")},
    };
    for (const auto& c : cases) {
        fs::remove(ran);
        tool("pnpm",
             "if [ \"$1 $2\" = 'store path' ]; then " + c.query + "; exit 0; fi\ntouch '" + ran + "'");
        EXPECT_EQ(refusal("pnpm", args, planned), c.expected) << c.query;
        EXPECT_EQ(fs::exists(ran), c.expected == "ran") << c.query;
    }
    EXPECT_TRUE(fs::exists(planned + "/v3/files/00/x"));
}

// Homebrew's download cache is what "brew --cache" names; its prefix cache is
// the prefix "brew --prefix" names followed by /var/cache.
TEST_F(ToolCacheRecheck, BrewsCacheAndPrefixCache) {
    const std::vector<std::string> args{"cleanup", "-s", "--prune=all"};
    const std::string downloads = cacheHome + "/Homebrew";
    const std::string prefix = base + "/linuxbrew";
    fs::create_directories(downloads);
    fs::create_directories(prefix + "/var/cache");
    const std::string ran = base + "/brew-ran";
    const auto brew = [&](const std::string& cache, const std::string& brewPrefix) {
        fs::remove(ran);
        tool("brew", "case \"$1\" in --cache) echo '" + cache + "'; exit 0;; --prefix) echo '" + brewPrefix +
                         "'; exit 0;; esac\ntouch '" + ran + "'");
    };
    brew(downloads, prefix);
    EXPECT_EQ(refusal("brew", args, downloads), "ran");
    EXPECT_EQ(refusal("brew", args, prefix + "/var/cache"), "ran");
    brew(base + "/elsewhere", base + "/otherbrew");
    EXPECT_EQ(refusal("brew", args, downloads), movedMessage("brew", base + "/elsewhere", downloads));
    EXPECT_EQ(refusal("brew", args, prefix + "/var/cache"),
              movedMessage("brew", base + "/otherbrew/var/cache", prefix + "/var/cache"));
    EXPECT_FALSE(fs::exists(ran));
}

// Debian's cmdtest installs a "yarn" that is a test runner, not Yarn.
TEST_F(ToolCacheRecheck, AYarnThatIsAnotherProgramRunsNothing) {
    const std::string ran = base + "/other-yarn-ran";
    tool("yarn",
         "case \"$1\" in cache) echo 'Usage: yarn [options] [SCENARIO]...' >&2; exit 2;; esac\ntouch '" +
             ran + "'");
    const std::string planned = cacheHome + "/yarn";
    writeFile(planned + "/v6/x", "x");
    EXPECT_EQ(refusal("yarn", {"cache", "clean"}, planned), silentMessage("yarn"));
    EXPECT_FALSE(fs::exists(ran));
    EXPECT_TRUE(fs::exists(planned + "/v6/x"));
}

TEST(ToolCacheQuery, OnlyTheCacheCleanupsAreAsked) {
    using Query = ToolCacheQuery::Query;
    using Fit = Query::Fit;
    EXPECT_EQ(ToolCacheQuery::forCommand("npm", {"cache", "clean", "--force"}, "/h/.npm/_cacache"),
              (Query{{"config", "get", "cache"}, Fit::withSuffix, "/_cacache"}));
    EXPECT_EQ(ToolCacheQuery::forCommand("go", {"clean", "-modcache"}, "/h/go/pkg/mod"),
              (Query{{"env", "GOMODCACHE"}, Fit::same, ""}));
    EXPECT_EQ(
        ToolCacheQuery::forCommand("brew", {"cleanup", "-s", "--prune=all"}, "/opt/homebrew/var/cache/"),
        (Query{{"--prefix"}, Fit::withSuffix, "/var/cache"}));
    EXPECT_FALSE(ToolCacheQuery::forCommand("npm", {"cache", "clean"}, "/h/.npm/_cacache"));
    EXPECT_FALSE(ToolCacheQuery::forCommand("docker", {"system", "prune", "-a", "--volumes", "-f"}, "/x"));
    EXPECT_FALSE(ToolCacheQuery::forCommand("yarnpkg", {"cache", "clean"}, "/h/.cache/yarn"));
}

}  // namespace
}  // namespace velmora
