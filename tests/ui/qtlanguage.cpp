// Started under a locale's environment: exits 0 when the application object
// has Qt's "Cancel" read as the argument says, else says what it got.
#include <cstdio>

#include <QCoreApplication>

#include "platform/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const QString expected = QString::fromLocal8Bit(argc > 1 ? argv[1] : "");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    if (cancel == expected)
        return 0;
    std::fprintf(stderr, "Cancel reads \"%s\", not \"%s\"\n", qUtf8Printable(cancel),
                 qUtf8Printable(expected));
    return 1;
}
