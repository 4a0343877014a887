// Writes one of our icons as a PNG of the given size for the icon theme: the
// SVG drawn afresh at that size, or an XPM enlarged by a whole factor with hard
// pixel edges.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

QImage Draw(const QString& source, int size) {
    if (source.endsWith(QStringLiteral(".svg"))) {
        QSvgRenderer svg(source);
        if (!svg.isValid())
            return {};
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        return image;
    }
    const QImage pixels(source);
    if (pixels.isNull() || pixels.width() != pixels.height() || size % pixels.width() != 0)
        return {};
    return pixels.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg|ICON.xpm SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const QImage image = size > 0 ? Draw(QString::fromLocal8Bit(argv[1]), size) : QImage();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot draw %s at %s pixels\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
