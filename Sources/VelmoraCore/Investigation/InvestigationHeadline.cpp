// The headline rules of an investigation, in order.
#include "Investigation/InvestigationHeadline.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

namespace {

// The words are lower case because they are placed in the middle of a headline. `other` leaves the
// switch and shares the final return.
std::string_view familyWord(FileTypeFamily family) {
    switch (family) {
        case FileTypeFamily::video:
            return "video";
        case FileTypeFamily::images:
            return "images";
        case FileTypeFamily::archives:
            return "archives";
        case FileTypeFamily::diskImages:
            return "disk images";
        case FileTypeFamily::codeBuild:
            return "code and build output";
        case FileTypeFamily::databases:
            return "databases";
        case FileTypeFamily::other:
            break;
    }
    return "other files";
}

}  // namespace

// Dividing as doubles keeps the fraction and avoids overflow from multiplying a large byte count
// by 100. For example, 1 of 8 is 12.5 and gives 13. The result is not clamped, so a part larger
// than the total gives more than 100.
std::int64_t InvestigationHeadline::percent(std::int64_t part, std::int64_t total) {
    if (total <= 0) return 0;
    // std::round rounds halves away from zero.
    return static_cast<std::int64_t>(std::round(static_cast<double>(part) / static_cast<double>(total) * 100.0));
}

// The clause starts with a space so that callers can append it directly, and it is empty when no
// age stands out.
std::string InvestigationHeadline::ageClause(const FolderInvestigation& investigation) {
    const AgeProfile& profile = investigation.preferredAge();
    const std::int64_t all = profile.totalBytes();
    const std::int64_t dated = all - profile.bytes(AgeBucket::undated);
    // At least half of the bytes must carry a date. With 40 dated bytes of 100, 80 is less than
    // 100 and nothing is said about age.
    if (dated <= 0 || dated * 2 < all) return {};
    const bool added = profile.field() == FileDateField::added;
    const std::string verb = added ? "added" : "changed";
    // The age tests widen step by step, and each needs 60% of the dated bytes, written in whole
    // numbers as 10 parts against 6. Of 100 dated bytes, 30 recent ones fail (300 against 600),
    // but 65 within the year pass (650 against 600).
    const std::int64_t recent = profile.bytes(AgeBucket::last7Days) + profile.bytes(AgeBucket::last30Days);
    if (recent * 10 >= dated * 6) return " " + verb + " in the last 30 days";
    const std::int64_t year = recent + profile.bytes(AgeBucket::last6Months) + profile.bytes(AgeBucket::lastYear);
    if (year * 10 >= dated * 6) return " " + verb + " in the last year";
    const std::int64_t old = profile.bytes(AgeBucket::older);
    if (old * 10 >= dated * 6) return added ? " added over a year ago" : " unchanged for over a year";
    return {};
}

// The first matching rule returns, so the order decides the wording and moving a rule changes
// headlines for folders that match several.
std::string InvestigationHeadline::text(const FolderInvestigation& investigation) {
    if (!investigation.isIndexed) return L10n::tr("Not in this scan");
    const std::int64_t total = investigation.totalBytes;
    if (total <= 0) return L10n::tr("Empty in this scan");
    // Tested ahead of both reclaimable rules, so a folder with one of these signatures is not
    // given a reclaimable percentage.
    if (investigation.signature && investigation.signature->signature.id.starts_with("velmora.")) {
        const auto& id = investigation.signature->signature.id;
        return id == "velmora.root" || id == "velmora.index" ? L10n::tr("Velmora's own index")
                                                              : L10n::tr("Velmora's own files");
    }
    const std::int64_t reclaimable = investigation.reclaimableBytes();
    if (reclaimable * 2 >= total) return fmt::format("{}% is reclaimable", percent(reclaimable, total));

    // Family shares are measured against the bytes the profile covers, not the folder's total. The
    // floor of 1 prevents a division by zero.
    const std::int64_t profiled = std::max<std::int64_t>(investigation.coverage.bytes, 1);
    if (const auto dominant = investigation.dominantFamily()) {
        // This comes before the general family wording and wins even at a high share. At 70 of 100
        // bytes, three projects give "70% is build output in 3 projects", while a single project
        // gives "Mostly code and build output".
        if (dominant->family == FileTypeFamily::codeBuild && investigation.buildProjectCount >= 2 &&
            dominant->bytes * 10 >= profiled * 4) {
            return fmt::format("{}% is build output in {} projects", percent(dominant->bytes, profiled),
                               investigation.buildProjectCount);
        }
        const double share = static_cast<double>(dominant->bytes) / static_cast<double>(profiled);
        if (share >= 0.6) return fmt::format("Mostly {}{}", familyWord(dominant->family), ageClause(investigation));
        if (share >= 0.4) {
            return fmt::format("{}% is {}{}", percent(dominant->bytes, profiled), familyWord(dominant->family),
                               ageClause(investigation));
        }
    }
    const auto& children = investigation.children;
    // Only the first child is examined, so the rule relies on the largest one being in front. A
    // folder's sole child does not count, as there is nothing for it to dominate.
    if (!children.empty() && children.front().share >= 0.6 &&
        (children.size() > 1 || investigation.otherChildrenCount > 0)) {
        return fmt::format("{}% is in {}", percent(children.front().bytes, total), children.front().name);
    }
    if (const auto& growth = investigation.growth; growth && growth->thenBytes > 0) {
        const std::int64_t grew = growth->nowBytes - growth->thenBytes;
        // Growth must reach a billion bytes and also a quarter of the earlier size. From 4 to 5
        // billion passes both; from 6 to 7.2 billion fails the second, since 4.8 is below 6.
        if (grew >= 1'000'000'000 && grew * 4 >= growth->thenBytes) {
            return L10n::tr("Grew {} since the last scan", ByteUnits::format(grew, " "));
        }
    }
    // The weaker reclaimable rule, reached only when no stronger statement was found. 30 of 100
    // bytes fails the half test above but passes here, as 120 is at least 100.
    if (reclaimable * 4 >= total) return fmt::format("{}% is reclaimable", percent(reclaimable, total));
    if (const auto clause = ageClause(investigation); !clause.empty()) return L10n::tr("Mostly files") + clause;
    if (investigation.signature) {
        // Owners name the Mac in their source form ("macOS and apps").
        return "Belongs to " + PlatformWords::system().adapt(investigation.signature->signature.owner);
    }
    std::int64_t folders = 0;
    // Only folders are counted among the listed children, while the unlisted ones are added
    // whatever they are. Three folders, two files and ten unlisted children give 13. With fewer
    // than two listed folders, the unlisted count is not considered.
    for (const auto& child : children) folders += child.isDirectory ? 1 : 0;
    if (folders < 2) return L10n::tr("No single part dominates");
    const std::int64_t count = folders + std::max<std::int64_t>(investigation.otherChildrenCount, 0);
    return L10n::tr("Spread across {} items", count);
}

}  // namespace velmora
