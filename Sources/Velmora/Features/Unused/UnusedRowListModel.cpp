// The rows of an Unused item list.
#include "Features/Unused/UnusedRowListModel.hpp"

#include "Design/Components/ProtectionPill.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Unused/UnusedRowPillList.hpp"
#include "Features/Unused/UnusedRowText.hpp"
#include "Features/Unused/UnusedTexts.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

// Turns entries into keyed rows for the base model and writes as few of them anew as it can.
// setEntries walks the entries in display order, takes a kept row again when neither the entry nor
// the time has changed, and otherwise calls rowOf, which gathers the texts and pills. The kept
// rows, the short dates, the last time and the held source pass from one call to the next, so each
// call has to leave them matching what it has just listed.
std::string shortDate(UnusedDate date) {
    return formatShortDate(std::chrono::time_point_cast<Date::duration>(date));
}

// The kind decides which keys the map has: `rowState` for a protection pill, `agent` for a badge,
// and the text, tone, symbol, opacity and help for a plain pill, which breaks out of the switch to
// the last return.
QVariantMap pillMap(const UnusedRowPill& pill) {
    switch (pill.kind) {
        case UnusedRowPill::Kind::protection:
            return {
                {QStringLiteral("kind"), QStringLiteral("protection")},
                {QStringLiteral("rowState"), ProtectionPill::content(pill.protection, HomeFolder::path())}};
        case UnusedRowPill::Kind::agent:
            return {{QStringLiteral("kind"), QStringLiteral("agent")},
                    {QStringLiteral("agent"), qtText(std::string(rawValue(pill.agent)))}};
        case UnusedRowPill::Kind::pill:
            break;
    }
    return {
        {QStringLiteral("kind"), QStringLiteral("pill")}, {QStringLiteral("text"), qtText(pill.pill.text)},
        {QStringLiteral("tone"), qtText(pill.pill.tone)},   {QStringLiteral("symbol"), qtText(pill.pill.symbol)},
        {QStringLiteral("opacity"), pill.pill.opacity},   {QStringLiteral("help"), qtText(pill.pill.help)}};
}

}  // namespace

QVariantMap UnusedRowListModel::rowOf(const UnusedEntry& entry, UnusedDate now, const ShortDate& given) {
    // Either branch yields a temporary, a copy of `given` or a wrapper of the function above.
    // Binding it to a const reference keeps it alive until the row is built.
    const ShortDate& dates = given ? given : ShortDate(shortDate);
    const auto texts = UnusedRowText::of(entry, &UnusedTexts::shortPath, now, dates);
    QVariantList pills;
    for (const auto& pill : UnusedRowPillList::of(entry, dates)) pills.push_back(pillMap(pill));
    // `bytes` is a double, exact for whole numbers up to 2^53. `explainable` looks at the first
    // character alone, since rfind from position 0 can match nowhere else: "/a" passes, "a/b" and
    // an empty path do not.
    return {{QStringLiteral("key"), QtPath::keyText(entry.id)},
            {QStringLiteral("title"), qtText(VisibleName::of(entry.title))},
            {QStringLiteral("path"), QtPath::text(entry.path)},
            {QStringLiteral("size"), qtText(ByteUnits::format(entry.bytes, " "))},
            {QStringLiteral("bytes"), static_cast<double>(entry.bytes)},
            {QStringLiteral("selectable"), entry.isSelectable},
            {QStringLiteral("protected"), entry.isProtected()},
            {QStringLiteral("protectionReason"),
             qtText(entry.protection ? entry.protection->reason() : std::string())},
            {QStringLiteral("neverReclaimed"), entry.neverReclaimed.has_value()},
            {QStringLiteral("neverReclaimedHelp"), qtText(entry.neverReclaimed.value_or(std::string()))},
            {QStringLiteral("explainable"), entry.path.rfind('/', 0) == 0},
            {QStringLiteral("subtitle"), qtText(texts.subtitle)},
            {QStringLiteral("subtitleHelp"), qtText(texts.subtitleHelp)},
            {QStringLiteral("markHelp"), qtText(texts.markHelp)},
            {QStringLiteral("hint"), qtText(texts.hint)},
            {QStringLiteral("age"), qtText(texts.age)},
            {QStringLiteral("ageHelp"), qtText(texts.ageHelp)},
            {QStringLiteral("pills"), pills}};
}

// Passes no source, so `entries` need only live through this call, and neither this call nor the
// next takes a row again by its place alone.
void UnusedRowListModel::setEntries(const std::vector<UnusedEntry>& entries, UnusedDate now) {
    std::vector<const UnusedEntry*> order;
    order.reserve(entries.size());
    for (const auto& entry : entries) order.push_back(&entry);
    setEntries(order, now);
}

void UnusedRowListModel::setEntries(const std::vector<const UnusedEntry*>& entries, UnusedDate now,
                                    std::shared_ptr<const void> source) {
    QList<QVariantMap> rows;
    QList<QString> keys;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    keys.reserve(static_cast<qsizetype>(entries.size()));
    // Emptying the cache costs only the writing of dates again. It happens before the loop, so one
    // call may still grow it past the limit.
    if (shortDates_.size() > 100'000) shortDates_.clear();
    const ShortDate cached = [this](UnusedDate date) {
        // Dates in the same minute share one text: 61 and 119 seconds after the epoch both give
        // minute 1, and the text written for the first serves the second.
        const auto minute = std::chrono::duration_cast<std::chrono::minutes>(date.time_since_epoch()).count();
        auto found = shortDates_.find(minute);
        if (found == shortDates_.end()) found = shortDates_.emplace(minute, shortDate(date)).first;
        return found->second;
    };
    // A row is taken again only for an equal entry at the same time. Every
    // kept row was listed by the last call, from its source: while that
    // source is held, the entry at the same place is the same entry.
    if (shownAt_ != now) shown_.clear();
    // Compared before `source_` is replaced below. Two empty sources do not count as the same,
    // because nothing then holds the entries in place.
    const bool sameSource = source != nullptr && source == source_;
    // The first pass is 1, so a new Shown, whose `setIn` is 0, never looks as if this call had
    // already listed it.
    const std::uint64_t pass = ++setCount_;
    std::size_t listed = 0;
    for (const auto* shownEntry : entries) {
        const UnusedEntry& entry = *shownEntry;
        auto [at, added] = shown_.try_emplace(entry.id);
        Shown& shown = at->second;
        // The address is tried first because it spares comparing whole entries. It is trusted only
        // under the same source, as an address from elsewhere may by now belong to another entry.
        const bool same = !added && ((sameSource && shown.from == shownEntry) || shown.entry == entry);
        if (!same) shown = Shown{entry, rowOf(entry, now, cached), QtPath::keyText(entry.id)};
        // Counts distinct ids: a, b, a gives 2, since the second a already carries this pass. That
        // makes the count comparable with the size of `shown_`.
        if (shown.setIn != pass) ++listed;
        shown.setIn = pass;
        // Updated for reused rows too, so that the next call from this source can match them by
        // address.
        shown.from = shownEntry;
        rows.push_back(shown.row);
        keys.push_back(shown.key);
    }
    // The rows of entries no longer listed go; a re-order lists them all, and
    // the walk over every kept row is spared.
    if (listed != shown_.size())
        std::erase_if(shown_, [pass](const auto& kept) { return kept.second.setIn != pass; });
    shownAt_ = now;
    // Replaced only after the loop and then held until the next call, which keeps the addresses in
    // `from` meaningful.
    source_ = std::move(source);
    setKeyedRows(std::move(rows), keys);
}

}  // namespace velmora
