/*
 * Finds the blanks of a fill-in story whose neighbouring fixed words would read badly with some
 * answers. StoryProblems joins the messages of five checks, and each of them walks the text
 * through ForEachBlank, which splits it into lines and lets Blanks find the bracketed spots. A
 * check is handed one line at a time, so it judges the words just before the blank, just after it
 * or elsewhere in that line, never across a line break. The checks pass nothing to each other and
 * can run alone or in another order; the word tables are built on first use and then kept.
 */
#include "storyrules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "ui/wordhints.h"

namespace {

// Makes \w, \b and \s follow Unicode, so "é" or "ß" counts as a letter; without it a word would
// seem to end at its first accented letter.
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto kAnyCase = QRegularExpression::CaseInsensitiveOption | kUnicode;

// The words that must agree with what follows them: a child's answer can be of any
// gender or number, and start with any letter.
const QHash<QString, QStringList>& AgreeingWordTable() {
    static const QHash<QString, QStringList> words = {
        {QStringLiteral("en"), {QStringLiteral("a"), QStringLiteral("an")}},
        {QStringLiteral("fr"),
         {QStringLiteral("le"), QStringLiteral("la"), QStringLiteral("les"), QStringLiteral("un"),
          QStringLiteral("une"), QStringLiteral("des"), QStringLiteral("du"), QStringLiteral("au"),
          QStringLiteral("aux")}},
        {QStringLiteral("de"),
         {QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das"),
          QStringLiteral("den"), QStringLiteral("dem"), QStringLiteral("des"),
          QStringLiteral("ein"), QStringLiteral("eine"), QStringLiteral("einen"),
          QStringLiteral("einem"), QStringLiteral("einer"), QStringLiteral("eines")}},
        {QStringLiteral("es"),
         {QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"),
          QStringLiteral("del"), QStringLiteral("al"), QStringLiteral("un"), QStringLiteral("una"),
          QStringLiteral("unos"), QStringLiteral("unas")}},
    };
    return words;
}

// Words that change with the sound the next word starts with: French ones lose their vowel
// ("de orange" must be "d'orange"), Spanish "y" and "o" become "e" and "u".
const QHash<QString, QStringList>& SoundChangingWords() {
    // Entries are in small letters because AgreementProblems lowers the word it found before
    // looking it up. German and English have no entry, which gives an empty list.
    static const QHash<QString, QStringList> words = {
        {QStringLiteral("fr"),
         {QStringLiteral("de"), QStringLiteral("que"), QStringLiteral("je"), QStringLiteral("ne"),
          QStringLiteral("se"), QStringLiteral("me"), QStringLiteral("te"), QStringLiteral("ce")}},
        {QStringLiteral("es"), {QStringLiteral("y"), QStringLiteral("o")}},
    };
    return words;
}

// Takes the line counted from 0 and shows it counted from 1, as an editor does.
QString Where(qsizetype line, const Blank& blank) {
    return QStringLiteral("line %1: [%2]").arg(line + 1).arg(blank.description);
}

// Calls check(line number, line, blank) for every blank of the story.
template <typename Check>
void ForEachBlank(const QString& text, Check check) {
    // A `return` inside a check leaves only that one call, so the walk goes on with the next
    // blank.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Blank& blank : Blanks(lines[i])) {
            check(i, lines[i], blank);
        }
    }
}

// The number kinds, whose answer may be "one" as well as "a million": every form on the
// hint lines of these first forms.
bool IsNumberKind(const QString& description, const QString& language) {
    static const QSet<QString> kinds = {
        QStringLiteral("number"),       QStringLiteral("nombre"),
        QStringLiteral("petit nombre"), QStringLiteral("grand nombre"),
        QStringLiteral("zahl"),         QStringLiteral("große zahl"),
        QStringLiteral("número"),       QStringLiteral("número grande")};
    // The lookup can find a kind through any form on its hint line; comparing the line's first
    // form then covers them all. The language test keeps a kind of another language from counting.
    const WordKind* kind = FindWordKind(ShippedWordKinds(), description, {language});
    return kind && kind->language == language && kinds.contains(WordHintKey(kind->firstForm));
}

