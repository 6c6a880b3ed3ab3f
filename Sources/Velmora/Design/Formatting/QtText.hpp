// The core's texts (UTF-8) as the views' Qt strings; invalid UTF-8 (a
// configuration file's bytes) shows as U+FFFD.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList qtTexts(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& text : texts) list.push_back(qtText(text));
    return list;
}

}  // namespace velmora
