/*
 * Walks the diff once, copying changed lines and shortening long unchanged runs. Rows refer to
 * lines by index, so they are meaningful only beside the diff they were made from.
 */
#include "Features/AgentAccess/DiffRows.hpp"

#include <fmt/format.h>

#include "Model/L10n.hpp"

namespace velmora {

DiffRows DiffRows::make(const std::vector<DiffLine>& lines) {
    DiffRows made;
    const std::size_t count = lines.size();
    const auto line = [&](std::size_t at) { made.rows.push_back({DiffRow::Kind::line, at}); };
    std::size_t i = 0;
    while (i < count) {
        if (lines[i].kind != DiffLine::Kind::same) {
            (lines[i].kind == DiffLine::Kind::added ? made.added : made.removed) += 1;
            line(i++);
            continue;
        }
        std::size_t j = i;
        while (j < count && lines[j].kind == DiffLine::Kind::same) ++j;
        const std::size_t run = j - i;
        if (run < shortestFold) {
            for (std::size_t at = i; at < j; ++at) line(at);
        } else {
            // An end of the file touches no change and gets no context. A run of 10 between
            // changes gives 2 lines, a fold of 6 and 2 lines; at the start it gives a fold of 8
            // and 2 lines. As shortestFold exceeds twice the context, the subtraction cannot wrap.
            const std::size_t leading = i == 0 ? 0 : context;
            const std::size_t trailing = j == count ? 0 : context;
            for (std::size_t at = i; at < i + leading; ++at) line(at);
            made.rows.push_back({DiffRow::Kind::fold, run - leading - trailing});
            for (std::size_t at = j - trailing; at < j; ++at) line(at);
        }
        i = j;
    }
    return made;
}

std::string DiffRows::foldText(std::size_t count) {
    return fmt::format(fmt::runtime(L10n::tr("\u22EF {} unchanged")), count);
}

}  // namespace velmora
