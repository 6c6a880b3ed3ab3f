#include <gtest/gtest.h>

#include "Model/CleanCommand.hpp"
#include "Model/ReclaimSafety.hpp"

using velmora::CleanCommand;
using velmora::DuplicateMode;

TEST(CleanCommand, RoundTripsEveryVariant) {
    for (const auto& command : {CleanCommand::removeDirectory(), CleanCommand::shellCommand("brew", {}),
                                CleanCommand::shellCommand("/usr/bin/npm", {"cache", "clean", "--force"}),
                                CleanCommand::duplicate("/a/kept", DuplicateMode::clone)}) {
        EXPECT_EQ(CleanCommand::fromJSONText(command.jsonText()), command) << command.jsonText();
    }
    EXPECT_EQ(CleanCommand::removeDirectory().jsonText(), R"({"removeDirectory":{}})");
    EXPECT_EQ(CleanCommand::shellCommand("brew", {}).jsonText(),
              R"({"shellCommand":{"args":[],"executable":"brew"}})");
}

TEST(CleanCommand, DecodingNeedsExactlyOneVariant) {
    for (const char* text : {"{}", R"({"removeDirectory":{},"shellCommand":{"executable":"x","args":[]}})"}) {
        try {
            CleanCommand::fromJSONText(text);
            ADD_FAILURE() << text;
        } catch (const CleanCommand::DecodeError& e) {
            EXPECT_STREQ(e.what(), "Invalid number of keys found, expected one.");
        }
    }
    EXPECT_EQ(CleanCommand::fromJSONText(R"({"removeDirectory":{},"other":1})"),
              CleanCommand::removeDirectory());
    for (const char* bad :
         {R"({"duplicate":{"kept":"/a"}})", R"({"duplicate":{"kept":"/a","mode":"Trash"}})",
          R"({"shellCommand":{"executable":"x"}})", R"({"shellCommand":{"executable":"x","args":[1]}})",
          R"({"removeDirectory":true})", "null", "[]", "not json", R"({"removeDirectory":{},"n":-1e400})"}) {
        EXPECT_THROW(CleanCommand::fromJSONText(bad), CleanCommand::DecodeError) << bad;
    }
}

TEST(ReclaimSafety, RawTextsAreExact) {
    EXPECT_EQ(velmora::reclaimSafetyFromRaw("confirm"), velmora::ReclaimSafety::confirm);
    for (const char* bad : {"Auto", " auto", ""}) EXPECT_EQ(velmora::reclaimSafetyFromRaw(bad), std::nullopt);
}
