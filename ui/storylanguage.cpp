/*
 * Picks a story's language by a vote among its descriptions, with the desktop's language to fall
 * back on, and English when that is not one of GameLanguages.
 */
#include "ui/storylanguage.h"

#include <QHash>
#include <QLocale>

const QStringList& GameLanguages() {
    static const QStringList languages = {QStringLiteral("en"), QStringLiteral("fr"),
                                          QStringLiteral("de"), QStringLiteral("es")};
    return languages;
}

QString DesktopLanguage() {
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language, QLocale::ISO639Part1);
}

QString StoryLanguage(const QStringList& descriptions, const QString& desktopLanguage,
                      const std::function<QString(const QString&)>& languageOf) {
    QHash<QString, int> counts;
    for (const QString& description : descriptions) {
        const QString language = languageOf(description);
        if (!language.isEmpty())
            ++counts[language];
    }
    QString best;
    int most = 0;
    bool tie = false;
    // The hash has no fixed order, so a tie counts only after the full pass: fr 2, de 2 and es 3
    // give es, whose higher count clears the tie, while fr 2 and de 2 alone fall through to the
    // desktop's language.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
            tie = false;
        } else if (it.value() == most) {
            tie = true;
        }
    }
    if (!best.isEmpty() && !tie)
        return best;
    return GameLanguages().contains(desktopLanguage) ? desktopLanguage : QStringLiteral("en");
}
