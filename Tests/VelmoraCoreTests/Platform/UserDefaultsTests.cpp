#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FifoRescue.hpp"
#include "Platform/FileLock.hpp"
#include "Platform/UserDefaults.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "RenameWatch.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

UserDefaults::Date at(long long milliseconds) {
    return UserDefaults::Date{std::chrono::milliseconds{milliseconds}};
}

// Whether /proc/locks lists a blocked flock request of the process.
bool blockedFlockOf(pid_t pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string owner = " " + std::to_string(pid) + " ";
    while (std::getline(locks, line)) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(owner) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(UserDefaults, StandardFileFollowsXDGConfigHome) {
    TempHome home;
    {
        ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(UserDefaults::standard().file(), home.path() / ".config/velmora/defaults.json");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "cfg").string());
        EXPECT_EQ(UserDefaults::standard().file(), home.path() / "cfg/velmora/defaults.json");
    }
    {
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/cfg");
        EXPECT_EQ(UserDefaults::standard().file(), home.path() / ".config/velmora/defaults.json");
    }
}

TEST(UserDefaults, ValuesSurviveANewReaderAndOtherKeysStay) {
    TempDir dir;
    UserDefaults writer(dir / "velmora/defaults.json");
    writer.set("velmora.a", 3);
    writer.setDate("velmora.when", at(1'700'000'000'123));
    UserDefaults reader(dir / "velmora/defaults.json");
    EXPECT_EQ(reader.object("velmora.a"), nlohmann::json(3));
    EXPECT_EQ(reader.date("velmora.when"), at(1'700'000'000'123));
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "velmora/defaults.json"))["velmora.when"],
              (nlohmann::json{{"date", "2023-11-14T22:13:20.123Z"}}));
    reader.remove("velmora.when");
    EXPECT_FALSE(writer.date("velmora.when"));
    EXPECT_EQ(writer.object("velmora.a"), nlohmann::json(3));

    struct stat info {};
    ASSERT_EQ(::stat((dir / "velmora/defaults.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(UserDefaults, OnlyADateObjectReadsAsADate) {
    TempDir dir;
    UserDefaults defaults(dir / "defaults.json");
    EXPECT_FALSE(defaults.date("k"));  // no file
    for (auto value : {nlohmann::json("2023-11-14T22:13:20.123Z"), nlohmann::json(1700000000),
                       nlohmann::json{{"date", "2023-11-14 22:13:20"}},
                       nlohmann::json{{"date", "2023-02-30T00:00:00.000Z"}}, nlohmann::json{{"date", 5}},
                       nlohmann::json{{"date", "2023-11-14T22:13:20.123Z"}, {"x", 1}}}) {
        defaults.set("k", value);
        EXPECT_FALSE(defaults.date("k")) << value.dump();
    }
    EXPECT_EQ(UserDefaults::dateFromText("1969-12-31T23:59:59.999Z"), at(-1));
    EXPECT_EQ(UserDefaults::dateText(at(-1)), "1969-12-31T23:59:59.999Z");
}

// A file that is there but cannot serve as the store reads as empty and is
// never overwritten: a write is refused and the other settings stay.
TEST(UserDefaults, AFileThatCannotBeReadIsNeverOverwritten) {
    TempDir dir;
    const auto file = dir / "defaults.json";
    const std::string large = R"({"velmora.a": ")" + std::string(UserDefaults::maxFileBytes, 'x') + "\"}";
    for (const std::string& text :
         std::vector<std::string>{"not json at all", "[1, 2]", "", R"({"velmora.a": 1,)", large}) {
        writeFile(file, text);
        UserDefaults defaults(file);
        EXPECT_FALSE(defaults.object("velmora.a")) << text.substr(0, 20);
        EXPECT_THROW(defaults.set("velmora.b", "v"), std::filesystem::filesystem_error) << text.substr(0, 20);
        EXPECT_THROW(defaults.remove("velmora.a"), std::filesystem::filesystem_error) << text.substr(0, 20);
        EXPECT_EQ(readFile(file), text) << text.substr(0, 20);
    }
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    EXPECT_THROW(UserDefaults(file).set("velmora.b", "v"), std::filesystem::filesystem_error);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(std::filesystem::is_empty(file));
}

// A FIFO at the path is neither waited on when read nor replaced.
TEST(UserDefaults, AFifoAtThePathIsNeverWaitedOn) {
    TempDir dir;
    const auto file = dir / "defaults.json";
    FifoRescue fifo(file);
    ASSERT_TRUE(fifo.made());
    UserDefaults defaults(file);
    EXPECT_FALSE(defaults.object("velmora.a"));
    EXPECT_FALSE(defaults.isAvailable());
    EXPECT_THROW(defaults.set("velmora.a", 1), std::filesystem::filesystem_error);
    EXPECT_FALSE(fifo.rescued()) << "a read waited on the FIFO";
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
}

// A file its user may not read is not replaced by one that holds a single
// key (root drops its way around permissions for the write).
TEST(UserDefaults, AFileWithoutReadPermissionIsNeverOverwritten) {
    TempDir dir;
    const auto file = dir / "velmora" / "defaults.json";
    writeFile(file, R"({"velmora.a": 1, "velmora.b": 2})");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const auto refused = withoutFileAccessOverride([&] {
        try {
            UserDefaults(file).set("velmora.c", 3);
        } catch (const std::filesystem::filesystem_error& error) {
            return error.code() == std::errc::permission_denied;
        }
        return false;
    });
    EXPECT_EQ(refused, true);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile(file), R"({"velmora.a": 1, "velmora.b": 2})");
}

