#include "platform/listingicons.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>

namespace {

// The kind of a file that is neither a folder nor a regular file, or an empty string.
QString SpecialKind(const QFileInfo& info) {
    struct stat status;
    if (lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) != 0)
        return {};
    if (S_ISFIFO(status.st_mode))
        return QCoreApplication::translate("ListingIconProvider", "Pipe");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QCoreApplication::translate("ListingIconProvider", "Device");
    if (S_ISSOCK(status.st_mode))
        return QCoreApplication::translate("ListingIconProvider", "Socket");
    return {};
}

QMimeType MimeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon ListingIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir())
        return icon(Folder);
    const QIcon file = icon(File);
    if (!info.isFile())
        return file;
    const QMimeType mime = MimeByName(info);
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), file));
}

QString ListingIconProvider::type(const QFileInfo& info) const {
    if (const QString kind = SpecialKind(info); !kind.isEmpty())
        return kind;
    if (info.isFile()) {
        const QMimeType mime = MimeByName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    // Folders, drives and links that lead nowhere: Qt names them without reading.
    return QFileIconProvider::type(info);
}
