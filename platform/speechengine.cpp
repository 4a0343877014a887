/*
 * Turns a language code and the desktop's locale into a voice request, settling English apart from
 * all other languages.
 */
#include "platform/speechengine.h"

#include <QList>

VoiceWish WishFor(const QString& code, const QLocale& desktop) {
    VoiceWish wish;
    wish.language = code.isEmpty() ? QLocale::AnyLanguage : QLocale::codeToLanguage(code);
    // codeToLanguage gives AnyLanguage for an unknown code too, so it ends like an empty one, with
    // no name.
    if (wish.language == QLocale::AnyLanguage)
        return wish;
    if (wish.language == QLocale::English) {
        static const QList<QLocale::Territory> british = {QLocale::UnitedKingdom, QLocale::Ireland,
                                                          QLocale::Australia, QLocale::NewZealand};
        // Territory counts only on an English desktop: a German one in Ireland gets the American
        // voice.
        const bool britain =
            desktop.language() == QLocale::English && british.contains(desktop.territory());
        wish.locale =
            QLocale(QLocale::English, britain ? QLocale::UnitedKingdom : QLocale::UnitedStates);
        wish.name = britain ? QStringLiteral("English (Great Britain)")
                            : QStringLiteral("English (America)");
        return wish;
    }
    // For "de", a de_AT desktop gives de_AT; a French one leaves the territory to Qt.
    wish.locale = desktop.language() == wish.language ? QLocale(wish.language, desktop.territory())
                                                      : QLocale(wish.language);
    return wish;
}
