// The checks measure what the service measures: UTF-16 units of trimmed text
// for the typed fields and UTF-8 bytes for the diagnostics.
#include "Support/SupportReport.hpp"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace velmora {

namespace {

// Each code point of a UTF-8 text with its byte range; an invalid sequence
// counts as one U+FFFD.
struct CodePoint {
    UChar32 value;
    std::size_t begin;
    std::size_t end;
};

std::vector<CodePoint> codePoints(std::string_view text) {
    std::vector<CodePoint> points;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t begin = i;
        UChar32 c = 0;
        // U8_NEXT moves i past the whole sequence and leaves c negative when it is malformed. The
        // start has to be saved before the call, because the byte range cannot be recovered
        // afterwards.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        points.push_back({c, static_cast<std::size_t>(begin), static_cast<std::size_t>(i)});
    }
    return points;
}

bool isSpace(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0;
}

}  // namespace

// Both ends are found in code points but cut by byte offsets, so a multi-byte space goes whole. A
// no-break space, "hi" and a blank are the bytes C2 A0 68 69 20: first is 1, last is 3, and the
// cut takes 2 bytes from offset 2, "hi".
std::string SupportReport::trimmed(std::string_view text) {
    auto points = codePoints(text);
    std::size_t first = 0;
    while (first < points.size() && isSpace(points[first].value)) ++first;
    std::size_t last = points.size();
    while (last > first && isSpace(points[last - 1].value)) --last;
    // Empty or all-blank text must leave here, since points[first] would then lie past the end.
    if (first == last) return {};
    return std::string(text.substr(points[first].begin, points[last - 1].end - points[first].begin));
}

std::size_t SupportReport::length(std::string_view text) {
    std::size_t units = 0;
    // A code point above U+FFFF is a surrogate pair in UTF-16 and counts 2, so "a" and one emoji
    // make 3 units although they take 5 bytes.
    for (const auto& point : codePoints(trimmed(text))) units += point.value > 0xFFFF ? 2 : 1;
    return units;
}

bool SupportReport::isValidEmail(std::string_view text) {
    std::string address = trimmed(text);
    if (address.empty()) return false;
    if (length(address) > Limits::email) return false;
    for (const auto& point : codePoints(address)) {
        // The ends are already trimmed, so this finds white space inside the address.
        if (isSpace(point.value)) return false;
    }
    // A byte search is enough for "@" and ".": ASCII bytes never occur inside a multi-byte UTF-8
    // sequence.
    auto at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    std::string_view domain = std::string_view(address).substr(at + 1);
    auto dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == domain.size()) return false;
    return true;
}

std::string SupportReport::trimmedEmail() const { return trimmed(email); }
std::string SupportReport::trimmedSubject() const { return trimmed(subject); }
std::string SupportReport::trimmedMessage() const { return trimmed(message); }

std::vector<SupportReport::Field> SupportReport::invalidFields() const {
    std::vector<Field> fields;
    if (!isValidEmail(trimmedEmail())) fields.push_back(Field::email);
    // length() trims first, so a field of nothing but blanks measures 0 and fails like an empty
    // one.
    auto subjectLength = length(subject);
    if (subjectLength == 0 || subjectLength > Limits::subject) fields.push_back(Field::subject);
    auto messageLength = length(message);
    if (messageLength == 0 || messageLength > Limits::message) fields.push_back(Field::message);
    // Absent or empty diagnostics pass, as they are optional. Their size is taken untrimmed, just
    // as jsonObject() sends them.
    if (diagnostics && diagnostics->size() > Limits::diagnosticsBytes) fields.push_back(Field::diagnostics);
    return fields;
}

nlohmann::json SupportReport::jsonObject() const {
    // Each inner list is a pair that starts with a string, which makes nlohmann build an object
    // here instead of an array.
    nlohmann::json object = {
        {"source", "app"},
        {"category", std::string(rawValue(category))},
        {"email", trimmedEmail()},
        {"subject", trimmedSubject()},
        {"message", trimmedMessage()},
        {"app", {{"version", app.version}, {"build", app.build}, {"macos", app.macos}, {"arch", app.arch}}},
    };
    // Absent and empty diagnostics both leave the key out, so the object never carries an empty
    // one.
    if (diagnostics && !diagnostics->empty()) object["diagnostics"] = *diagnostics;
    return object;
}

std::string SupportReport::jsonBody() const {
    // nlohmann's object keeps its keys sorted, and its compact form writes "/"
    // as it is.
    return jsonObject().dump();
}

}  // namespace velmora
