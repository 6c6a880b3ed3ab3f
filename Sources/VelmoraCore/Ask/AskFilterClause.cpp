/*
 * Computes the two keys of a clause: the slot, which names the place it takes in a list of chips,
 * and the hash, which covers its full content. Both visit the variant with one lambda per
 * alternative, so a new clause type does not compile until it is handled in each.
 */
#include "Ask/AskFilterClause.hpp"

#include <functional>

#include "Ask/Overloaded.hpp"

namespace velmora {

// Limits that differ only in value share a slot, such as two minimum sizes, and so do never opened
// and a range on the opened date. Kinds and extensions carry their value in the slot, so
// "kind.video" and "kind.pdf" can stand side by side.
std::string AskFilterClause::slot() const {
    return std::visit(Overloaded{
                          [](const MinSize&) { return std::string("size.min"); },
                          [](const MaxSize&) { return std::string("size.max"); },
                          [](const DateRange& d) { return "date." + std::string(toText(d.field)); },
                          [](const NeverOpened&) { return std::string("date.opened"); },
                          [](const Kind& k) { return "kind." + std::string(k.kind.rawValue()); },
                          [](const FileExtension& e) { return "ext." + e.extension; },
                          [](const Folder&) { return std::string("folder"); },
                          [](const InCategory&) { return std::string("category"); },
                      },
                      value);
}

std::size_t AskFilterClause::hashValue() const {
    const std::size_t payload =
        std::visit(Overloaded{
                       [](const MinSize& s) { return std::hash<std::int64_t>{}(s.bytes); },
                       [](const MaxSize& s) { return std::hash<std::int64_t>{}(s.bytes); },
                       [](const DateRange& d) {
                           return std::hash<std::string_view>{}(toText(d.field)) * 31 + d.bound.hashValue();
                       },
                       [](const NeverOpened&) { return std::size_t{0}; },
                       [](const Kind& k) { return std::hash<std::string_view>{}(k.kind.rawValue()); },
                       [](const FileExtension& e) { return std::hash<std::string>{}(e.extension); },
                       [](const Folder& f) { return std::hash<std::string>{}(f.path); },
                       [](const InCategory& c) {
                           return std::hash<std::string_view>{}(Categories::rawValue(c.category));
                       },
                   },
                   value);
    // The index keeps apart alternatives with equal payloads: a minimum and a maximum of the same
    // bytes differ by 1,000,003. Never opened, with payload 0 and index 3, gives 3,000,009.
    return value.index() * 1'000'003 + payload;
}

}  // namespace velmora
