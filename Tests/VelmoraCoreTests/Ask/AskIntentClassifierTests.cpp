#include <gtest/gtest.h>

#include "Ask/AskIntentClassifier.hpp"

namespace velmora {
namespace {

TEST(AskIntentClassifier, TrimPathCleansTheSentenceAroundAPath) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"~/Downloads", "~/Downloads"},
        {"~/Downloads/?", "~/Downloads"},
        {"\"/Volumes/Backup/\",", "/Volumes/Backup"},
        {"`~/code`!", "~/code"},
        {"'/tmp';:", "/tmp"},
        {"/Users/me/Movies\u201D", "/Users/me/Movies"},
        {"~/Docs.", "~/Docs"},
        {"~/Docs/.", "~/Docs/"},  // the dot goes after the slashes
        {"~/archive.tar.gz.", "~/archive.tar.gz"},
        {"/", "/"},
        {"///", "/"},
        {"~", "~"},
        {"?", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AskIntentClassifier::trimPath(c.text), c.path) << c.text;
}

}  // namespace
}  // namespace velmora
