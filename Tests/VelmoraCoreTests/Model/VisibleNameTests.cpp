// How names are shown: every character that could draw something other than
// the name is written out, and the written form stays unambiguous; and how a
// path travels through JSON and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "PlantedNames.hpp"

namespace velmora {
namespace {

// The table every program's tests read: the planted file names, the
// lookalikes, the application names and one case of each kind of character.
std::vector<test::PlantedName> everyName() {
    std::vector<test::PlantedName> all;
    for (const auto* names : {&test::plantedNames(), &test::lookalikeNames(), &test::applicationNames(),
                              &test::visibleFormCases()}) {
        EXPECT_FALSE(names->empty());
        all.insert(all.end(), names->begin(), names->end());
    }
    return all;
}

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(VisibleName, EveryNameOfTheTableShowsAsItsVisibleForm) {
    for (const auto& planted : everyName())
        EXPECT_EQ(VisibleName::of(planted.name), planted.shown) << planted.shown;
}

// Two different names never show alike.
TEST(VisibleName, DifferentNamesOfTheTableShowDifferently) {
    std::map<std::string, std::string> nameOfShown;
    for (const auto& planted : everyName()) {
        const auto [at, added] = nameOfShown.emplace(VisibleName::of(planted.name), planted.name);
        EXPECT_TRUE(added || at->second == planted.name) << planted.shown;
    }
}

// The characters are chosen by their Unicode properties, not listed: every
// format character and every other default-ignorable one, assigned or not,
// is written out between two letters, but the joiners and the selectors,
// which join and select there, and the spaces; at a name's start those are
// written out as well.
TEST(VisibleName, TheCharactersWrittenOutAreChosenByTheirProperties) {
    const struct {
        char32_t first;
        char32_t last;
    } drawNothing[] = {{0x00AD, 0x00AD},  {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
                       {0x17B4, 0x17B5},  {0x180E, 0x180E}, {0x200B, 0x200B},   {0x200E, 0x200F},
                       {0x202A, 0x202E},  {0x2060, 0x206F}, {0x3164, 0x3164},   {0xFEFF, 0xFEFF},
                       {0xFFA0, 0xFFA0},  {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0xE0000, 0xE00FF},
                       {0xE01F0, 0xE0FFF}},
      keptInside[] = {{0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x200C, 0x200D},
                      {0x202F, 0x202F}, {0x205F, 0x205F}, {0x2800, 0x2800}, {0x3000, 0x3000},
                      {0x180B, 0x180D}, {0x180F, 0x180F}, {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF}};
    for (const auto& range : drawNothing) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            EXPECT_TRUE(VisibleName::isEscaped(c)) << std::hex << static_cast<std::uint32_t>(c);
            EXPECT_NE(VisibleName::of("a" + utf8(c) + "b"), "a" + utf8(c) + "b");
        }
    }
    for (const auto& range : keptInside) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            EXPECT_FALSE(VisibleName::isEscaped(c)) << std::hex << static_cast<std::uint32_t>(c);
            EXPECT_EQ(VisibleName::of("a" + utf8(c) + "b"), "a" + utf8(c) + "b");
            EXPECT_EQ(VisibleName::of(utf8(c) + "b").front(), '\\')
                << std::hex << static_cast<std::uint32_t>(c);
        }
    }
}

// Views that check what they show ask isEscaped; it must name exactly the
// characters that the visible form writes out, wherever they stand.
TEST(VisibleName, TheEscapedCharactersAreThoseThePredicateNames) {
    int escaped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c == '\\') continue;
        const std::string inside = "a" + utf8(c) + "b";
        const bool written = VisibleName::of(inside) != inside;
        ASSERT_EQ(written, VisibleName::isEscaped(c)) << std::hex << static_cast<std::uint32_t>(c);
        escaped += written ? 1 : 0;
    }
    EXPECT_GT(escaped, 0);
    EXPECT_FALSE(VisibleName::isEscaped(U' '));
}

TEST(VisibleName, TheShownTextHoldsNoLineBreakControlOrOverride) {
    for (const auto& planted : everyName()) {
        const std::string shown = VisibleName::of(planted.name);
        for (const unsigned char c : shown) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << planted.shown;
        EXPECT_EQ(shown.find("\u202E"), std::string::npos);
    }
}

// Bytes and the text they are sent as: each case goes as its text and comes
// back as the same bytes.
struct Sent {
    std::string bytes;
    std::string sent;
};

void expectSentAndReadBack(const std::vector<Sent>& cases, std::string (*send)(std::string_view),
                           std::string (*read)(std::string_view)) {
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.bytes), c.sent) << c.sent;
        EXPECT_EQ(read(send(c.bytes)), c.bytes) << c.sent;
    }
}

TEST(WirePath, AValidPathGoesAsItIsAndAnyOtherAsItsFileURL) {
    expectSentAndReadBack(
        {
            {"/home/me/plain.txt", "/home/me/plain.txt"},
            {"/home/me/100% sure\\x.txt", "/home/me/100% sure\\x.txt"},
            {"/home/me/forged\n  [confirm] 0 B  etc.bin", "/home/me/forged\n  [confirm] 0 B  etc.bin"},
            {"/home/me/bad\xff\xfe.bin", "file:///home/me/bad%FF%FE.bin"},
            {"/home/me/50% bad\xff", "file:///home/me/50%25%20bad%FF"},
        },
        WirePath::text, WirePath::path);
}

TEST(WirePath, AFileURLIsReadAsItsBytesAndABrokenOneStaysAsSent) {
    EXPECT_EQ(WirePath::path("file:///home/me/a%20b"), "/home/me/a b");
    EXPECT_EQ(WirePath::path("file://localhost/home/me/x"), "/home/me/x");
    EXPECT_EQ(WirePath::path("~/Documents"), "~/Documents");
    EXPECT_EQ(WirePath::path("file:///home/me/%zz"), "file:///home/me/%zz");
    EXPECT_EQ(WirePath::path("file://host/home"), "file://host/home");
    // An escaped NUL would cut the path where the system reads it.
    EXPECT_EQ(WirePath::path("file:///home/me/%00/etc"), "file:///home/me/%00/etc");
}

// Names that need not be paths (a branch, a line naming a file) come back
// as the same bytes, relative or absolute, and a twin with U+FFFD stays apart.
TEST(WirePath, ANameGoesAsItIsOrAsTheFileURLOfItsBytes) {
    expectSentAndReadBack(
        {
            {"feature/x", "feature/x"},
            {"b\uFFFD", "b\uFFFD"},
            {"b\xFD", "file:///b%FD"},
            {"/r/w\xFF", "file:////r/w%FF"},
            {"", ""},
        },
        WirePath::nameText, WirePath::name);
    EXPECT_EQ(WirePath::name("file:///b%zz"), "file:///b%zz");
}

}  // namespace
}  // namespace velmora
