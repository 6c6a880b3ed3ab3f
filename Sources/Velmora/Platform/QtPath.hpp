// A path of the disk as the views carry it in a QString and hand it back: a
// path's bytes need not be UTF-8 (a file name in another encoding), and a
// QString would turn such bytes into U+FFFD and name another file. A path
// that is UTF-8 goes as it is; any other goes as its file URL, whose escapes
// keep every byte (the form the MCP replies use). Only what is shown goes
// through VisibleName; these texts are keys and arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velmora::QtPath {

// The path as a QString that names it exactly.
QString text(std::string_view path);

// The path's file URL; for a path that is UTF-8 the one QUrl::fromLocalFile
// makes.
QUrl url(std::string_view path);

// The bytes of a path carried as text: a file URL decoded to its bytes, any
// other text (a plain path) as its UTF-8.
std::string bytes(const QString& text);

// The bytes of the path of a local file URL (a folder dialog's, a drop's),
// read from its escapes rather than from the QString Qt decodes them into.
std::string bytes(const QUrl& url);

// A key that holds a path (a page's entry id, "kind|path") as a QString
// that names it exactly, and the key's bytes back: WirePath's name forms.
QString keyText(std::string_view key);
std::string keyBytes(const QString& text);

// The paths as QStrings that name them exactly, in order.
QStringList texts(const std::vector<std::string>& paths);

}  // namespace velmora::QtPath
