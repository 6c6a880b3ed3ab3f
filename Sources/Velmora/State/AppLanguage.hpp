// The language the application speaks and the locale that formats its numbers,
// dates and byte sizes. The language is the first of the desktop's UI languages
// that the application ships a translation for ("en" when none is); the locale
// is the user's own, unless the application speaks a translated language other
// than the locale's, so that numbers in a translated window read in its language.
// Locales are ICU identifiers ("de_CH", "zh_Hans").
#pragma once

#include <string>
#include <vector>

namespace velmora {

namespace AppLanguage {

// The languages the texts are translated into (English, the source, is not one).
const std::vector<std::string>& translated();
// The translations this build ships: English only.
const std::vector<std::string>& shipped();

// The first of `uiLanguages` (BCP 47 tags such as "de-CH", most preferred
// first) that names one of `shipped` (the tag itself, or the tag with a region
// or script after the shipped code); "en" when none does.
std::string code(const std::vector<std::string>& uiLanguages, const std::vector<std::string>& shipped);
// The locale for a language code and the user's locale.
std::string locale(const std::string& code, const std::string& currentLocale);

// The same from the running desktop: its UI languages and its locale
// (LC_ALL, LC_NUMERIC or LANG; "C" and "POSIX" read as "en_US_POSIX").
std::string code();
std::string locale();
std::string currentLocale();

}  // namespace AppLanguage

}  // namespace velmora
