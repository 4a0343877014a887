#include "ui/speechtext.h"

#include <utility>

QStringList StoryParts(const QString& text) {
    QStringList parts;
    QString paragraph;
    for (const QString& line : text.split(u'\n')) {
        const QString tidy = line.simplified();
        if (tidy.isEmpty()) {
            if (!paragraph.isEmpty())
                parts.append(std::exchange(paragraph, QString()));
            continue;
        }
        if (!paragraph.isEmpty())
            paragraph += u' ';
        paragraph += tidy;
    }
    if (!paragraph.isEmpty())
        parts.append(paragraph);
    return parts;
}

namespace {

// How a story of each language asks for a word, spoken before the description.
// None needs an article that agrees with the description.
struct Asking {
    const char16_t* language;
    const char16_t* sentence;
};
constexpr Asking kAskings[] = {
    {u"fr", u"Donne-moi un mot\u00a0:"},
    {u"de", u"Sag mir ein Wort:"},
    {u"es", u"Dime una palabra:"},
};

bool StartsWithVowel(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetter())
            return QStringLiteral("aeiou").contains(c.toLower());
    }
    return false;
}

}  // namespace

QStringList QuestionParts(const QString& description, const QString& hint,
                          const QString& language) {
    const QString what = description.simplified();
    QString question;
    for (const Asking& asking : kAskings) {
        if (language == QStringView(asking.language))
            question = QString::fromUtf16(asking.sentence);
    }
    if (question.isEmpty())
        question =
            StartsWithVowel(what) ? QStringLiteral("Give me an") : QStringLiteral("Give me a");
    if (!what.isEmpty())
        question += u' ' + what;
    QStringList parts{question};
    if (!hint.trimmed().isEmpty())
        parts.append(hint.simplified());
    return parts;
}
