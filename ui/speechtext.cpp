#include "ui/speechtext.h"

#include <utility>

#include <QHash>
#include <QLocale>
#include <QStringTokenizer>

#include "ui/wordhints.h"

QStringList StoryParts(const QString& text) {
    QStringList parts;
    for (StoryParagraph& paragraph : StoryParagraphs(text))
        parts.append(std::move(paragraph.text));
    return parts;
}

QList<StoryParagraph> StoryParagraphs(const QString& text) {
    QList<StoryParagraph> paragraphs;
    StoryParagraph paragraph{{}, -1, -1};
    int number = 0;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        const QString tidy = line.toString().simplified();
        if (tidy.isEmpty()) {
            if (!paragraph.text.isEmpty())
                paragraphs.append(std::exchange(paragraph, StoryParagraph{{}, -1, -1}));
        } else {
            if (paragraph.text.isEmpty())
                paragraph.firstLine = number;
            else
                paragraph.text += u' ';
            paragraph.text += tidy;
            paragraph.lastLine = number;
        }
        ++number;
    }
    if (!paragraph.text.isEmpty())
        paragraphs.append(std::move(paragraph));
    return paragraphs;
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

QString StoryLanguage(const QStringList& descriptions,
                      const std::function<QString(const QString&)>& languageOf) {
    QHash<QString, int> counts;
    QString best;
    for (const QString& description : descriptions) {
        const QString language = languageOf(description);
        if (language.isEmpty())
            continue;
        // A tie goes to the language that reached the count first.
        if (++counts[language] > counts.value(best))
            best = language;
    }
    return best;
}

QString DesktopLanguage() {
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language, QLocale::ISO639Part1);
}
