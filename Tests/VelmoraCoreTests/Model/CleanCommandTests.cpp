/*
 * Writes clean commands as JSON and reads them back, requiring an equal command at the end. The
 * JSON is an object whose single variant key names the kind of command and holds its values. Paths
 * and arguments that are not valid UTF-8 take a detour through a file URL, since JSON text cannot
 * carry their raw bytes. Malformed input must end in a DecodeError, not in a half-filled command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // An empty argument list is still written, because decoding rejects a shell command without
    // args.
    EXPECT_EQ(CleanCommand::shellCommand("brew", {}).jsonText(),
              R"({"shellCommand":{"args":[],"executable":"brew"}})");
}

// A kept copy, a tool or an argument whose bytes are not UTF-8 (a file name
// in another encoding, a worktree folder) goes as its file URL and comes
// back as the same bytes; a UTF-8 one goes as it is, so rows stored before
// read the same.
TEST(CleanCommand, PathsThatAreNotUTF8ComeBackAsTheirBytes) {
    // The byte FF cannot occur in valid UTF-8, so this name has to take the file URL form.
    const std::string odd = "/home/u/Downloads/dup\xFF.bin";
    struct Case {
        CleanCommand command;
        std::string text;
    };
    const std::vector<Case> cases = {
        {CleanCommand::duplicate(odd, DuplicateMode::trash),
         R"({"duplicate":{"kept":"file:///home/u/Downloads/dup%FF.bin","mode":"trash"}})"},
        {CleanCommand::duplicate("/home/u/dup \u00E9.bin", DuplicateMode::clone),
         "{\"duplicate\":{\"kept\":\"/home/u/dup \u00E9.bin\",\"mode\":\"clone\"}}"},
        {CleanCommand::shellCommand("/usr/bin/git", {"-C", "/r/w\xFE", "worktree", "remove", "--", "/r/w\xFE"}),
         R"({"shellCommand":{"args":["-C","file:///r/w%FE","worktree","remove","--","file:///r/w%FE"],)"
         R"("executable":"/usr/bin/git"}})"},
        {CleanCommand::shellCommand("/opt/t\xFF/bin/tool", {"clean"}),
         R"({"shellCommand":{"args":["clean"],"executable":"file:///opt/t%FF/bin/tool"}})"},
    };
    for (const auto& [command, text] : cases) {
        EXPECT_EQ(command.jsonText(), text);
        EXPECT_EQ(CleanCommand::fromJSONText(command.jsonText()), command) << text;
        // Reading the literal text, not freshly written output, covers rows already stored in this
        // form.
        EXPECT_EQ(CleanCommand::fromJSONText(text).kept, command.kept);
    }
}

// Both no variant and two variants are refused with the same message. Only the known variant keys
// count towards the one: an extra key such as "other" is ignored.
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
        // Missing fields, a mode in the wrong case, wrong types and broken JSON all end in the
        // same exception type. In the last text the variant itself is valid, but -1e400 is beyond
        // the range of a double, and that fails the whole text even under an unrelated key.
        EXPECT_THROW(CleanCommand::fromJSONText(bad), CleanCommand::DecodeError) << bad;
    }
}

TEST(ReclaimSafety, RawTextsAreExact) {
    EXPECT_EQ(velmora::reclaimSafetyFromRaw("confirm"), velmora::ReclaimSafety::confirm);
    // No trimming or case folding takes place: a near miss gives nullopt, not a guessed safety
    // level.
    for (const char* bad : {"Auto", " auto", ""}) EXPECT_EQ(velmora::reclaimSafetyFromRaw(bad), std::nullopt);
}
