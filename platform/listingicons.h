#pragma once

#include <QFileIconProvider>

// Icons and type names for the file dialog's list, from names and lstat alone.
// Qt's own provider reads a file's first bytes to name its type, and a read
// blocks for good on a pipe or on files such as /proc/kmsg; listing a folder must
// never read a file.
class ListingIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};