// A pronoun or a preposition cannot help being one of the few there are.
bool IsClosedKind(const QString& description) {
    // Not anchored, so a longer description such as "possessive pronoun" is a closed kind too.
    static const QRegularExpression closed(
        QStringLiteral("pronoun|preposition|pronom|préposition|pronomen|präposition|pronombre|"
                       "preposición"),
        kAnyCase);
    return closed.match(description).hasMatch();
}

}  // namespace

QStringList AgreeingWords(const QString& language) {
    // An unknown language gives an empty list, which the tests use to notice a story without a
    // language.
    return AgreeingWordTable().value(language);
}

QList<Blank> Blanks(const QString& line) {
    QList<Blank> blanks;
    qsizetype open = line.indexOf(u'[');
    while (open >= 0) {
        const qsizetype close = line.indexOf(u']', open);
        // A "[" that is never closed is plain text, and no later blank can follow it, since no "]"
        // is left.
        if (close < 0) {
            break;
        }
        // In "a [b] c" open is 2 and close is 4, so mid(3, 1) takes "b". "[]" gives a blank with
        // an empty description. Blanks are listed from left to right, which HintExampleProblems
        // relies on.
        blanks.append({open, close, line.mid(open + 1, close - open - 1)});
        open = line.indexOf(u'[', close);
    }
    return blanks;
}

bool IsPerOccurrence(const QString& description) {
    // 97 is "a": "Name" starts with 78 and is shared, "noun" with 110 and "été" with 233 are asked
    // each time. Digits lie below 97, so they count as shared, as does an empty description.
    return !description.isEmpty() && description.at(0).unicode() >= 97;
}

QStringList AgreementProblems(const QString& text, const QString& language) {
    const QStringList agreeing = AgreeingWords(language) + SoundChangingWords().value(language);
    // Needs white space between the word and the blank, while the elided pattern needs the
    // apostrophe right against it, so one blank never gets both messages.
    static const QRegularExpression lastWord(QStringLiteral("(\\w+)\\s+$"), kUnicode);
    static const QRegularExpression elided(QStringLiteral("\\w['’]$"), kUnicode);
    QStringList problems;
    ForEachBlank(text, [&](qsizetype i, const QString& line, const Blank& blank) {
        const QString before = line.left(blank.open);
        const QRegularExpressionMatch word = lastWord.match(before);
        if (word.hasMatch() && agreeing.contains(word.captured(1).toLower())) {
            problems << Where(i, blank) + QStringLiteral(" after \"%1\"").arg(word.captured(1));
        }
        if (elided.match(before).hasMatch()) {
            problems << Where(i, blank) + QStringLiteral(" after an elided word");
        }
    });
    return problems;
}

QStringList SentenceStartProblems(const QString& text, int oldestReader) {
    // A sentence starts at a line's start and after its end mark with any closing quote;
    // a quote that opens there starts one too, but a word quoted in mid-sentence may be small.
    static const QRegularExpression sentenceStart(
        QStringLiteral("(^|[.!?][\"”»“’)]?\\s+)[\"“„«¡¿—(]*\\s*$"));
    QStringList problems;
    ForEachBlank(text, [&](qsizetype i, const QString& line, const Blank& blank) {
        // The text before the blank must end in the match. `He said, "No." "` does, through the
        // full stop, its closing quote, the space and the opening quote; `She said "` has no end
        // mark and does not.
        if (!sentenceStart.match(line.left(blank.open)).hasMatch()) {
            return;
        }
        // Small-letter blanks are reported at any age; for shared ones an oldest reader of 8 is
        // still young and 9 is not.
        if (IsPerOccurrence(blank.description)) {
            problems << Where(i, blank) + QStringLiteral(" starts a sentence in small letters");
        } else if (oldestReader <= kYoungReadersUntil) {
            problems << Where(i, blank) +
                            QStringLiteral(" starts a sentence in a story for young children");
        }
    });
    return problems;
}

