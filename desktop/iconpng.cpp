// Writes one of our XPM icons as a PNG, enlarged by a whole factor with hard
// pixel edges, for the icon theme.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.xpm FACTOR OUT.png\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const int factor = std::atoi(argv[2]);
    QImage image(source);
    if (image.isNull() || factor < 1) {
        std::fprintf(stderr, "%s: cannot read %s or bad factor\n", argv[0], argv[1]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_ARGB32)
                .scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
