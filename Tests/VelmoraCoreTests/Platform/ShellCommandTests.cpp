// Shell quoting, checked against a real POSIX shell: whatever a text holds,
// its quoted form must reach the program as exactly that text, one word.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ShellCommand.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// What /bin/sh passes to printf for the word, byte for byte.
std::string echoedBy(const std::string& word) {
    const auto result = test::runProgram("/bin/sh", {"-c", "printf '%s|' " + word});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

TEST(ShellCommand, QuoteAlwaysQuotes) {
    EXPECT_EQ(ShellCommand::quote("it's"), "'it'\\''s'");
    EXPECT_EQ(ShellCommand::quote(""), "''");
    EXPECT_EQ(ShellCommand::quote("/usr/bin/x"), "'/usr/bin/x'");
}

TEST(ShellCommand, BothFormsStandForTheTextAsOneWord) {
    const std::string texts[] = {"plain",     "/home/o'neil/bin/velmora-mcp",
                                 "a b",       "$HOME `id` $(id)",
                                 "a;b&&c|d",  "tab\there",
                                 "line\nend", "back\\slash \"quoted\"",
                                 "''",        "caf\xC3\xA9 \xF0\x9F\x93\x81",
                                 "~/x",       "*?[a]",
                                 "-n",        "a+b=c,d@e:f_g.h-i"};
    for (const auto& text : texts) {
        EXPECT_EQ(echoedBy(ShellCommand::quote(text)), text + "|") << text;
        EXPECT_EQ(echoedBy(ShellCommand::quoteIfNeeded(text)), text + "|") << text;
    }
    EXPECT_EQ(echoedBy(ShellCommand::quote("")), "|");
}

TEST(ShellCommand, ComparesBothFields) {
    EXPECT_EQ((ShellCommand{"a", "b"}), (ShellCommand{"a", "b"}));
    EXPECT_NE((ShellCommand{"a", "b"}), (ShellCommand{"a", "c"}));
    EXPECT_NE((ShellCommand{"a", "b"}), (ShellCommand{"x", "b"}));
}

}  // namespace
}  // namespace velmora
