// What an AI client, its model and a user of the command line read names
// nothing that only the Mac has: every MCP tool's texts (title, description,
// the description of each argument and result field), every prompt's texts
// and the messages they render, velmora-mcp's help, every line of
// velmora-scan's usage, its refusal of a selector and its list of detectors.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "Action/ReclaimSelector.hpp"
#include "Action/ReclaimSelectorCheck.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Prompts/PromptRegistry.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Tools/ToolRegistry.hpp"
#include "VelmoraScanCLI.hpp"

using namespace velmora;

namespace {

// The words of the platform table and the facilities Linux lacks.
const std::vector<std::string> macWords{
    "Mac",
    "macOS",
    "Finder",
    "Spotlight",
    "Apple",
    "Keychain",
    "menu bar",
    "startup disk",
    "Time Machine",
    "iOS",
    "simulator",
    "Xcode",
    "~/Library",
    "Library/",
    "bundle",
    "Application Support",
    "HTTPStorages",
    ".build folder",
    "slackmacgap",
    "bundleId",
    "Full Disk Access",
    "/Applications",
    "System Settings",
};

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The Mac words that stand in `text` as words of their own ("Mac", not "Macintosh").
std::vector<std::string> macWordsIn(const std::string& text) {
    std::vector<std::string> found;
    for (const auto& word : macWords) {
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const bool before = at > 0 && isWordChar(text[at - 1]) && isWordChar(word.front());
            const auto end = at + word.size();
            const bool after = end < text.size() && isWordChar(text[end]) && isWordChar(word.back());
            if (!before && !after) {
                found.push_back(word);
                break;
            }
        }
    }
    return found;
}

// Every "title" and "description" text of a JSON value, at any depth.
void collectTexts(const JSONValue& value, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_array()) {
        for (const auto& element : value) collectTexts(element, where, out);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if ((key == "description" || key == "title") && member.is_string()) {
                out.emplace_back(where + " " + key, member.get<std::string>());
            } else {
                collectTexts(member, where, out);
            }
        }
    }
}

using Texts = std::vector<std::pair<std::string, std::string>>;

// The texts a table of words gives: the tools' and prompts' texts, the
// usage, the selector refusal and the names of the detectors that run.
Texts textsIn(const PlatformWords& words, const PlatformPathRules& rules) {
    Texts texts;
    for (const auto& definition : ToolRegistry::definitions(words))
        collectTexts(definition.json(true), "tool " + definition.name, texts);
    for (const auto& prompt : PromptRegistry::listJSON(words))
        collectTexts(prompt, "prompt " + prompt["name"].get<std::string>(), texts);
    texts.emplace_back("velmora-scan usage", VelmoraScanCLI::usageText(words));
    texts.emplace_back("selector refusal", ReclaimSelector::invalidMessage("nope", words));
    std::string detectors;
    for (const auto& name : DevCacheDetectorCatalog::knownNames(rules)) detectors += name + " ";
    texts.emplace_back("detector list", detectors);
    return texts;
}

// What the running programs say besides, as a client and a user read it.
Texts runningTexts() {
    Texts texts = textsIn(PlatformWords::system(), PlatformPathRules::system());
    for (const auto& prompt : PromptRegistry::prompts()) {
        const auto arguments =
            prompt.name == "investigate_folder" ? JSONValue{{"path", "~/Projects"}} : JSONValue::object();
        const auto got = PromptRegistry::get(prompt.name, arguments);
        texts.emplace_back("prompt " + prompt.name + " message",
                           got["messages"][0]["content"]["text"].get<std::string>());
    }
    texts.emplace_back("velmora-mcp --help", test::runProgram(VELMORA_MCP_BINARY, {"--help"}).out);
    texts.emplace_back("velmora-scan --help", test::runProgram(VELMORA_SCAN_BINARY, {"--help"}).out);
    ReclaimSelector unknown;
    unknown.kind = ReclaimSelector::Kind::devCache;
    unknown.value = "Nope";
    texts.emplace_back("detector refusal", ReclaimSelectorCheck::unknownDetector(unknown).value_or(""));
    return texts;
}

std::set<std::string> macWordsOf(const Texts& texts) {
    std::set<std::string> words;
    for (const auto& [where, text] : texts) {
        for (auto& word : macWordsIn(text)) words.insert(std::move(word));
    }
    return words;
}

}  // namespace

TEST(LinuxWords, NoTextAClientOrAUserReadsNamesWhatOnlyTheMacHas) {
    const Texts texts = runningTexts();
    ASSERT_GT(texts.size(), 100u);
    for (const auto& [where, text] : texts) {
        for (const auto& word : macWordsIn(text))
            ADD_FAILURE() << where << " names \"" << word << "\": " << text;
    }
}

// The same texts with the Mac's table and path rules are the source texts,
// which name the Mac's facilities: what Linux reads is their adaptation.
TEST(LinuxWords, TheMacTableGivesTheSourceTexts) {
    const auto mac = macWordsOf(textsIn(PlatformWords::macOS(), PlatformPathRules::macOS()));
    for (const char* word :
         {"Mac", "macOS", "Finder", "Time Machine", "iOS", "simulator", "Xcode", "~/Library", "bundle",
          "bundleId", "HTTPStorages", "slackmacgap", "/Applications"}) {
        EXPECT_TRUE(mac.contains(word)) << word;
    }
    EXPECT_TRUE(macWordsOf(textsIn(PlatformWords::system(), PlatformPathRules::system())).empty());
}
