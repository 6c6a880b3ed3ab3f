/*
 * Both parse overloads lead to read(), which runs a fresh Parser for each question, so no state
 * passes from one call to the next.
 */
#include "Ask/AskFilterParser.hpp"

#include <utility>

#include "Ask/Parser.hpp"

namespace velmora {

AskFilterParse AskFilterParser::parse(std::string_view text, Date now, const Calendar& calendar) {
    return parse(text, now, calendar, AskFolders::system());
}

AskFilterParse AskFilterParser::parse(std::string_view text, Date now, const Calendar& calendar,
                                      const AskFolders& folders) {
    return read(text, now, calendar, folders).parse;
}

AskFilterParser::Reading AskFilterParser::read(std::string_view text, Date now, const Calendar& calendar,
                                               const AskFolders& folders) {
    Parser parser(text, now, calendar, folders);
    AskFilterParse parse = parser.run();
    // The absent folder is asked for only after run() has gone through the question.
    return {std::move(parse), parser.absentFolder()};
}

}  // namespace velmora
