#include "Features/QuickLook/QuickLookPreview.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

namespace {

// The first bytes of the file, at most `limit`.
QByteArray head(int fd, std::size_t limit) {
    QByteArray bytes(static_cast<qsizetype>(limit), '\0');
    qsizetype used = 0;
    while (used < bytes.size()) {
        const auto n = ::pread(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used), used);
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
        if ((byte & 0xC0) != 0x80) {
            const int length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
            if (bytes.size() - (start - 1) < length) bytes.truncate(start - 1);
            return;
        }
        --start;
    }
}

bool decodeText(QByteArray bytes, bool cut, QString& text) {
    if (bytes.contains('\0')) return false;
    if (cut) trimCutSequence(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

QuickLookPreview QuickLookPreview::read(const QString& path) {
    QuickLookPreview preview;
    preview.path = path;
    preview.name = QFileInfo(path).fileName();
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) == 0) preview.bytes = own.st_size;

    FileDescriptor file(
        ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) return preview;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return preview;
    preview.bytes = info.st_size;
    // A regular file: reads may wait for the disk from here on.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

    {
        QFile device;
        if (device.open(file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            QImageReader reader(&device);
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
    const QByteArray bytes = head(file.get(), textLimit);
    const bool cut = static_cast<std::uint64_t>(info.st_size) > textLimit;
    if (!bytes.isEmpty() && decodeText(bytes, cut, preview.text)) preview.kind = Kind::text;
    return preview;
}

}  // namespace velmora
