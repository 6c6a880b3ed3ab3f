// The thumbnails the desktop has already made, read from the shared cache
// of freedesktop.org's Thumbnail Managing Standard: a PNG named by the MD5 of
// the file's URI under $XDG_CACHE_HOME/thumbnails (default ~/.cache), in the
// largest of its size folders that holds one. A thumbnail counts only when
// it names the same URI and the file's modification time in whole seconds,
// so a stale one for a file since changed is never shown. Nothing here makes
// a thumbnail or starts a program: a file the desktop has not seen has none.
// Any thread.
#pragma once

#include <cstdint>

#include <QImage>
#include <QString>

namespace velmora::DesktopThumbnails {

// $XDG_CACHE_HOME/thumbnails when that is an absolute path, else
// ~/.cache/thumbnails; empty when neither can be told.
QString folder();

// The thumbnail of the file at an absolute path with the given modification
// time (seconds since the epoch), from the cache folder given; a null image
// when there is none or it does not match.
QImage find(const QString& path, std::int64_t modifiedSeconds, const QString& cacheFolder);

// The name of a file's thumbnail in a size folder: the MD5 of its URI in
// lower-case hexadecimal, then ".png".
QString fileName(const QString& path);

}  // namespace velmora::DesktopThumbnails
