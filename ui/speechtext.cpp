#include "ui/speechtext.h"

#include <utility>

#include <QStringTokenizer>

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
