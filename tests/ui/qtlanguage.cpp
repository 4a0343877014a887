// Started under a locale's environment: exits 0 when the application object
// has Qt's "Cancel" and the game's "&Open" read as the arguments say, else says
// what it got.
#include <cstdio>

#include <QCoreApplication>

#include "platform/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString open = QCoreApplication::translate("TForm1", "&Open");
    const QString expectedCancel = QString::fromLocal8Bit(argc > 1 ? argv[1] : "");
    const QString expectedOpen = QString::fromLocal8Bit(argc > 2 ? argv[2] : "");
    if (cancel == expectedCancel && open == expectedOpen)
        return 0;
    std::fprintf(stderr, "Cancel reads \"%s\", not \"%s\"; Open reads \"%s\", not \"%s\"\n",
                 qUtf8Printable(cancel), qUtf8Printable(expectedCancel), qUtf8Printable(open),
                 qUtf8Printable(expectedOpen));
    return 1;
}
