/*
 * Describes the five view pages to an MCP client and assembles their HTML. resourceURI ties a tool
 * to a view's URI, resourcesJSON lists the same URIs, and read looks one up with view and wraps
 * what page builds. The ids in views() join them: every URI is uriPrefix plus an id. The lists and
 * constant answers are function-local statics, built on first use (which C++ makes thread-safe)
 * and unchanged afterwards, while a page is assembled anew on each read.
 */
#include "AppViews/AppViews.hpp"

#include <map>

#include "AppViews/AppViewAssets.hpp"
#include "Model/PlatformWords.hpp"
#include "Protocol/ServerInfo.hpp"

namespace velmora::AppViews {
namespace {

// One hour, 60 * 60 * 1000 ms, sent as "ttlMs" with each page.
constexpr std::int64_t hourMs = 3600000;

// Texts of the render scripts that name the Mac. A script reads the
// adapted form from the table that replaces its "__WORDS__".
constexpr const char* macTexts[] = {"this Mac", "By Finder's date "};

// Replaces every occurrence in place, from left to right. The search goes on behind the inserted
// text, so a `to` that contains `from` is not replaced again. `from` must not be empty: an empty
// text matches at every position and the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The word table as a script literal. "</" is written "<\/" so that no text
// can close the script element.
std::string wordsLiteral(const PlatformWords& words) {
    JSONValue table = JSONValue::object();
    // The key is the text exactly as macTexts spells it, the trailing space of "By Finder's date "
    // included, and the value is its adapted form. A script has to look a text up by that
    // spelling.
    for (const char* text : macTexts) table[text] = words.adapt(text);
    std::string literal = JSON::compactString(table);
    // Inside a string literal "\/" reads as a plain "/", so the script still sees the original
    // text.
    replaceAll(literal, "</", "<\\/");
    return literal;
}

}  // namespace

const std::vector<View>& views() {
    static const std::vector<View> list{
        {"storage-overview", "Storage overview",
         "Used and free space with a category bar and the top five categories.",
         AppViewAssets::storageOverview},
        {"investigate-folder", "Investigate folder",
         "Why a folder is this size: largest children, file types, age and reclaimable parts with tiers.",
         AppViewAssets::investigateFolder},
        {"cleanup-list", "Cleanup list",
         "Developer caches or unused items as a ranked bar list with tier pills and totals.",
         AppViewAssets::cleanupList},
        {"growth-timeline", "Growth timeline", "Bytes added per day with disk watch event markers.",
         AppViewAssets::growthTimeline},
        {"reclaim-plan", "Reclaim plan preview",
         "A reclaim plan preview: sources, sizes, tiers and the total. Reclaiming happens in the Velmora "
         "app.",
         AppViewAssets::reclaimPlan},
    };
    return list;
}

const JSONValue& serverCapability() {
    static const JSONValue value{{std::string(extensionKey), JSONValue::object()}};
    return value;
}

const JSONValue& resourceMeta() {
    static const JSONValue value{{"ui", {{"prefersBorder", false}}}};
    return value;
}

bool clientSupports(const JSONValue* capabilities) {
    if (!capabilities) return false;
    const JSONValue* extensions = JSON::member(*capabilities, "extensions");
    const JSONValue* ui = extensions ? JSON::member(*extensions, extensionKey) : nullptr;
    if (!ui || !ui->is_object()) return false;
    const JSONValue* types = JSON::member(*ui, "mimeTypes");
    if (!types || !types->is_array()) return true;
    for (const JSONValue& type : *types) {
        if (type.is_string() && type.get_ref<const std::string&>() == mimeType) return true;
    }
    return false;
}

std::optional<std::string> resourceURI(const std::string& tool) {
    static const std::map<std::string, std::string> toolViews = {
        {"get_storage_overview", "storage-overview"}, {"investigate_folder", "investigate-folder"},
        {"list_dev_caches", "cleanup-list"},          {"list_unused", "cleanup-list"},
        {"growth_timeline", "growth-timeline"},       {"preview_reclaim", "reclaim-plan"}};
    const auto it = toolViews.find(tool);
    if (it == toolViews.end()) return std::nullopt;
    return std::string(uriPrefix) + it->second;
}

const JSONValue& resourcesJSON() {
    static const JSONValue list = [] {
        JSONValue entries = JSONValue::array();
        for (const View& v : views()) {
            entries.push_back({{"uri", std::string(uriPrefix) + v.id},
                               {"name", v.id},
                               {"title", "Velmora: " + v.title},
                               {"description", v.description},
                               {"mimeType", std::string(mimeType)},
                               {"_meta", resourceMeta()}});
        }
        return entries;
    }();
    return list;
}

const View* view(const std::string& uri) {
    for (const View& v : views()) {
        if (uri.size() == uriPrefix.size() + v.id.size() && uri.starts_with(uriPrefix) &&
            uri.ends_with(v.id)) {
            return &v;
        }
    }
    return nullptr;
}

std::string page(const View& v, const PlatformWords& words) {
    // The embedded texts are constant, so the placeholders are replaced in copies: "__VERSION__"
    // in the runtime only, "__WORDS__" in the render script only.
    std::string runtime(AppViewAssets::bridge);
    replaceAll(runtime, "__VERSION__", ServerInfo::version);
    std::string script(v.script);
    replaceAll(script, "__WORDS__", wordsLiteral(words));
    std::string html;
    html.reserve(AppViewAssets::styleSheet.size() + runtime.size() + script.size() + 1024);
    html +=
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<meta name=\"color-scheme\" content=\"light dark\"><title>Velmora: ";
    html += v.title;
    html += "</title><style>";
    html += AppViewAssets::styleSheet;
    html +=
        "</style></head><body><main id=\"app\" aria-live=\"polite\">"
        "<div class=\"skeleton\" aria-label=\"Loading\"><i></i><i></i><i></i><i></i></div></main><script>";
    html += runtime;
    // The runtime has a script element of its own ahead of the render script, so it has already
    // run when the render script starts.
    html += "</script><script>";
    html += script;
    html += "</script></body></html>";
    return html;
}

std::optional<JSONValue> read(const std::string& uri) {
    return read(uri, PlatformWords::system());
}

std::optional<JSONValue> read(const std::string& uri, const PlatformWords& words) {
    const View* v = view(uri);
    if (!v) return std::nullopt;
    return JSONValue{{"contents", JSONValue::array({{{"uri", std::string(uriPrefix) + v->id},
                                                     {"mimeType", std::string(mimeType)},
                                                     {"text", page(*v, words)},
                                                     {"_meta", resourceMeta()}}})},
                     {"ttlMs", hourMs},
                     {"cacheScope", "private"}};
}

}  // namespace velmora::AppViews