// A change holds the lock beside the file from its read to its write: a
// second process that changes another key waits for it and keeps both keys.
TEST(UserDefaults, AChangeWaitsForTheLockAndKeepsTheOtherProcesssKeys) {
    TempDir dir;
    const auto file = dir / "velmora" / "defaults.json";
    UserDefaults(file).set("velmora.a", 1);
    pid_t child = -1;
    {
        const FileLock held(file.string() + ".lock");
        child = ::fork();
        if (child == 0) {
            // A process of its own: the inherited descriptor of the held lock
            // would otherwise keep the lock held for the child too.
            ::closefrom(3);
            try {
                UserDefaults(file).set("velmora.c", 3);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        ASSERT_GT(child, 0);
        // The child waits for the lock: the kernel lists its blocked request.
        const bool waits = eventually([&] { return blockedFlockOf(child); });
        // Another change made under the held lock, as another process makes it.
        const auto all = nlohmann::json::parse(readFile(file));
        auto changed = all;
        changed["velmora.b"] = 2;
        VelmoraPaths::writePrivate(changed.dump(), file);
        EXPECT_TRUE(waits) << "the child's change did not wait for the lock";
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(nlohmann::json::parse(readFile(file)),
              (nlohmann::json{{"velmora.a", 1}, {"velmora.b", 2}, {"velmora.c", 3}}));
}

// Several keys are one change: one lock, one write.
TEST(UserDefaults, SeveralKeysAreOneChange) {
    TempDir dir;
    const auto file = dir / "defaults.json";
    UserDefaults defaults(file);
    defaults.set("velmora.gone", true);
    RenameWatch writes(dir.path(), "defaults.json");
    ASSERT_TRUE(writes.watching());
    defaults.change(nlohmann::json{{"velmora.a", 1}, {"velmora.b", "two"}}, {"velmora.gone"});
    defaults.change(nlohmann::json{{"velmora.a", 1}});  // nothing changes: nothing is written
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(nlohmann::json::parse(readFile(file)),
              (nlohmann::json{{"velmora.a", 1}, {"velmora.b", "two"}}));
}

TEST(UserDefaults, NumbersAndFlagsReadWithThePlatformsCoercions) {
    TempDir dir;
    UserDefaults defaults(dir / "defaults.json");
    EXPECT_FALSE(defaults.contains("k"));
    EXPECT_FALSE(defaults.number("k"));
    EXPECT_FALSE(defaults.flag("k"));
    struct Case {
        nlohmann::json value;
        double number;
        bool flag;
    };
    const Case cases[] = {
        {12.5, 12.5, true},   {0, 0, false},          {-3, -3, true},       {true, 1, true},
        {false, 0, false},    {"7.25", 7.25, false},  {" 42abc", 42, false}, {"YES", 0, true},
        {"true", 0, true},    {"1", 1, true},          {"yes", 0, false},     {"", 0, false},
        {nullptr, 0, false},  {nlohmann::json::array({1}), 0, false},
    };
    for (const auto& c : cases) {
        defaults.set("k", c.value);
        EXPECT_TRUE(defaults.contains("k")) << c.value.dump();
        EXPECT_EQ(defaults.number("k"), c.number) << c.value.dump();
        EXPECT_EQ(defaults.flag("k"), c.flag) << c.value.dump();
    }
}

// What a reader in another process may use: a missing file is an empty store,
// anything it cannot read as one JSON object is not.
TEST(UserDefaults, AvailabilityForAReaderInAnotherProcess) {
    TempDir dir;
    EXPECT_TRUE(UserDefaults(dir / "missing" / "defaults.json").isAvailable());
    EXPECT_TRUE(UserDefaults(dir / "defaults.json").isAvailable());
    const struct {
        const char* text;
        bool available;
    } cases[] = {
        {R"({"velmora.watch.weekly": true})", true},
        {"{}", true},
        {R"({"velmora.watch.weekly": )", false},
        {"[1, 2]", false},
        {"\"text\"", false},
        {"", false},
    };
    for (const auto& c : cases) {
        test::writeFile(dir / "defaults.json", c.text);
        EXPECT_EQ(UserDefaults(dir / "defaults.json").isAvailable(), c.available) << c.text;
    }
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_FALSE(UserDefaults(dir / "folder.json").isAvailable());
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    EXPECT_FALSE(UserDefaults(dir / "fifo.json").isAvailable());
    test::writeFile(dir / "file", "x");
    EXPECT_FALSE(UserDefaults(dir / "file" / "defaults.json").isAvailable());  // a file where the folder belongs
}
