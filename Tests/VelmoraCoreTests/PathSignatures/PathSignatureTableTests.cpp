/*
 * Pins down the curated signature table with fixed numbers, so that adding, dropping or moving a
 * row fails here until the expectations follow. The counts are taken over the joined table, then
 * the family lists are walked against that same table to prove that it is their concatenation. The
 * remaining tests hold the wording and pattern rules for rows and the exact text forms of the two
 * enums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "PathSignatures/PathSignatureTable.hpp"
#include "PathSignatures/PathSignatures.hpp"

using velmora::PathSignature;
using velmora::PathSignatureTable;
using velmora::Regenerable;
using velmora::SignatureHint;

TEST(PathSignatureTable, CountsAndTalliesAreThoseOfTheCuratedTable) {
    const auto& rows = PathSignatureTable::entries();
    size_t patterns = 0, severalPatterns = 0, withMarkers = 0;
    // Indexing with [] gives 0 for a value that no row uses, so a missing kind shows up as a wrong
    // count rather than a crash.
    std::map<Regenerable, int> regenerable;
    std::map<SignatureHint, int> hints;
    std::set<std::string> ids;
    for (const PathSignature& s : rows) {
        patterns += s.patterns.size();
        severalPatterns += s.patterns.size() > 1 ? 1 : 0;
        withMarkers += s.hasMarkers() ? 1 : 0;
        ++regenerable[s.regenerable];
        ++hints[s.hint];
        EXPECT_TRUE(ids.insert(s.id).second) << "duplicate id " << s.id;
    }
    // The tallies must agree with one another: 107 + 39 + 49 and 88 + 54 + 53 both make 195, so a
    // new row changes one number in each group as well as the totals.
    EXPECT_EQ(rows.size(), 195u);
    EXPECT_EQ(ids.size(), 195u);
    EXPECT_EQ(patterns, 263u);
    EXPECT_EQ(severalPatterns, 42u);
    EXPECT_EQ(withMarkers, 11u);
    EXPECT_EQ(regenerable[Regenerable::yes], 107);
    EXPECT_EQ(regenerable[Regenerable::partial], 39);
    EXPECT_EQ(regenerable[Regenerable::no], 49);
    EXPECT_EQ(hints[SignatureHint::lowRisk], 88);
    EXPECT_EQ(hints[SignatureHint::review], 54);
    EXPECT_EQ(hints[SignatureHint::keep], 53);
    // Compares addresses, not contents: both accessors must hand out the same table object, not an
    // equal copy.
    EXPECT_EQ(&velmora::PathSignatures::all(), &rows);
}

TEST(PathSignatureTable, FamiliesComeInTableOrderWithTheirSizes) {
    struct Family {
        const std::vector<PathSignature>& rows;
        size_t size;
        size_t patterns;
        std::string first;
    };
    // The order here is the order of the joined table. The sizes add up to 195 and the patterns to
    // 263, so a new row needs its family's line changed together with the totals in the test
    // above.
    const std::vector<Family> families = {
        {PathSignatureTable::xcode(), 20, 24, "xcode.derivedData"},
        {PathSignatureTable::jsTooling(), 15, 18, "node.modules"},
        {PathSignatureTable::python(), 13, 24, "pip.cache"},
        {PathSignatureTable::otherLanguages(), 25, 26, "cargo.registry"},
        {PathSignatureTable::containers(), 13, 19, "docker.desktop"},
        {PathSignatureTable::homebrew(), 5, 7, "homebrew.cache"},
        {PathSignatureTable::editors(), 7, 14, "jetbrains.caches"},
        {PathSignatureTable::browsers(), 13, 13, "chrome.cache"},
        {PathSignatureTable::apps(), 22, 28, "app.bundle"},
        {PathSignatureTable::macOS(), 24, 28, "user.caches"},
        {PathSignatureTable::agents(), 34, 56, "claude.root"},
        {PathSignatureTable::velmora(), 4, 6, "velmora.root"},
    };
    const auto& all = PathSignatureTable::entries();
    size_t position = 0;
    for (const Family& family : families) {
        EXPECT_EQ(family.rows.size(), family.size) << family.first;
        size_t patterns = 0;
        for (const auto& s : family.rows) {
            patterns += s.patterns.size();
            // Stops the test before all[position] could read past the end when the families hold
            // more rows than the joined table.
            ASSERT_LT(position, all.size());
            EXPECT_EQ(all[position++], s);
        }
        EXPECT_EQ(patterns, family.patterns) << family.first;
        EXPECT_EQ(family.rows.front().id, family.first);
    }
    // Catches rows in the joined table that belong to no family listed above.
    EXPECT_EQ(position, all.size());
    EXPECT_EQ(all[0].id, "xcode.derivedData");
    // The first four families hold 20 + 15 + 13 + 25 = 73 rows, so index 72 is the last row of the
    // fourth.
    EXPECT_EQ(all[72].id, "bundler.vendor");
    EXPECT_EQ(all[194].id, "velmora.bin");
}

TEST(PathSignatureTable, RowsFollowTheTableConventions) {
    for (const PathSignature& s : PathSignatureTable::entries()) {
        EXPECT_FALSE(s.owner.empty()) << s.id;
        EXPECT_FALSE(s.purpose.empty()) << s.id;
        EXPECT_FALSE(s.whatBreaks.empty()) << s.id;
        EXPECT_EQ(s.purpose.back(), '.') << s.id;
        EXPECT_EQ(s.whatBreaks.back(), '.') << s.id;
        for (const std::string& p : s.patterns) {
            const bool shaped = p.starts_with("~/") || p.starts_with("/") || p.starts_with("**/");
            EXPECT_TRUE(shaped) << s.id << " " << p;
            EXPECT_EQ(p.find('?'), std::string::npos) << s.id;
            // Such patterns are written in their /private form, because canonical() turns /var and
            // /tmp into that form under the macOS rules before matching.
            EXPECT_FALSE(p.starts_with("/var/") || p.starts_with("/tmp/")) << s.id;
            // Folders that can sit in any project name one or two components after "**".
            if (p.starts_with("**/")) {
                EXPECT_LE(std::count(p.begin(), p.end(), '/'), 2) << s.id;
            }
        }
    }
}

TEST(PathSignatureTable, HintAndRegenerableTextForms) {
    EXPECT_EQ(velmora::toText(Regenerable::partial), "partial");
    EXPECT_EQ(velmora::regenerableFromText("no"), Regenerable::no);
    // Parsing is exact: another letter case gives nullopt, not a near match.
    EXPECT_EQ(velmora::regenerableFromText("No"), std::nullopt);
    EXPECT_EQ(velmora::toText(SignatureHint::lowRisk), "lowRisk");
    EXPECT_EQ(velmora::signatureHintFromText("keep"), SignatureHint::keep);
    EXPECT_EQ(velmora::signatureHintFromText("low risk"), std::nullopt);
    // The label is for display, and toText gives the form that parses back. A label is not
    // accepted as input, not even in lower case, as "low risk" above shows.
    EXPECT_EQ(velmora::label(SignatureHint::lowRisk), "Low risk");
    EXPECT_EQ(velmora::label(SignatureHint::review), "Review first");
    EXPECT_EQ(velmora::label(SignatureHint::keep), "Keep");
}
