#include "Protocol/JSONValue.hpp"

#include <cmath>
#include <limits>

#include "Protocol/UTF8.hpp"

namespace velmora::JSON {
namespace {

// Makes every number one of the two cases the system knows: nlohmann reads
// non-negative integers as unsigned, and those above the int64 range must be
// doubles.
void normalizeNumber(JSONValue& value) {
    if (!value.is_number_unsigned()) return;
    const auto u = value.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        value = static_cast<std::int64_t>(u);
    } else {
        value = static_cast<double>(u);
    }
}

void appendHex4(std::string& out, unsigned value) {
    static const char digits[] = "0123456789abcdef";
    out += "\\u00";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

void writeString(std::string& out, std::string_view s) {
    out += '"';
    // Bytes that stand as they are go over in runs; `run` is where the
    // bytes not yet written start.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const auto n = UTF8::sequenceLength(s, i); n != 0) {
                i += n;
                continue;
            }
        }
        out.append(s.substr(run, i - run));
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    appendHex4(out, c);
                } else {
                    out += "\xEF\xBF\xBD";  // a byte that is no UTF-8
                }
        }
        run = ++i;
    }
    out.append(s.substr(run));
    out += '"';
}

void writeDouble(std::string& out, double d) {
    if (!std::isfinite(d)) throw JSONEncodeError("JSON cannot hold a number that is not finite");
    // Negative zero (an underflow such as -1e-400 reads as one) is written as
    // 0: "-0" would read back as the integer 0 and write as "0" the next
    // time, so one value would have two compact forms.
    if (d == 0) {
        out += '0';
        return;
    }
    // nlohmann prints the shortest text that reads back as the same double;
    // a whole number loses its ".0".
    std::string text = JSONValue(d).dump();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    out += text;
}

void write(std::string& out, const JSONValue& value) {
    switch (value.type()) {
        case JSONValue::value_t::null: out += "null"; break;
        case JSONValue::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case JSONValue::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
        case JSONValue::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
        case JSONValue::value_t::number_float: writeDouble(out, value.get<double>()); break;
        case JSONValue::value_t::string: writeString(out, value.get_ref<const std::string&>()); break;
        case JSONValue::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                write(out, element);
            }
            out += ']';
            break;
        }
        case JSONValue::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, element] : value.items()) {
                if (!first) out += ',';
                first = false;
                writeString(out, key);
                out += ':';
                write(out, element);
            }
            out += '}';
            break;
        }
        default: out += "null"; break;  // binary and discarded never occur in our values
    }
}

}  // namespace

JSONValue parse(std::string_view text) {
    auto callback = [](int depth, JSONValue::parse_event_t event, JSONValue& parsed) {
        if ((event == JSONValue::parse_event_t::object_start || event == JSONValue::parse_event_t::array_start) &&
            depth >= maxDepth) {
            throw JSONParseError("nesting deeper than " + std::to_string(maxDepth) + " levels");
        }
        if (event == JSONValue::parse_event_t::value) normalizeNumber(parsed);
        return true;
    };
    try {
        JSONValue value = JSONValue::parse(text.begin(), text.end(), callback);
        normalizeNumber(value);
        if (value.is_discarded() || value.is_binary()) throw JSONParseError("Unsupported JSON value");
        return value;
    } catch (const JSONValue::exception& e) {
        throw JSONParseError(e.what());
    }
}

std::string compactData(const JSONValue& value) {
    std::string out;
    write(out, value);
    return out;
}

std::string compactString(const JSONValue& value) noexcept {
    try {
        return compactData(value);
    } catch (...) {
        return "null";
    }
}

std::size_t encodedSize(const JSONValue& value) noexcept {
    try {
        return compactData(value).size();
    } catch (...) {
        return 0;
    }
}

const JSONValue* member(const JSONValue& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

JSONValue strings(const std::vector<std::string>& texts) {
    JSONValue array = JSONValue::array();
    for (const auto& t : texts) array.push_back(t);
    return array;
}

}  // namespace velmora::JSON
