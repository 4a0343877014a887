/*
 * Decodes pictures singly or gathers them into one icon.
 */
#include "platform/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

QImage LoadPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon LoadIcon(const QStringList& paths) {
    QIcon icon;
    for (const QString& path : paths) {
        const QImage image = LoadPicture(path);
        // An unreadable picture is left out; if none can be read, the icon stays null.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
