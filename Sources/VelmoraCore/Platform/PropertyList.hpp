// Decodes property lists (XML or binary) with libplist into a tree that
// callers walk through read-only views. The files come from folders other
// programs write, so a caller reads them with a byte limit first (see
// `standardLimit`, `storeLimit`) and every view answers "absent" for a value
// of another type than the one asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/UnusedDate.hpp"

namespace velmora {

// The bytes are no property list.
struct PropertyListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One node of a decoded property list; valid while its PropertyList lives.
// A default-made node is absent: every question about it answers nothing.
class PropertyListNode {
public:
    PropertyListNode() = default;

    bool present() const { return node_ != nullptr; }
    bool isDictionary() const;
    bool isArray() const;

    // A dictionary's value under the key; absent for a missing key or when
    // this node is no dictionary.
    PropertyListNode operator[](std::string_view key) const;
    // A dictionary's entries in the decoder's order; empty for anything else.
    std::vector<std::pair<std::string, PropertyListNode>> entries() const;
    // An array's elements in order; empty for anything else.
    std::vector<PropertyListNode> elements() const;

    std::optional<std::string> text() const;  // a string
    // An array whose elements are all strings; nothing for anything else.
    std::optional<std::vector<std::string>> texts() const;
    std::optional<std::string> data() const;  // raw data, as bytes
    std::optional<UnusedDate> date() const;   // a date

private:
    friend class PropertyList;
    explicit PropertyListNode(void* node) : node_(node) {}
    void* node_ = nullptr;
};

class PropertyList {
public:
    // The most a property list of another program may hold before it counts
    // as unreadable, and the larger limit of the login-items store and of a
    // device backup's Info.plist.
    static constexpr std::size_t standardLimit = 1024 * 1024;
    static constexpr std::size_t storeLimit = 16 * 1024 * 1024;

    // Throws PropertyListError when the bytes are empty, larger than 4 GiB or
    // not a property list in either format.
    static PropertyList parse(std::string_view bytes);

    PropertyListNode root() const { return PropertyListNode(root_.get()); }

private:
    explicit PropertyList(void* root);
    std::shared_ptr<void> root_;
};

}  // namespace velmora
