#include "Ask/AskFilterParser.hpp"

#include "Ask/Parser.hpp"

namespace velmora {

AskFilterParse AskFilterParser::parse(std::string_view text, Date now, const Calendar& calendar) {
    Parser parser(text, now, calendar);
    return parser.run();
}

}  // namespace velmora
