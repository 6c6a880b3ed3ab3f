// The application's language and formatting locale.
#include "State/AppLanguage.hpp"

#include <algorithm>
#include <cstdlib>

#include <unicode/locid.h>

#include <QLocale>
#include <QStringList>

namespace velmora {

namespace {

std::string language(const std::string& localeId) {
    const icu::Locale parsed(localeId.c_str());
    return parsed.getLanguage();
}

std::string icuName(const std::string& tagOrId) {
    std::string id = tagOrId;
    std::replace(id.begin(), id.end(), '-', '_');
    const icu::Locale parsed(id.c_str());
    return parsed.getName();
}

bool names(const std::string& uiLanguage, const std::string& shippedCode) {
    return uiLanguage == shippedCode || uiLanguage.starts_with(shippedCode + "-");
}

}  // namespace

namespace AppLanguage {

const std::vector<std::string>& translated() {
    static const std::vector<std::string> codes{"de", "es", "fr", "ja", "zh-Hans"};
    return codes;
}

const std::vector<std::string>& shipped() {
    static const std::vector<std::string> codes{"en"};
    return codes;
}

std::string code(const std::vector<std::string>& uiLanguages, const std::vector<std::string>& shippedCodes) {
    for (const auto& ui : uiLanguages) {
        for (const auto& candidate : shippedCodes) {
            if (names(ui, candidate)) return candidate;
        }
    }
    return "en";
}

std::string locale(const std::string& appCode, const std::string& current) {
    const auto& codes = translated();
    if (std::find(codes.begin(), codes.end(), appCode) == codes.end()) return current;
    const std::string fromCode = icuName(appCode);
    if (language(fromCode) == language(current)) return current;
    return fromCode;
}

std::string currentLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string id = value;
        id = id.substr(0, id.find_first_of(".@"));
        if (id == "C" || id == "POSIX") return "en_US_POSIX";
        return icuName(id);
    }
    return "en_US_POSIX";
}

std::string code() {
    std::vector<std::string> tags;
    for (const auto& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
    return code(tags, shipped());
}

std::string locale() { return locale(code(), currentLocale()); }

}  // namespace AppLanguage

}  // namespace velmora
