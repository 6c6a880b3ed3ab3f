#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "Platform/UserDefaults.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

UserDefaults::Date at(long long milliseconds) {
    return UserDefaults::Date{std::chrono::milliseconds{milliseconds}};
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

TEST(UserDefaults, AFileThatIsNoObjectReadsAsEmptyAndIsReplacedOnWrite) {
    TempDir dir;
    writeFile(dir / "defaults.json", "not json at all");
    UserDefaults defaults(dir / "defaults.json");
    EXPECT_FALSE(defaults.object("k"));
    defaults.set("k", "v");
    EXPECT_EQ(defaults.object("k"), nlohmann::json("v"));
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
