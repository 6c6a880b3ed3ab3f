// velmora-icons: writes the application icon for installing, as the icon
// theme wants it: PNGs at the usual sizes and one scalable SVG, drawn by the
// same painter as the window icon. Run at build time:
//   velmora-icons <folder> <icon name>
// writes <folder>/<size>x<size>/apps/<icon name>.png and
// <folder>/scalable/apps/<icon name>.svg.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "Design/Brand/AppIconView.hpp"

namespace {

constexpr std::array<int, 9> pngSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
// The scalable icon's nominal size: the painter works in these units.
constexpr int svgSize = 128;

bool writePng(const std::filesystem::path& folder, const std::string& name, int size) {
    const auto target = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(target);
    const QImage image = velmora::AppIconView::render(size);
    return !image.isNull() && image.save(QString::fromStdString((target / (name + ".png")).string()), "PNG");
}

bool writeSvg(const std::filesystem::path& folder, const std::string& name) {
    const auto target = folder / "scalable" / "apps";
    std::filesystem::create_directories(target);
    QSvgGenerator generator;
    generator.setFileName(QString::fromStdString((target / (name + ".svg")).string()));
    generator.setSize(QSize(svgSize, svgSize));
    generator.setViewBox(QRect(0, 0, svgSize, svgSize));
    generator.setTitle(QStringLiteral("Velmora"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    velmora::AppIconView::paintIcon(painter, QPointF(0, 0), svgSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-icons <folder> <icon name>\n");
        return 2;
    }
    // Drawing needs no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const std::filesystem::path folder(argv[1]);
    const std::string name(argv[2]);
    try {
        for (const int size : pngSizes) {
            if (!writePng(folder, name, size)) {
                std::fprintf(stderr, "velmora-icons: could not write the %d-pixel icon\n", size);
                return 1;
            }
        }
        if (!writeSvg(folder, name)) {
            std::fprintf(stderr, "velmora-icons: could not write the scalable icon\n");
            return 1;
        }
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "velmora-icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
