#include "ui/speechtext.h"

#include <utility>

#include "ui/wordhints.h"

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

bool StartsWithVowel(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetter())
            return QStringLiteral("aeiou").contains(c.toLower());
    }
    return false;
}

}  // namespace

QStringList QuestionParts(const QString& title, const QString& description, const QString& hint,
                          const QString& language) {
    const QString what = description.simplified();
    const QString own = WordHintLanguage(what);
    const bool english = (own.isEmpty() ? language : own) == u"en";
    QString question = title.simplified();
    if (english && question.endsWith(u" a") && StartsWithVowel(what))
        question += u'n';
    if (!what.isEmpty())
        question += u' ' + what;
    QStringList parts{question};
    if (!hint.trimmed().isEmpty())
        parts.append(hint.simplified());
    return parts;
}
