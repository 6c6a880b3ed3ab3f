// The core's texts (UTF-8) as the views' Qt strings; invalid UTF-8 (a
// configuration file's bytes) shows as U+FFFD.
#pragma once

#include <QString>
#include <string_view>

namespace velmora {

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velmora
