#include <gtest/gtest.h>

#include "AskAnswers/AnswerBlock.hpp"
#include "AskAnswers/BuiltInAnswer.hpp"
#include "AskAnswers/PathVerdict.hpp"
#include "AskAnswers/UnusedAnswerRow.hpp"

namespace velmora {
namespace {

using Level = PathVerdict::Level;

PathContext context() {
    PathContext c;
    c.path = "/home/ann/Library/Caches/com.example";
    c.isIndexed = true;
    c.isDirectory = true;
    c.bytes = 4096;
    c.fileCount = 3;
    c.appName = "Example";
    return c;
}

PathSignatureMatch signature(SignatureHint hint) {
    PathSignature s;
    s.id = "example";
    s.owner = "Example Inc.";
    s.purpose = "Downloaded parts";
    s.whatBreaks = "Nothing lasting";
    s.regenerable = Regenerable::partial;
    s.hint = hint;
    return {s, "/home/ann/Library/Caches", false};
}

TEST(PathVerdict, TheCacheTierDecidesFirstAndTheSignatureDescribes) {
    const struct {
        std::optional<ReclaimSafety> tier;
        std::optional<SignatureHint> hint;
        Level level;
        std::optional<std::string> source;
    } cases[] = {
        {ReclaimSafety::auto_, std::nullopt, Level::rebuildable, "Node detector"},
        {ReclaimSafety::confirm, std::nullopt, Level::review, "Node detector"},
        {ReclaimSafety::destructive, SignatureHint::keep, Level::losesData, "Node detector"},
        {std::nullopt, SignatureHint::lowRisk, Level::lowRisk, "Path signature"},
        {std::nullopt, SignatureHint::review, Level::review, "Path signature"},
        {std::nullopt, SignatureHint::keep, Level::keep, "Path signature"},
        {std::nullopt, std::nullopt, Level::unknown, std::nullopt},
    };
    for (const auto& c : cases) {
        PathContext ctx = context();
        if (c.tier) ctx.devCache = DevCacheMatch{"Node", "/home/ann/.npm", *c.tier};
        if (c.hint) ctx.signature = signature(*c.hint);
        const PathVerdict verdict = PathVerdict::make(ctx);
        EXPECT_EQ(verdict.level, c.level);
        EXPECT_EQ(verdict.source, c.source);
        EXPECT_EQ(verdict.path, ctx.path);
        EXPECT_EQ(verdict.bytes, 4096);
        EXPECT_EQ(verdict.fileCount, 3);
        EXPECT_EQ(verdict.appName, "Example");
        if (c.hint) {
            EXPECT_EQ(verdict.owner, "Example Inc.");
            EXPECT_EQ(verdict.purpose, "Downloaded parts");
            EXPECT_EQ(verdict.whatBreaks, "Nothing lasting");
            EXPECT_EQ(verdict.regenerable, Regenerable::partial);
        } else {
            EXPECT_EQ(verdict.owner, "Example");
            EXPECT_FALSE(verdict.purpose || verdict.whatBreaks || verdict.regenerable);
        }
    }
}

TEST(PathVerdict, NewestDateFallsBackToTheModificationDate) {
    PathContext ctx = context();
    ctx.modifiedAt = Date{std::chrono::seconds{1000}};
    EXPECT_EQ(PathVerdict::make(ctx).newestFileModified, ctx.modifiedAt);
    ctx.newestFileModified = Date{std::chrono::seconds{2000}};
    EXPECT_EQ(PathVerdict::make(ctx).newestFileModified, ctx.newestFileModified);
}

TEST(PathVerdict, RawValuesAndLabelsAreApart) {
    EXPECT_EQ(PathVerdict::levelFromRaw("losesData"), Level::losesData);
    EXPECT_EQ(PathVerdict::levelFromRaw("Loses data"), std::nullopt);
    EXPECT_EQ(PathVerdict::label(Level::review), "Review first");
    EXPECT_EQ(AnswerNotices::fromRaw("notIndexed"), AnswerNotice::notIndexed);
    EXPECT_EQ(AnswerNotices::fromRaw("Nothing matches."), std::nullopt);
    EXPECT_EQ(AnswerNotices::text(AnswerNotice::unusedNotRun), "Unused has not checked this scan yet.");
}

TEST(UnusedAnswerRow, CountsOnlyUnusedSignalsAndKeepsTheNewestDate) {
    UnusedItem item;
    item.path = "/Applications/Old.app";
    item.title = "Old";
    item.allocSize = 500;
    item.kind = UnusedKind::unlaunchedApp;
    item.confidence = UnusedConfidence::high;
    const auto day = [](int n) { return UnusedDate{std::chrono::hours{24 * n}}; };
    UnusedSignal unusedOld, unusedNew, undated, active;
    unusedOld.verdict = UnusedVerdict::unused;
    unusedOld.date = day(10);
    unusedNew.verdict = UnusedVerdict::unused;
    unusedNew.date = day(20);
    undated.verdict = UnusedVerdict::unused;
    active.verdict = UnusedVerdict::active;
    active.date = day(30);
    item.signals = {unusedNew, active, undated, unusedOld};

    const auto row = UnusedAnswerRow::from(item);
    EXPECT_EQ(row.signalCount, 3);
    EXPECT_EQ(row.lastSignalDate, day(20));
    EXPECT_EQ(row.id(), "unlaunchedApp|/Applications/Old.app");
    auto other = row;
    other.kind = UnusedKind::staleDocument;
    EXPECT_NE(other.id(), row.id());
}

TEST(AnswerBlock, KindFollowsThePayload) {
    EXPECT_EQ(AnswerBlock::notice(AnswerNotice::empty).kind(), AnswerBlock::Kind::notice);
    EXPECT_EQ(AnswerBlock::app({}, "Slack").kind(), AnswerBlock::Kind::app);
    EXPECT_EQ(AnswerBlock::stats({}).kind(), AnswerBlock::Kind::stats);
    EXPECT_EQ(AnswerBlock::unused({}).kind(), AnswerBlock::Kind::unused);
    EXPECT_NE(AnswerBlock::app({}, "Slack"), AnswerBlock::app({}, "slack"));
}

}  // namespace
}  // namespace velmora
