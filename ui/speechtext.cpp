#include "ui/speechtext.h"

#include <algorithm>
#include <utility>

#include <QStringTokenizer>

namespace {

// Adds a line to the part being gathered; true when the line ends it: an
// empty line after it, or one that makes it long enough.
bool Gather(StoryParagraph& paragraph, QStringView line, int number) {
    const QString tidy = line.toString().simplified();
    if (tidy.isEmpty())
        return !paragraph.text.isEmpty();
    if (paragraph.text.isEmpty())
        paragraph.firstLine = number;
    else
        paragraph.text += u' ';
    paragraph.text += tidy;
    paragraph.lastLine = number;
    return paragraph.text.size() >= kMostPartChars;
}

StoryParagraph NoParagraph() {
    return {{}, -1, -1};
}

}  // namespace

QStringList StoryParts(const QString& text) {
    QStringList parts;
    for (StoryParagraph& paragraph : StoryParagraphs(text))
        parts.append(std::move(paragraph.text));
    return parts;
}

QList<StoryParagraph> StoryParagraphs(const QString& text) {
    QList<StoryParagraph> paragraphs;
    StoryParagraph paragraph = NoParagraph();
    int number = 0;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        if (Gather(paragraph, line, number++))
            paragraphs.append(std::exchange(paragraph, NoParagraph()));
    }
    if (!paragraph.text.isEmpty())
        paragraphs.append(std::move(paragraph));
    return paragraphs;
}

DocumentParagraphs::DocumentParagraphs(const QTextDocument& document)
    : document_(&document), block_(document.begin()) {}

std::optional<StoryParagraph> DocumentParagraphs::Next() {
    StoryParagraph paragraph = NoParagraph();
    while (document_ && block_.isValid()) {
        const bool ends = Gather(paragraph, block_.text(), number_);
        block_ = block_.next();
        ++number_;
        if (ends)
            return paragraph;
    }
    if (paragraph.text.isEmpty())
        return std::nullopt;
    return paragraph;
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

// Whether "an" goes before the description: by its first word's first sound, not
// only its first letter ("a useful thing", "a one-eyed monster", "an hour").
bool StartsWithVowelSound(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && !text[start].isLetter())
        ++start;
    qsizetype end = start;
    while (end < text.size() && text[end].isLetter())
        ++end;
    const QString word = text.mid(start, end - start).toLower();
    if (word.isEmpty())
        return false;
    static const QStringList sayYou = {
        QStringLiteral("uni"), QStringLiteral("use"), QStringLiteral("usu"), QStringLiteral("uti"),
        QStringLiteral("ure"), QStringLiteral("uro"), QStringLiteral("eu"),  QStringLiteral("ewe"),
        QStringLiteral("one"), QStringLiteral("once")};
    static const QStringList silentH = {QStringLiteral("hour"), QStringLiteral("honest"),
                                        QStringLiteral("honour"), QStringLiteral("honor"),
                                        QStringLiteral("heir")};
    const auto startsWithAny = [&](const QStringList& starts) {
        return std::any_of(starts.cbegin(), starts.cend(),
                           [&](const QString& s) { return word.startsWith(s); });
    };
    // "un-" before a consonant's sound: "an unidentified", "an unimportant".
    static const QStringList unPrefix = {QStringLiteral("unid"), QStringLiteral("unim"),
                                         QStringLiteral("unin")};
    if (startsWithAny(sayYou) && !startsWithAny(unPrefix))
        return false;
    if (startsWithAny(silentH))
        return true;
    return QStringLiteral("aeiou").contains(word.front());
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
            StartsWithVowelSound(what) ? QStringLiteral("Give me an") : QStringLiteral("Give me a");
    if (!what.isEmpty())
        question += u' ' + what;
    QStringList parts{question};
    if (!hint.trimmed().isEmpty())
        parts.append(hint.simplified());
    return parts;
}
