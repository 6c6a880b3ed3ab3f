// Info.plist files in both formats and application bundles for the
// attribution tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include "TestSupport.hpp"

namespace velmora::test {

using PlistEntries = std::vector<std::pair<std::string, std::string>>;

// Keys and values go into the text as they are, so a character with a meaning in XML, such as an
// ampersand, must be passed already escaped.
inline std::string xmlPlist(const PlistEntries& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        text += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
    }
    return text + "</dict>\n</plist>\n";
}

inline std::string binaryPlist(const PlistEntries& entries) {
    plist_t dict = plist_new_dict();
    // The dictionary takes ownership of each string node, so freeing it at the end frees them too.
    for (const auto& [key, value] : entries) plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // The length is passed because a binary plist can contain zero bytes, at which a plain C
    // string would end.
    std::string out(bytes, length);
    // The buffer was allocated by libplist and goes back through its own function, after the copy.
    plist_to_bin_free(bytes);
    plist_free(dict);
    return out;
}

// Makes `bundle` with a Contents/Info.plist holding `plist`.
inline void makeApp(const std::filesystem::path& bundle, const std::string& plist) {
    writeFile(bundle / "Contents" / "Info.plist", plist);
}

}  // namespace velmora::test
