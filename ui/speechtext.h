#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

// What reading aloud says, part by part; a pause comes between parts.

// The story as the view shows it: its title, then its paragraphs, which empty
// lines part; the lines of one paragraph run on, with spaces tidied. A paragraph
// that runs on past kMostPartChars is read as several parts of whole lines, so
// that none takes long to gather and the mark of the part being read moves on.
QStringList StoryParts(const QString& text);
inline constexpr qsizetype kMostPartChars = 20'000;

// The same parts, each with the lines of the text it comes from, counted from 0.
struct StoryParagraph {
    QString text;
    int firstLine;
    int lastLine;
};
QList<StoryParagraph> StoryParagraphs(const QString& text);

// The same, read from a document's lines (its blocks) a paragraph at a time, so
// that a long story is never split all at once. The document must not change
// meanwhile; once it is gone there is nothing more.
class DocumentParagraphs {
public:
    explicit DocumentParagraphs(const QTextDocument& document);
    std::optional<StoryParagraph> Next();

private:
    QPointer<const QTextDocument> document_;
    QTextBlock block_;
    int number_ = 0;  // block_'s
};

// The word prompt's question in the story's language, then the hint if there is
// one: a sentence that asks for a word, then the description ("Sag mir ein Wort:
// Tier"); in English "Give me a" or "Give me an" and the description. A language
// with no sentence of its own is asked in English.
QStringList QuestionParts(const QString& description, const QString& hint, const QString& language);
