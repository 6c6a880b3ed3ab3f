// libFuzzer target: any bytes as a typed Ask question. Routing and the
// filter parser never fail, give the same parse for the same text, clock and
// calendar, and every parse folds into search criteria; the intent
// classifier answers in bounded time.
#include <cstddef>
#include <cstdint>

#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterParser.hpp"
#include "Ask/AskIntentClassifier.hpp"
#include "Ask/AskRoute.hpp"
#include "FuzzSupport.hpp"
#include "Platform/Calendar.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Calendar calendar("Europe/Berlin", 2);
    const Date now = dateFromUnix(1767225600, 0);  // 2026-01-01 00:00 UTC
    const auto question = fuzz::text(data, size);
    const auto parse = AskFilterParser::parse(question, now, calendar);
    fuzz::require(parse == AskFilterParser::parse(question, now, calendar),
                  "the same question parses the same");
    (void)AskFilterCriteria(parse.addingSizeFloor().chips);
    (void)AskIntentClassifier::classify(question);
    (void)AskRoute::route(question, now, calendar);
    return 0;
}
