/*
 * Swaps the application's one Qt translator for the requested locale's.
 */
#include "platform/qttranslations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool InstallQtTranslations(const QLocale& locale) {
    // The application owns the translator; this turns null if it goes first, so nothing is deleted
    // twice.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // A failed load has returned before this, freeing its translator.
    installed = translator.release();
    return true;
}
