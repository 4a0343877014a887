#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The words "Choose a word for me" offers, from resources/wordlists.txt: one list a
// line, "language: first form = word | word | ...", where the first form is that of
// a hint line in resources/wordkinds.txt, so that a prompt gets the list of the hint
// line it shows.
using WordLists = QHash<QString, QStringList>;

// The key of the list of a hint line: its language and its first form, the form
// compared as WordHintKey makes it.
QString WordListKey(const QString& language, const QString& form);

// The key of the list a prompt for the description offers in a story of
// storyLanguage: that of the hint line the prompt shows (ShownWordKind); empty when
// the prompt shows no hint.
QString WordListKeyFor(const QString& description, const QString& storyLanguage);

// Keys as WordListKey makes them. Throws std::runtime_error naming the line on a
// malformed line, a list given twice or a word given twice in one list.
WordLists ParseWordLists(const QString& text);

// The lists compiled into the program, read anew at every call.
WordLists BuiltInWordLists();
