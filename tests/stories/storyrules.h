#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules a shipped story keeps so that it reads well whatever a child types. Each check
// returns one message per place that breaks its rule, naming the line and the blank.

struct Blank {
    qsizetype open;   // where its "[" stands in the line
    qsizetype close;  // where its "]" stands
    QString description;
};

QList<Blank> Blanks(const QString& line);

// A blank is asked every time when its description starts with a small letter or
// anything past ASCII; otherwise once for the whole story.
bool IsPerOccurrence(const QString& description);

// Stories for children up to this age are read by children who type names in small
// letters, so no blank of theirs starts a sentence.
constexpr int kYoungReadersUntil = 8;

// The words that agree with what follows them in `language` ("a", "le", "die", "una"...).
QStringList AgreeingWords(const QString& language);

// No word that agrees with the answer, or changes with its first sound, right before it.
QStringList AgreementProblems(const QString& text, const QString& language);

// No blank that may come out in small letters starts a sentence or a quote that starts one:
// a small-letter one never, a shared one ("[Name]") not in stories whose oldest reader is
// kYoungReadersUntil or younger.
QStringList SentenceStartProblems(const QString& text, int oldestReader);

// A number blank reads with "one" as with "seven", so no "times" or "of them" after it.
QStringList NumberProblems(const QString& text, const QString& language);

// Fixed words that clash with the answers children give: "Oh, oh no!", "the famous the Queen",
// "the most big".
QStringList FixedWordProblems(const QString& text);

// A child copies the hint's examples, so none of them stands as a fixed word in the line
// of the blank it explains: the hint of the story's language.
QStringList HintExampleProblems(const QString& text, const QString& language);

// The examples a hint gives, as it lists them after "like", "comme", "wie" or "como".
QStringList HintExamples(const QString& hint);

// Everything above, for a story in `language` whose oldest reader is `oldestReader`.
QStringList StoryProblems(const QString& text, const QString& language, int oldestReader);
