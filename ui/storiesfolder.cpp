/*
 * Picks the first candidate that is an existing directory, trying the path relative to the program
 * first, so a moved package finds its own stories.
 */
#include "ui/storiesfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString StoriesFolder() {
    const QString besideProgram = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/" YARNSPIN_STORIES_FROM_BINDIR));
    for (const QString& folder : {besideProgram, QStringLiteral(YARNSPIN_STORIES_DIR)}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}
