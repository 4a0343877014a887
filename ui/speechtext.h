#pragma once

#include <QString>
#include <QStringList>

#include "ui/storylanguage.h"

// What reading aloud says, part by part; a pause comes between parts.

// The story as the view shows it: its title, then its paragraphs, which empty
// lines part; the lines of one paragraph run on, with spaces tidied.
QStringList StoryParts(const QString& text);

// The word prompt's question, "Give me a" and the description ("an" before an
// English description that starts with a vowel), then the hint if there is one.
// language is the story's: the description counts as English when its own hint
// line is English, or when it has none and the story is.
QStringList QuestionParts(const QString& title, const QString& description, const QString& hint,
                          const QString& language);
