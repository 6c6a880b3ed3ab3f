// The MCP-Apps views that draw tool results inside an AI client: the
// extension the server declares, the test of a client's support, the six
// tools tied to five views, the "ui://" resources that list them and the HTML
// page of each view (style sheet, runtime and render script in one page).
// The pages only draw results the host hands them; they never call a tool.
//
// Everything here is read-only after a one-time set-up and safe to call from
// concurrent requests; nothing fails (unknown names give none).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora {

struct PlatformWords;

namespace AppViews {

inline constexpr std::string_view extensionKey = "io.modelcontextprotocol/ui";
inline constexpr std::string_view mimeType = "text/html;profile=mcp-app";
inline constexpr std::string_view uriPrefix = "ui://velmora/";

struct View {
    std::string id;  // the last part of the view's URI
    std::string title;
    std::string description;
    std::string_view script;  // the view's render script
};

// The five views, in the order of the resource list.
const std::vector<View>& views();

// {"io.modelcontextprotocol/ui": {}}: the "extensions" of the server's capabilities.
const JSONValue& serverCapability();

// {"ui": {"prefersBorder": false}}, the "_meta" of every view resource.
const JSONValue& resourceMeta();

// Whether client capabilities declare the extension with the views' MIME
// type (or with no MIME-type list); false for anything malformed or absent.
bool clientSupports(const JSONValue* capabilities);

// "ui://velmora/<view>" for a tool that has a view, else nothing.
std::optional<std::string> resourceURI(const std::string& tool);

// The five view resources for "resources/list".
const JSONValue& resourcesJSON();

// The view whose URI is exactly `uri`.
const View* view(const std::string& uri);

// The complete "resources/read" answer of a view URI; none for other texts.
// Texts that name the Mac are adapted through `words`.
std::optional<JSONValue> read(const std::string& uri);
std::optional<JSONValue> read(const std::string& uri, const PlatformWords& words);

// The HTML page of one view.
std::string page(const View& view, const PlatformWords& words);

}  // namespace AppViews
}  // namespace velmora
