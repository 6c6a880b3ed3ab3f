// The application's faces, derived at build time into qrc:/Velmora/Fonts/.
#include "Platform/AppFonts.hpp"

#include <QDir>
#include <QFontDatabase>

#include "Platform/AppLog.hpp"

namespace velmora {

namespace AppFonts {

QStringList install() {
    // The first call fixes the list for the process and a failed face is not tried again, so it
    // must come after the QGuiApplication exists, which font loading needs.
    static const QStringList families = [] {
        QStringList loaded;
        const QDir folder(QStringLiteral(":/Velmora/Fonts"));
        for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            if (id < 0) {
                AppLog::error("could not load the face " + file.toStdString());
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
                // Several files can belong to one family, such as its separate weights, so each
                // name is kept once, in file name order.
                if (!loaded.contains(family)) loaded.append(family);
            }
        }
        if (loaded.isEmpty()) AppLog::error("the application's faces are missing from its resources");
        return loaded;
    }();
    return families;
}

}  // namespace AppFonts

}  // namespace velmora
