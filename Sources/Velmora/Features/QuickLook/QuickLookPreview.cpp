/*
 * Builds the preview of one path, facts first and contents after. The entry's own facts come from
 * a statx that stays on a link itself; the path is then opened and confirmed as a regular file
 * before any byte is read. An image decode is tried first, then the head of the file as text, then
 * a cached thumbnail, and the first to succeed decides the kind. When the open fails or the entry
 * is not a regular file, the facts gathered so far go back with the default icon kind.
 */
#include "Features/QuickLook/QuickLookPreview.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringDecoder>

#include "Platform/DesktopThumbnails.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

// The first bytes of the file, at most `limit`.
QByteArray head(int fd, std::size_t limit) {
    QByteArray bytes(static_cast<qsizetype>(limit), '\0');
    qsizetype used = 0;
    while (used < bytes.size()) {
        const auto n = ::pread(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used), used);
        // An interrupted read is tried again. The end of the file or any other error ends the
        // loop, and the bytes read so far are kept.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += n;
    }
    bytes.resize(used);
    return bytes;
}

// Drops a multi-byte sequence the cut at the limit left unfinished.
void trimCutSequence(QByteArray& bytes) {
    qsizetype start = bytes.size();
    for (int back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[start - 1]);
        // Continuation bytes are stepped over until the lead byte, whose high bits tell the
        // length. With E2 82 at the end, E2 asks for three bytes and only two are there, so both
        // go; a complete sequence stays. Without a lead in the last four bytes nothing is cut, and
        // the decoder reports the error.
        if ((byte & 0xC0) != 0x80) {
            const int length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
            if (bytes.size() - (start - 1) < length) bytes.truncate(start - 1);
            return;
        }
        --start;
    }
}

bool decodeText(QByteArray bytes, bool cut, QString& text) {
    // A zero byte is valid UTF-8, so the decoder would accept it; here it marks the content as not
    // text.
    if (bytes.contains('\0')) return false;
    if (cut) trimCutSequence(bytes);
    // Stateless makes an unfinished sequence at the end an error instead of something held for a
    // next call, so a file that really ends mid-character is not taken for text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// What is at the path itself, a link's own facts for a link: its size,
// dates and, for anything but a regular file, its type.
void readOwnFacts(const QByteArray& native, QuickLookPreview& preview) {
    struct statx own {};
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_BTIME, &own) != 0) {
        return;
    }
    // Allocated bytes, as the index and every list beside the preview count them.
    if (own.stx_mask & STATX_BLOCKS) preview.bytes = static_cast<std::int64_t>(own.stx_blocks) * 512;
    // The mask tells which fields the file system filled in; a date it did not give stays empty.
    if (own.stx_mask & STATX_MTIME)
        preview.modified = dateFromUnix(own.stx_mtime.tv_sec, own.stx_mtime.tv_nsec);
    if (own.stx_mask & STATX_BTIME)
        preview.created = dateFromUnix(own.stx_btime.tv_sec, own.stx_btime.tv_nsec);
    const char* type = nullptr;
    switch (own.stx_mode & S_IFMT) {
        case S_IFDIR:
            type = "inode/directory";
            break;
        case S_IFLNK:
            type = "inode/symlink";
            break;
        case S_IFIFO:
            type = "inode/fifo";
            break;
        case S_IFSOCK:
            type = "inode/socket";
            break;
        case S_IFCHR:
            type = "inode/chardevice";
            break;
        case S_IFBLK:
            type = "inode/blockdevice";
            break;
        // A regular file keeps a null type here, because its type is guessed later from its name
        // and first bytes.
        default:
            break;
    }
    if (type != nullptr)
        preview.typeName = QMimeDatabase().mimeTypeForName(QString::fromLatin1(type)).comment();
}

}  // namespace

QuickLookPreview QuickLookPreview::read(const QString& path) {
    return read(path, DesktopThumbnails::folder());
}

QuickLookPreview QuickLookPreview::read(const QString& path, const QString& thumbnails) {
    QuickLookPreview preview;
    preview.path = path;
    // The file's own bytes: a name need not be UTF-8.
    const QByteArray native = QByteArray::fromStdString(QtPath::bytes(path));
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole path is the name.
    preview.name = QString::fromUtf8(native.mid(native.lastIndexOf('/') + 1));
    readOwnFacts(native, preview);

    // O_NOFOLLOW makes the open fail on a final link, and O_NONBLOCK keeps a FIFO without a writer
    // from holding it up.
    FileDescriptor file(
        ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) return preview;
    struct stat info {};
    // Asked of the open descriptor, since the entry at the path may have been replaced after the
    // statx.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return preview;
    preview.bytes = static_cast<std::int64_t>(info.st_blocks) * 512;
    // A regular file: reads may wait for the disk from here on.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

    // pread leaves the offset at the start, where the image reader begins.
    const QByteArray bytes = head(file.get(), textLimit);
    preview.typeName = QMimeDatabase().mimeTypeForFileNameAndData(preview.name, bytes).comment();
    {
        QFile device;
        // The descriptor still belongs to `file`, so the device must not close it at the end of
        // this scope.
        if (device.open(file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            QImageReader reader(&device);
            // Applies the orientation stored in the image's metadata, such as a photo's rotation.
            reader.setAutoTransform(true);
            if (reader.canRead()) {
                QImage image = reader.read();
                if (!image.isNull()) {
                    preview.kind = Kind::image;
                    preview.image = std::move(image);
                    return preview;
                }
            }
        }
    }
    // A file of exactly 65536 bytes was read whole and is not cut; one more byte makes it cut.
    const bool cut = static_cast<std::uint64_t>(info.st_size) > textLimit;
    // An empty file would decode as valid text, so it is kept out and does not show as a blank
    // page.
    if (!bytes.isEmpty() && decodeText(bytes, cut, preview.text)) {
        preview.kind = Kind::text;
        return preview;
    }
    QImage thumbnail = DesktopThumbnails::find(QFileInfo(QString::fromUtf8(native)).absoluteFilePath(),
                                               info.st_mtim.tv_sec, thumbnails);
    if (!thumbnail.isNull()) {
        preview.kind = Kind::image;
        preview.image = std::move(thumbnail);
    }
    return preview;
}

}  // namespace velmora
