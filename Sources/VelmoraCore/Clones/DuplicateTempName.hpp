// The hidden names that clone replacement and its undo give the files they
// park beside a user's file while they work: a prefix, 8 hexadecimal digits,
// "-" and the file's own name. The duplicate search recognises them to find
// what an interrupted swap left behind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::DuplicateTempName {

inline constexpr std::string_view clonePrefix = ".velmora-clone-";
inline constexpr std::string_view restorePrefix = ".velmora-restore-";

// prefix + the first 8 characters of a new random UUID, lower-cased, + "-" +
// the name, whole characters taken off the name's end until the result fits
// in 255 bytes of UTF-8. `uuid` gives the UUID text (tests pass a fixed one).
std::string make(std::string_view prefix, std::string_view name,
                 const std::function<std::string()>& uuid = {});

// The name begins with one of the prefixes followed by 8 hexadecimal digits
// of either case; nothing after them is checked.
bool isTemp(std::string_view name);

// The plain name after prefix, digits and "-"; none when the name is not a
// hidden name or nothing follows the "-".
std::optional<std::string> realName(std::string_view name);

}  // namespace velmora::DuplicateTempName
