#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// The word prompt's question in the story's language, then the hint if there is
// one: a sentence that asks for a word, then the description ("Sag mir ein Wort:
// Tier"); in English "Give me a" or "Give me an" and the description. A language
// with no sentence of its own is asked in English.
QStringList QuestionParts(const QString& description, const QString& hint, const QString& language);
