#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/wordhints.h"

// What reading aloud says, part by part; a pause comes between parts.

// The story as the view shows it: its title, then its paragraphs, which empty
// lines part; the lines of one paragraph run on, with spaces tidied.
QStringList StoryParts(const QString& text);

// The same parts, each with the lines of the text it comes from, counted from 0.
struct StoryParagraph {
    QString text;
    int firstLine;
    int lastLine;
};
QList<StoryParagraph> StoryParagraphs(const QString& text);

// The word prompt's question, "Give me a" and the description ("an" before an
// English description that starts with a vowel), then the hint if there is one.
// language is the story's: the description counts as English when its own hint
// line is English, or when it has none and the story is.
QStringList QuestionParts(const QString& title, const QString& description, const QString& hint,
                          const QString& language);

// The language most of the descriptions are in, by languageOf (the language of
// the hint line a description matches), or an empty string when none has one.
QString StoryLanguage(const QStringList& descriptions,
                      const std::function<QString(const QString&)>& languageOf = WordHintLanguage);

// The desktop's language as a two-letter code; English for the C locale, whose
// texts are English.
QString DesktopLanguage();
