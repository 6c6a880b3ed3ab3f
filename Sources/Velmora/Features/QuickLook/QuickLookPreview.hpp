// What the preview window shows of one file, read without ever running it:
// the path is opened without following a final link and without blocking
// (a FIFO, a device or a link at the path shows as an icon, never waited
// on), and only a regular file is read. An image decodes within Qt's
// allocation limit; else the first 64 KiB show as text when they are UTF-8;
// else the thumbnail the desktop made of it (a video's frame, a document's
// first page) when its cache holds a current one: the application decodes
// no video itself. Anything else shows the file's icon with its facts:
// name, type, size and dates. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QImage>
#include <QString>

#include "Model/Date.hpp"

namespace velmora {

struct QuickLookPreview {
    enum class Kind { image, text, icon };

    static constexpr std::size_t textLimit = 64 * 1024;

    Kind kind = Kind::icon;
    QString path;  // as QtPath carries it
    QString name;  // its last component, for the type's guess (shown through Format.fileName of the path)
    // The file's size (the link's own for a link); 0 when it cannot be told.
    std::int64_t bytes = 0;
    // The type's description ("MPEG-4 video", "folder"); empty for a missing path.
    QString typeName;
    // The entry's own dates (a link's own); created only where the file
    // system keeps a birth time.
    std::optional<Date> modified;
    std::optional<Date> created;
    QImage image;
    QString text;

    // `path` as QtPath carries it (a plain path that is UTF-8 as it is).
    // `thumbnails` is the desktop's thumbnail cache folder (empty: none).
    static QuickLookPreview read(const QString& path, const QString& thumbnails);
    static QuickLookPreview read(const QString& path);
};

}  // namespace velmora
