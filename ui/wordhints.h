#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One line of resources/wordkinds.txt.
struct WordKind {
    QString language;   // two small letters ("en", "fr"), or empty when the line names none
    QString firstForm;  // the line's first form, as written
    QString hint;
};

// For each form, as WordHintKey makes it, the lines it stands on: one a language,
// in the table's order.
using WordKinds = QHash<QString, QList<WordKind>>;

// Throws std::runtime_error naming the line on a malformed line or a form listed
// twice within one language.
WordKinds ParseWordKinds(const QString& text);

// The table compiled into the program.
const WordKinds& ShippedWordKinds();

// The form in which descriptions are compared: trimmed, inner spaces single, case folded.
QString WordHintKey(const QString& description);

// A line of resources/wordkinds.txt or resources/wordlists.txt may start with its
// language: two small letters and a colon ("fr: "). Returns the language and takes it,
// and the spaces after it, off the line; where there is none, returns an empty string and
// leaves the line as it is.
QString TakeLanguage(QString& line);

// The order in which a prompt looks for its hint: the story's language, the
// desktop's, then en, fr, de and es, each once; empty ones left out.
QStringList HintLanguages(const QString& storyLanguage, const QString& desktopLanguage);

// The description's line in the first of languages that has one, then in a line
// that names no language; nullptr when there is none.
const WordKind* FindWordKind(const WordKinds& table, const QString& description,
                             const QStringList& languages);

// The line a prompt for the description shows the hint of in a story of
// storyLanguage: by HintLanguages with the desktop's language, from the shipped
// table; nullptr when there is none.
const WordKind* ShownWordKind(const QString& description, const QString& storyLanguage);

// The hint of the ShownWordKind; empty when there is none.
QString WordHint(const QString& description, const QString& storyLanguage = {});

// The language of a description that stands in one language only; empty when it
// stands in none, in several, or on a line that names no language.
QString SingleLanguage(const WordKinds& table, const QString& description);

// SingleLanguage in the shipped table.
QString WordHintLanguage(const QString& description);