QStringList NumberProblems(const QString& text, const QString& language) {
    static const QRegularExpression countedAfter(
        QStringLiteral("^\\s*(times|of them|of its|fois|mal|liter|veces|en total)(?!\\w)"),
        kAnyCase);
    QStringList problems;
    ForEachBlank(text, [&](qsizetype i, const QString& line, const Blank& blank) {
        if (!IsNumberKind(blank.description, language)) {
            return;
        }
        // Starts past the "]", and only words directly after the blank count. The pattern's
        // closing lookahead keeps "mal" from matching the start of "malen".
        const QRegularExpressionMatch after = countedAfter.match(line.mid(blank.close + 1));
        if (after.hasMatch()) {
            problems << Where(i, blank) + QStringLiteral(" before \"%1\"").arg(after.captured(1));
        }
    });
    return problems;
}

QStringList FixedWordProblems(const QString& text) {
    // The lookbehind keeps the "oh" at the end of "ooh" from counting.
    static const QRegularExpression trap(
        QStringLiteral("(?<!\\w)(oh[,!]?|the famous|the most)\\s*$"), kAnyCase);
    QStringList problems;
    ForEachBlank(text, [&](qsizetype i, const QString& line, const Blank& blank) {
        const QRegularExpressionMatch match = trap.match(line.left(blank.open));
        if (match.hasMatch()) {
            problems << Where(i, blank) + QStringLiteral(" after \"%1\"").arg(match.captured(1));
        }
    });
    return problems;
}

QStringList HintExamples(const QString& hint) {
    static const QRegularExpression listed(
        QStringLiteral(".*\\b(?:like|comme|wie|como|z\\. ?B\\.|par exemple|por "
                       "ejemplo)\\b[:\\s]*(.*?)[.\\s]*$"),
        kUnicode);
    // The joining words need white space on both sides, so "orange" stays whole.
    static const QRegularExpression separator(
        QStringLiteral("\\s*,\\s*|\\s+(?:or|ou|oder|o|u)\\s+"), kUnicode);
    // "An animal, like cat, dog or horse." captures "cat, dog or horse" without the full stop, and
    // splits into three examples. The greedy start takes the last marker word when there are
    // several.
    const QRegularExpressionMatch match = listed.match(hint);
    QStringList examples;
    if (match.hasMatch()) {
        for (const QString& example : match.captured(1).split(separator, Qt::SkipEmptyParts)) {
            examples << example.trimmed();
        }
    }
    return examples;
}

QStringList HintExampleProblems(const QString& text, const QString& language) {
    QStringList problems;
    ForEachBlank(text, [&](qsizetype i, const QString& line, const Blank& blank) {
        if (IsClosedKind(blank.description)) {
            return;
        }
        // Only the fixed words count: the other blanks' descriptions are no part of the text.
        QString fixed = line;
        // Blanks are replaced from last to first, because each replacement can change the line's
        // length and would shift the places of those after it. The bar keeps words on either side
        // of a blank from reading as one phrase.
        const QList<Blank> all = Blanks(line);
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            fixed.replace(it->open, it->close - it->open + 1, QStringLiteral(" | "));
        }
        for (const QString& example : HintExamples(WordHint(blank.description, language))) {
            // Escaped, so punctuation in an example is taken literally, and matched as a whole
            // word: "cat" is found in "the cat." but not in "caterpillar".
            const QRegularExpression word(QStringLiteral("(?<!\\w)") +
                                              QRegularExpression::escape(example) +
                                              QStringLiteral("(?!\\w)"),
                                          kAnyCase);
            if (word.match(fixed).hasMatch()) {
                problems << Where(i, blank) +
                                QStringLiteral(" beside its hint's example \"%1\"").arg(example);
            }
        }
    });
    return problems;
}

QStringList StoryProblems(const QString& text, const QString& language, int oldestReader) {
    // A blank that breaks several rules gets a message from each. The tests expect exactly one
    // message for a faulty sample, so a new rule must not also fire on the samples of the others.
    return AgreementProblems(text, language) + SentenceStartProblems(text, oldestReader) +
           NumberProblems(text, language) + FixedWordProblems(text) +
           HintExampleProblems(text, language);
}
