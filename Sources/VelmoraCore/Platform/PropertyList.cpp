/*
 * Parses bytes into one libplist tree and answers typed questions about its nodes. The parsed list
 * owns the tree, while nodes are bare pointers into it, so a node must not be used after the last
 * copy of its list is gone. Each accessor checks the node's type before calling libplist, and a
 * mismatch or absent node gives an empty result, so lookups can be chained without checks between
 * them. Only parsing reports failure by throwing.
 */
#include "Platform/PropertyList.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <plist/plist.h>

namespace velmora {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr std::int64_t referenceDateUnixSeconds = 978'307'200;

// Null maps to PLIST_NONE, which matches none of the types asked for, so absent nodes need no
// check of their own.
plist_type typeOf(void* node) {
    return node == nullptr ? PLIST_NONE : plist_get_node_type(static_cast<plist_t>(node));
}

// True when a dictionary key holds a NUL byte (a binary list can write one).
// libplist hands keys out as C texts and ends the process on an assertion
// when asked for such a key, so the key is first looked at through its XML
// form, which carries every byte of it.
bool keyHoldsNul(plist_t key) {
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(key, &xml, &length);
    // A key that cannot be written as XML counts as unreadable too, so its entry is skipped.
    if (xml == nullptr) return true;
    const bool nul = std::memchr(xml, '\0', length) != nullptr;
    plist_to_xml_free(xml);
    return nul;
}

}  // namespace

bool PropertyListNode::isDictionary() const {
    return typeOf(node_) == PLIST_DICT;
}

bool PropertyListNode::isArray() const {
    return typeOf(node_) == PLIST_ARRAY;
}

PropertyListNode PropertyListNode::operator[](std::string_view key) const {
    if (!isDictionary()) return {};
    // The view need not end in NUL, which the C lookup requires, hence the copy.
    const std::string name(key);
    return PropertyListNode(plist_dict_get_item(static_cast<plist_t>(node_), name.c_str()));
}

std::vector<std::pair<std::string, PropertyListNode>> PropertyListNode::entries() const {
    std::vector<std::pair<std::string, PropertyListNode>> result;
    if (!isDictionary()) return result;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(static_cast<plist_t>(node_), &iterator);
    if (iterator == nullptr) return result;
    while (true) {
        plist_t value = nullptr;
        // The null key argument keeps libplist from handing out the key text before it has been
        // checked; a value still null marks the end.
        plist_dict_next_item(static_cast<plist_t>(node_), iterator, nullptr, &value);
        if (value == nullptr) break;
        // An entry whose key cannot be read as a text is passed over.
        const plist_t keyNode = plist_dict_item_get_key(value);
        if (keyNode == nullptr || keyHoldsNul(keyNode)) continue;
        char* key = nullptr;
        plist_get_key_val(keyNode, &key);
        result.emplace_back(key == nullptr ? std::string() : std::string(key), PropertyListNode(value));
        // libplist allocates the key text for the caller, so it is freed once copied.
        std::free(key);
    }
    std::free(iterator);
    return result;
}

std::vector<PropertyListNode> PropertyListNode::elements() const {
    std::vector<PropertyListNode> result;
    if (!isArray()) return result;
    const auto count = plist_array_get_size(static_cast<plist_t>(node_));
    result.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        result.push_back(PropertyListNode(plist_array_get_item(static_cast<plist_t>(node_), i)));
    return result;
}

std::optional<std::string> PropertyListNode::text() const {
    if (typeOf(node_) != PLIST_STRING) return std::nullopt;
    std::uint64_t length = 0;
    const char* value = plist_get_string_ptr(static_cast<plist_t>(node_), &length);
    if (value == nullptr) return std::string();
    // Copied by the reported length rather than up to a terminator.
    return std::string(value, static_cast<std::size_t>(length));
}

std::optional<std::vector<std::string>> PropertyListNode::texts() const {
    if (typeOf(node_) != PLIST_ARRAY) return std::nullopt;
    std::vector<std::string> values;
    for (const auto& element : elements()) {
        auto value = element.text();
        // One element that is not a string discards the whole result, while an empty array gives
        // an empty list.
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

std::optional<std::string> PropertyListNode::data() const {
    if (typeOf(node_) != PLIST_DATA) return std::nullopt;
    std::uint64_t length = 0;
    const char* value = plist_get_data_ptr(static_cast<plist_t>(node_), &length);
    if (value == nullptr) return std::string();
    return std::string(value, static_cast<std::size_t>(length));
}

std::optional<UnusedDate> PropertyListNode::date() const {
    if (typeOf(node_) != PLIST_DATE) return std::nullopt;
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(static_cast<plist_t>(node_), &seconds, &microseconds);
    // Shifts from the 2001 epoch to the Unix one: a stored 86400 (2001-01-02) becomes 978393600.
    // The constant is 64-bit, so the sum cannot overflow.
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(
        std::chrono::seconds(referenceDateUnixSeconds + seconds) + std::chrono::microseconds(microseconds)));
}

// Copies of the list share the tree, and the last one frees it, child nodes included.
PropertyList::PropertyList(void* root)
    : root_(root, [](void* node) { plist_free(static_cast<plist_t>(node)); }) {}

PropertyList PropertyList::parse(std::string_view bytes) {
    // The size check comes before the cast below, which would otherwise cut a larger length to its
    // low 32 bits.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw PropertyListError("not a property list");
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (root == nullptr) throw PropertyListError("not a property list");
    return PropertyList(root);
}

}  // namespace velmora
