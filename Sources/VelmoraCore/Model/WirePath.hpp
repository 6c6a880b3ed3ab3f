// The form a path takes in the JSON that programs exchange (MCP replies and
// arguments), where every text is UTF-8: a path that is valid UTF-8 goes as
// it is; any other path (a file name with bytes of another encoding) goes as
// its file URL ("file:///home/me/bad%FF.bin"), whose percent escapes keep
// every byte. An absolute path never starts with "file://", so the two forms
// never meet, and a path read back names the same file.
#pragma once

#include <string>
#include <string_view>

namespace velmora::WirePath {

// The path as it is sent.
std::string text(std::string_view path);

// The path a sent text stands for: a file URL decoded to its bytes, any other
// text as it is (a file URL that is broken or escapes a NUL too, so that it
// is refused where a path must be absolute).
std::string path(std::string_view text);

// A name of the disk that need not be a path (a branch, a line that names a
// file) in the same two forms: as it is when it is UTF-8, any other as the
// file URL of "/" + the name. No such name starts with "file://" in the
// places that use these (git refuses ":" in a branch).
std::string nameText(std::string_view name);

// The name a sent text stands for: a file URL's bytes without their first
// "/", any other text as it is.
std::string name(std::string_view text);

}  // namespace velmora::WirePath
