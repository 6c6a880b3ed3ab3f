/*
 * Checks that UUID text is accepted in either case when its hex digits stand in groups of
 * 8-4-4-4-12, and that upper-casing leaves bytes outside ASCII alone.
 */
#include <gtest/gtest.h>

#include "Model/UUIDText.hpp"

using velmora::isUUIDText;
using velmora::upperCaseUUIDText;

TEST(UUIDText, AcceptsOnlyTheGroupedHexForm) {
    // The text with the misplaced dash is 36 characters long too, so a length check alone would
    // accept it.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", true},
        {"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", true},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F", false},    // one digit short
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F00", false},  // one digit long
        {"0F1E2D3C4B5A-6978-8796-A5B4C3D2E1F0-", false},   // dash in the wrong place
        {"0G1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", false},   // not a hex digit
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isUUIDText(c.text), c.accepted) << c.text;
}

TEST(UUIDText, UpperCasesOnlyAsciiLetters) {
    EXPECT_EQ(upperCaseUUIDText("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"),
              "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    // C3 A9 is one letter in UTF-8; changing either byte would break it.
    EXPECT_EQ(upperCaseUUIDText("caf\xc3\xa9"), "CAF\xc3\xa9");
}
