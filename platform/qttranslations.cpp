#include "platform/qttranslations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Takes the translator installed in slot away and installs translator, if any.
void Replace(QPointer<QTranslator>& slot, std::unique_ptr<QTranslator> translator) {
    if (slot) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
    }
    if (!translator)
        return;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.get());
    slot = translator.release();
}

std::unique_ptr<QTranslator> QtTranslation(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

// The first of the locale's languages that is English or that the game is
// translated into decides: a player who puts English before French reads
// English, as in Qt's own texts, which come with an English translation.
std::unique_ptr<QTranslator> GameTranslation(const QLocale& locale) {
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English)
            return nullptr;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(language, QStringLiteral("yarnspin"), QStringLiteral("_"),
                             QStringLiteral(":/i18n")))
            return translator;
    }
    return nullptr;
}

}  // namespace

bool InstallQtTranslations(const QLocale& locale) {
    static QPointer<QTranslator> qt;
    static QPointer<QTranslator> game;
    auto qtTranslation = QtTranslation(locale);
    const bool found = qtTranslation != nullptr;
    Replace(qt, std::move(qtTranslation));
    Replace(game, GameTranslation(locale));
    return found;
}
